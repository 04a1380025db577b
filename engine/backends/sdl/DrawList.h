// A frame's drawing, recorded as the scene is walked and then played onto the target.
//
// Played, it starts at the last command that covers the whole target opaquely (what that
// hides is never drawn). On a target that keeps its pixels between frames (the software
// renderer), the part of the list that is the same as in the last frame is kept as a
// picture: a frame in which nothing changed is one copy of it, and a frame in which
// something changed draws from the first change on.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

class DrawList {
public:
    struct Command {
        enum class Kind : uint8_t { Fill, Copy };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{255, 255, 255, 255};  // a fill's colour; a copy's colour and alpha modulation
        bool whole = true;                    // a copy of the whole texture, not of `source`
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;  // names the texture's content: an address may be reused
        SDL_Rect source{};
        SDL_FRect dst{};
        float angle = 0;  // a copy turned about z, degrees clockwise
        bool operator==(const Command& o) const noexcept;
    };

    explicit DrawList(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Starts a new recording.
    void Begin() { m_commands.clear(); }
    // `dst` filled (the whole target when null).
    void Fill(const SDL_FRect* dst, SDL_Color color, SDL_BlendMode blend);
    void Copy(SDL_Texture* texture, uint64_t serial, const SDL_Rect* source, const SDL_FRect& dst, float angle,
              SDL_Color color, SDL_BlendMode blend);
    // Plays the recording onto the current target. `keep`: the target is the screen, whose
    // unchanged part is kept as a picture from frame to frame.
    void Play(bool keep);

private:
    // Whether `c` replaces every pixel of a w x h target, whatever lay there.
    [[nodiscard]] static bool Covers(const Command& c, int w, int h) noexcept;
    void Run(size_t begin, size_t end) const;
    // The kept picture of the target's size, made when missing or of another size.
    bool KeepPicture(int w, int h);

    // Below this many commands, an unchanged part is drawn again rather than kept.
    static constexpr size_t kWorthKeeping = 16;

    SDL_Renderer* m_renderer;
    std::vector<Command> m_commands;
    std::vector<Command> m_last;  // the screen's last frame
    SDL_Texture* m_kept = nullptr;
    int m_keptW = 0, m_keptH = 0;
    // The kept picture shows the last frame's commands up to m_keptEnd, from the last one
    // before it that covers the target.
    size_t m_keptEnd = 0;
};

}  // namespace engine::sdl
