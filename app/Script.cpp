/*
 * Turns script text into a list of commands, then plays them against a host in slices of frame
 * time. Parse checks the whole text up front, so a malformed last line stops the script before its
 * first command runs. Run keeps its place in m_next and its pending wait in m_resumeAt, and is
 * meant to be called again with a growing `now` until Finished() holds. Drag and Wheel go straight
 * to engine::Input unless a host overrides them.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"

namespace {

// Frame times add up in floating point: a wait of 0.5 s ends after 30 frames of 1/60 s.
constexpr double kEpsilon = 1e-6;

// The words are views into `line`, so the text behind it must outlive them. A # starts a comment
// only where a word would begin: "wait 1 # rest" gives two words, while "Item#3" stays whole.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be used up, so "1.5s" fails, and isfinite turns away "inf" and "nan", which
// both parsers read as numbers. `out` may have been written even when the result is false.
bool Number(std::string_view word, float& out) {
#if defined(__EMSCRIPTEN__)
    // Its C++ library reads no floating-point numbers with from_chars; the C locale's
    // strtof reads the same decimal forms (a word holds no spaces).
    const std::string text(word);
    char* end = nullptr;
    out = text.empty() ? 0 : std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
#else
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size() && std::isfinite(out);
#endif
}

}  // namespace

Script Script::Parse(std::string_view text) {
    Script script;
    int lineNo = 0;
    size_t start = 0;
    // With <=, text ending in a newline gets one more, empty pass, and empty text gets one too.
    // For "check\n" (6 characters) `start` goes 0, 6, 7, and 7 ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Words doesn't count '\r' as a blank, so with CRLF line ends "check\r" would be an
        // unknown command.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the one an editor shows.
        ++lineNo;
        const auto w = Words(line);
        if (w.empty()) continue;
        // Always throws, so the code after a call to it can rely on the test that guarded it, as
        // the read of *key does.
        auto fail = [&](const std::string& why) {
            throw engine::ParseError("script line " + std::to_string(lineNo) + ": " + why + ": " +
                                     std::string(line));
        };
        Command c{};
        c.line = lineNo;
        if (w[0] == "wait") {
            c.kind = Command::Kind::Wait;
            if (w.size() != 2 || !Number(w[1], c.seconds) || c.seconds < 0) fail("expected wait SECONDS");
        } else if (w[0] == "click") {
            c.kind = Command::Kind::Click;
            if (w.size() != 3 || !Number(w[1], c.point.x) || !Number(w[2], c.point.y))
                fail("expected click X Y");
        } else if (w[0] == "click-object") {
            c.kind = Command::Kind::ClickObject;
            if (w.size() != 2) fail("expected click-object PATH");
            // Copied into a string of the command's own, because the script outlives the text it
            // was parsed from.
            c.text = w[1];
        } else if (w[0] == "key") {
            c.kind = Command::Kind::Key;
            const auto key = w.size() == 2 ? engine::KeyFromName(w[1]) : std::nullopt;
            if (!key)
                fail("expected key NAME (left, right, up, down, enter, space, escape, back or a letter)");
            c.key = *key;
        } else if (w[0] == "check") {
            c.kind = Command::Kind::Check;
            if (w.size() != 1) fail("expected check alone");
        } else if (w[0] == "drag") {
            c.kind = Command::Kind::Drag;
            if (w.size() != 5 || !Number(w[1], c.point.x) || !Number(w[2], c.point.y) ||
                !Number(w[3], c.to.x) || !Number(w[4], c.to.y)) {
                fail("expected drag X1 Y1 X2 Y2");
            }
        } else if (w[0] == "wheel") {
            c.kind = Command::Kind::Wheel;
            // Unlike wait, a negative number is accepted here: it turns the wheel the other way.
            if (w.size() != 4 || !Number(w[1], c.point.x) || !Number(w[2], c.point.y) ||
                !Number(w[3], c.seconds)) {
                fail("expected wheel X Y NOTCHES");
            }
        } else if (w[0] == "screenshot") {
            c.kind = Command::Kind::Screenshot;
            if (w.size() != 2 || w[1].find('/') != std::string_view::npos || w[1] == "..") {
                fail("expected screenshot NAME (a file name, no folders)");
            }
            c.text = w[1];
        } else {
            fail("unknown command " + std::string(w[0]));
        }
        script.m_commands.push_back(std::move(c));
    }
    return script;
}

void Script::IHost::Drag(engine::Vec2 from, engine::Vec2 to) {
    // A finger's path in steps, as the platform reports it.
    constexpr int kSteps = 8;
    engine::Input::Drag(from, to, kSteps);
}

void Script::IHost::Wheel(engine::Vec2 canvasPoint, float notches) {
    engine::Input::Wheel(canvasPoint, notches);
}

Script Script::Load(const std::string& file) {
    auto text = engine::ReadFileBytes(file, engine::FileCap::kText);
    if (!text) throw engine::IoError("Cannot read the script " + file);
    return Parse(*text);
}

// "Canvas/GamePanel/Board" splits at the first slash into the root "Canvas" and the child path
// "GamePanel/Board". Several roots may share a name, so one whose child is missing or inactive
// doesn't end the search.
engine::SceneObject* Script::FindObject(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return engine::SceneObject::Find(path);
    const std::string_view rootName = std::string_view(path).substr(0, slash);
    for (const auto& root : engine::Scene::Roots()) {
        if (root->IsDestroyed() || root->Name() != rootName) continue;
        engine::SceneObject* o = root->FindChild(std::string_view(path).substr(slash + 1));
        if (o && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

std::optional<std::string> Script::Run(double now, IHost& host) {
    if (m_resumeAt) {
        if (now + kEpsilon < *m_resumeAt) return std::nullopt;
        m_resumeAt.reset();
    }
    while (m_next < m_commands.size()) {
        // m_next moves on before the command runs, so after a wait the next call starts with the
        // command that follows it.
        const Command& c = m_commands[m_next++];
        auto where = [&] { return "script line " + std::to_string(c.line) + ": "; };
        switch (c.kind) {
            // Counted from this call's `now`, not from the end of the previous wait, so a late
            // frame shifts what follows: a wait of 0.5 begun at 2.01 ends at 2.51. Even "wait 0"
            // puts off the next command to another call.
            case Command::Kind::Wait: m_resumeAt = now + c.seconds; return std::nullopt;
            case Command::Kind::Click: host.Click(c.point); break;
            case Command::Kind::Drag: host.Drag(c.point, c.to); break;
            case Command::Kind::Wheel: host.Wheel(c.point, c.seconds); break;
            case Command::Kind::ClickObject: {
                engine::SceneObject* o = FindObject(c.text);
                if (!o) {
                    // Skipping to the end makes Finished() true, and later calls return empty, so
                    // a failure is reported once.
                    m_next = m_commands.size();
                    m_resumeAt.reset();
                    return where() + "no object shown at " + c.text;
                }
                // The object only supplies a point: the host gets the same call as for a plain
                // click.
                host.Click(engine::Input::CanvasPoint(*o));
                break;
            }
            case Command::Kind::Key: host.Key(c.key); break;
            case Command::Kind::Check:
                if (auto wrong = host.Check()) {
                    m_next = m_commands.size();
                    m_resumeAt.reset();
                    return where() + *wrong;
                }
                break;
            case Command::Kind::Screenshot:
                if (!host.Screenshot(c.text)) {
                    m_next = m_commands.size();
                    m_resumeAt.reset();
                    return where() + "cannot write the screenshot " + c.text;
                }
                break;
        }
    }
    return std::nullopt;
}
