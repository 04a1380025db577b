// A frame's drawing, recorded as the scene is walked and then played onto the target.
// Unturned rectangles are recorded on whole pixels, so recordings compare as their pixels do.
//
// Played, it starts at the last command that covers the whole target opaquely: what that
// hides is never drawn. On a target that keeps its pixels from frame to frame, a recording
// the same as the last one played there is not played again: the target shows it already.
// One that differs from it in a small part of the target is played only there, clipped,
// from the last command that covers that part.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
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

    explicit DrawList(SDL_Renderer* renderer);

    // Starts a new recording.
    void Begin() { m_commands.clear(); }
    // `dst` filled (the whole target when null).
    void Fill(const SDL_FRect* dst, SDL_Color color, SDL_BlendMode blend);
    // Recolours the recording's first command, a fill of the whole target.
    void SetFirstFill(SDL_Color color) noexcept {
        if (!m_commands.empty() && m_commands.front().kind == Command::Kind::Fill)
            m_commands.front().color = color;
    }
    void Copy(SDL_Texture* texture, uint64_t serial, const SDL_Rect* source, const SDL_FRect& dst,
              float angle, SDL_Color color, SDL_BlendMode blend);
    // Plays the recording onto the current target. `kept`: the target is the one the last
    // frame played with `kept` went to, and has kept its pixels since. False when the
    // target shows the recording already and nothing was drawn.
    bool Play(bool kept);
    // The part of the target the last Play drew (all of it when it drew the whole).
    [[nodiscard]] SDL_Rect Played() const noexcept { return m_played; }
    // Something else was drawn on the target: the next recording is played whole.
    void Forget() noexcept {
        m_shown = false;
        m_played = {0, 0, 1 << 24, 1 << 24};
    }

    // The part of a w x h target that differs once `now` is played over `was`: empty when
    // nothing does, none when it is not worth telling from the whole target.
    [[nodiscard]] static std::optional<SDL_Rect> Damage(const std::vector<Command>& was,
                                                        const std::vector<Command>& now, int w, int h);

private:
    // The pixels of a w x h target that `c` may touch, and whether it replaces every pixel
    // of `area`, whatever lay there.
    [[nodiscard]] static SDL_Rect Bounds(const Command& c, int w, int h) noexcept;
    [[nodiscard]] static bool Covers(const Command& c, const SDL_Rect& area) noexcept;
    // The last of `commands` that covers `area` (the first when none does): what lies below
    // it is hidden there.
    [[nodiscard]] static size_t Below(const std::vector<Command>& commands, const SDL_Rect& area) noexcept;
    // Whether clipping `c` may change the pixels it leaves (SDL's software scaling and turns
    // sample a clipped copy anew).
    [[nodiscard]] bool ClipShifts(const Command& c) const noexcept;
    // Plays `commands` from the last that covers `area`; within `area` alone when clipped.
    void PlayOver(const std::vector<Command>& commands, const SDL_Rect& area, bool clipped) const;
    void Run(const Command& c, const SDL_Rect* clip) const;

    SDL_Renderer* m_renderer;
    bool m_software = false;
    std::vector<Command> m_commands;
    std::vector<Command> m_last;  // what the kept target shows
    bool m_shown = false;         // whether it shows m_last
    int m_lastW = 0, m_lastH = 0;
    SDL_Rect m_played{};
};

}  // namespace engine::sdl
