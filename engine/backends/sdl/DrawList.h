// A frame's drawing, recorded as the scene is walked and then played onto the target.
//
// Played, it starts at the last command that covers the whole target opaquely: what that
// hides is never drawn. On a target that keeps its pixels from frame to frame (the headless
// surface), a recording the same as the last one played there is not played again: the
// target shows it already.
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

    // Starts a new recording.
    void Begin() { m_commands.clear(); }
    // `dst` filled (the whole target when null).
    void Fill(const SDL_FRect* dst, SDL_Color color, SDL_BlendMode blend);
    void Copy(SDL_Texture* texture, uint64_t serial, const SDL_Rect* source, const SDL_FRect& dst, float angle,
              SDL_Color color, SDL_BlendMode blend);
    // Plays the recording onto the current target. `kept`: the target is the one the last
    // frame played with `kept` went to, and has kept its pixels since.
    void Play(bool kept);
    // Something else was drawn on the target: the next recording is played whole.
    void Forget() noexcept { m_shown = false; }

private:
    // Whether `c` replaces every pixel of a w x h target, whatever lay there.
    [[nodiscard]] static bool Covers(const Command& c, int w, int h) noexcept;
    void Run(const Command& c) const;

    SDL_Renderer* m_renderer;
    std::vector<Command> m_commands;
    std::vector<Command> m_last;  // what the kept target shows
    bool m_shown = false;         // whether it shows m_last
    int m_lastW = 0, m_lastH = 0;
};

}  // namespace engine::sdl
