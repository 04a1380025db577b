// Timed input for scripted runs (--script FILE): tests and people drive any flow with it.
//
// One command a line; blank lines and lines starting with # are ignored, and so is
// anything after a # that follows a blank:
//   wait SECONDS         let SECONDS (may be fractional) of frame time pass
//   click X Y            press and release at the canvas point (X, Y): canvas units,
//                        origin at the centre of the 1080 x 1920 canvas, y upwards
//   click-object PATH    click the centre of the object at the scene path, as a player's
//                        tap there would (e.g. Canvas/GamePanel/Board/Item3); a path of one
//                        name finds the first active object of that name
//   key NAME             press a key: left, right, up, down, enter, space, escape, back
//                        (a phone's Back) or a letter
//   check                fail unless the frame just drawn shows something and the game's
//                        screens are as they must be (see DriverHooks::check); for use once
//                        transitions have settled
//   screenshot NAME      save the frame just drawn as NAME.png in the screenshot folder
//   drag X1 Y1 X2 Y2     press at (X1, Y1), move in a straight line to (X2, Y2), release:
//                        a swipe, within one frame
//   wheel X Y NOTCHES    turn the mouse wheel over (X, Y); positive NOTCHES turn it away
//                        from the player (scrolling up)
// The commands run after a frame has been drawn, in order, up to the next wait; the first
// runs after the first frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Key.h"

namespace engine {
class SceneObject;
}

class Script {
public:
    struct Command {
        enum class Kind { Wait, Click, ClickObject, Key, Check, Screenshot, Drag, Wheel };
        Kind kind;
        float seconds = 0;   // Wait; Wheel: the notches
        engine::Vec2 point;  // Click, Drag (from), Wheel
        engine::Vec2 to;     // Drag
        engine::Key key{};   // Key
        std::string text;    // ClickObject: the path; Screenshot: the name
        int line = 0;
    };

    // What a script acts on.
    class IHost {
    public:
        virtual ~IHost() = default;
        virtual void Click(engine::Vec2 canvasPoint) = 0;
        virtual void Key(engine::Key key) = 0;
        // What is wrong with the screen, or empty when all is well.
        virtual std::optional<std::string> Check() = 0;
        // Pointer input by default, as a player's finger and mouse wheel.
        virtual void Drag(engine::Vec2 from, engine::Vec2 to);
        virtual void Wheel(engine::Vec2 canvasPoint, float notches);
        // False when the picture could not be written.
        virtual bool Screenshot(const std::string& name) = 0;
    };

    // Throws engine::ParseError "script line N: ..." for a line it cannot read.
    [[nodiscard]] static Script Parse(std::string_view text);
    // Throws engine::IoError when the file cannot be read, else as Parse.
    [[nodiscard]] static Script Load(const std::string& file);

    // Runs the commands due at `now` (seconds of frame time since start-up) up to the next
    // wait. The error of a command that failed (no such object, a screenshot not written),
    // which ends the script; empty when all went well.
    std::optional<std::string> Run(double now, IHost& host);
    // True once every command has run and the last wait is over.
    [[nodiscard]] bool Finished() const noexcept { return m_next >= m_commands.size() && !m_resumeAt; }
    // When the wait in progress ends (frame time), if one is.
    [[nodiscard]] std::optional<double> ResumeAt() const noexcept { return m_resumeAt; }
    [[nodiscard]] const std::vector<Command>& Commands() const noexcept { return m_commands; }

    // The object a click-object path names, if it is shown; null otherwise.
    [[nodiscard]] static engine::SceneObject* FindObject(const std::string& path);

private:
    std::vector<Command> m_commands;
    size_t m_next = 0;
    std::optional<double> m_resumeAt;
};
