#include "app/WebLoop.h"

#include <emscripten.h>

#include <string>

#include "app/Script.h"
#include "engine/audio/AudioSource.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/XIl8NManager.h"
#include "game/XGame.h"

namespace {

// The page's callbacks carry no object: they reach the run through these.
Driver* g_driver = nullptr;
bool g_drawn = false;
bool g_asleep = false;
// A second finger came down: the press of the first one is let go at the end of the next
// step, once its own touch has been taken in.
bool g_letGo = false;
// More than a display frame away: the loop sleeps rather than stepping to no purpose.
constexpr double kSleepAfter = 1.0 / 60;

// The page's side (web/index.html, web/pre.js).
EM_JS(void, NotifyPage, (const char* what, int value), {
    const hook = Module[UTF8ToString(what)];
    if (hook) hook(value);
});
EM_JS(void, FlushStorage, (const char* path), {
    if (Module.flushStorage) Module.flushStorage(UTF8ToString(path));
});
// Whether the browser says the player asked for less motion (web/pre.js follows it).
EM_JS(int, PageReducedMotion, (), { return Module.unlitReducedMotion ? 1 : 0; });
// Whether this page holds the site's one game (web/pre.js).
EM_JS(int, PageOwnsGame, (), { return Module.unlitOwnsGame == false ? 0 : 1; });
// A timer that wakes the loop after `ms` (negative: none), replacing the one set before.
// clang-format off
EM_JS(void, WakeAfter, (double ms), {
    if (Module.unlitWakeTimer) clearTimeout(Module.unlitWakeTimer);
    Module.unlitWakeTimer = 0;
    if (ms >= 0) Module.unlitWakeTimer = setTimeout(Module.unlitWake, ms);
});
// clang-format on

// The later pack (web/late.js): fetched there and then when a file of it is wanted first.
EM_JS(int, BringLateFiles, (), { return Module.unlitBringLate && Module.unlitBringLate() ? 1 : 0; });

// The page's language, for the browser's voice, fonts and translation offers.
EM_JS(void, SetPageLanguage, (const char* tag), { document.documentElement.lang = UTF8ToString(tag); });

// The game's language as a language tag, once it changes.
void FollowLanguage() {
    static const char* shown = "en";
    const auto* il8n = XGame::Il18Manager();
    if (!il8n) return;
    const char* tag = "en";
    switch (il8n->Language()) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified: tag = "zh-Hans"; break;
        case engine::SystemLanguage::ChineseTraditional: tag = "zh-Hant"; break;
        default: break;
    }
    if (tag == shown) return;
    shown = tag;
    SetPageLanguage(tag);
}

void Sleep(double seconds) {
    emscripten_pause_main_loop();
    g_asleep = true;
    WakeAfter(seconds == engine::Redraw::kNever ? -1.0 : seconds * 1000.0);
}

void Frame() {
    engine::Application::SetReducedMotion(PageReducedMotion() != 0);
    const bool going = g_driver->Step();
    if (g_letGo) {
        g_letGo = false;
        engine::Input::CancelPress();
    }
    // A page can be closed at any moment and never exits: a changed preference is saved
    // at the end of its frame (and so flushed), not left for an exit.
    if (engine::Preferences::Dirty()) engine::Preferences::Save();
    if (!going) {
        emscripten_cancel_main_loop();
        const int rc = g_driver->Finish();
        NotifyPage("onGameEnd", rc);
        return;
    }
    FollowLanguage();
    NotifyPage("unlitMirror", 0);  // the accessible copy of the screen follows it
    if (!g_drawn) {
        g_drawn = true;
        NotifyPage("onFirstFrame", 0);
    }
    g_driver->WaitForNextFrame();  // the backend notes the start of a wait
    if (const double idle = g_driver->IdleSeconds(); idle > kSleepAfter) Sleep(idle);
}

}  // namespace

// The page calls this on input, a resize, a change of visibility or focus, and at the
// deadline of a sleep: the loop steps again from the next display frame.
extern "C" EMSCRIPTEN_KEEPALIVE void unlit_web_wake() {
    if (!g_asleep) return;
    g_asleep = false;
    WakeAfter(-1);
    emscripten_resume_main_loop();
}

// The page calls this when a file written at `path` did not reach the browser's storage:
// the write's own failure handling tells the player, as a failed write on a disk would.
extern "C" EMSCRIPTEN_KEEPALIVE void unlit_web_write_lost(const char* path, const char* why) {
    engine::WriteLost(path, why);
    unlit_web_wake();
}

// The page calls this when it is hidden or shown: no frame comes while it is hidden, so
// the game hears of it (and pauses its sounds) in a step of its own.
extern "C" EMSCRIPTEN_KEEPALIVE void unlit_web_page_hidden(int /*hidden*/) {
    if (g_drawn) Frame();
}

// The page calls this once the later pack's files are in: the music, silent until then,
// starts if the game still wants it. True when it was asked for again.
extern "C" EMSCRIPTEN_KEEPALIVE int unlit_web_files_arrived() {
    int asked = 0;
    const auto& history = engine::Audio::History();
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (it->clip != "BGMusic") continue;
        auto* controller = XGame::Controller();
        if (it->kind == engine::Audio::Event::Kind::Play && controller) {
            controller->SendEvent("PlayMusic", {engine::Value("BGMusic")});
            asked = 1;
        }
        break;
    }
    unlit_web_wake();
    return asked;
}

// The page calls this when a second finger touches the page: two fingers zoom the page, so
// the finger already down is not a tap (nor a drag) and the game hears no more of either.
extern "C" EMSCRIPTEN_KEEPALIVE void unlit_web_let_go() {
    g_letGo = true;
    unlit_web_wake();
}

// The page calls this as it is hidden or left: a closed tab gives the game no other moment
// to keep what it has yet to save. The input of the last moments (the tap that cleared a
// board, say) is still queued for the next frame, which may never come: a step takes it in
// first.
extern "C" EMSCRIPTEN_KEEPALIVE void unlit_web_page_leaving() {
    if (g_drawn) Frame();
    engine::Scene::NotifyQuit();
}

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendObject(std::string& out, const engine::SceneObject& o) {
    const engine::Vec2 p = engine::Input::CanvasPoint(o);
    out += "{\"name\":";
    AppendJsonString(out, o.Name());
    out += ",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y);
    out += std::string(",\"active\":") + (o.ActiveInHierarchy() ? "true" : "false");
    if (const auto* text = o.GetComponent<engine::Text>()) {
        out += ",\"text\":";
        AppendJsonString(out, text->text);
    }
}

}  // namespace

// What the page (and its tests) can see of an object shown at `path`, named as a script
// names it ("Canvas/GamePanel/Board"): its name, centre in canvas units, text and its
// children, as JSON; "null" when nothing is shown there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* unlit_web_inspect(const char* path) {
    static std::string out;
    const engine::SceneObject* o = Script::FindObject(path);
    if (!o) return "null";
    out.clear();
    AppendObject(out, *o);
    out += ",\"children\":[";
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        if (i > 0) out += ',';
        AppendObject(out, *o->Child(i));
        out += '}';
    }
    out += "]}";
    return out.c_str();
}

// The page's history entry was popped (a phone's Back): one step back in the game. False
// when there was nothing to go back from, so the page lets the browser leave.
extern "C" EMSCRIPTEN_KEEPALIVE int unlit_web_back() { return engine::Input::Back() ? 1 : 0; }

int WebLoop::Run(Driver& driver, const DriverOptions& options, const DriverHooks& hooks) {
    // A write reaches the browser's storage only once it is flushed there (web/pre.js).
    engine::SetAfterWrite([](const std::string& path) { FlushStorage(path.c_str()); });
    // Tabs of one site share its storage: the page finds out which of them holds the game.
    engine::Application::SetDataFolderGuard([](std::string* why) {
        if (PageOwnsGame()) return true;
        if (why) *why = "the game is open in another tab or window";
        return false;
    });
    engine::Resources::SetLateFiles([](const std::string&) { return BringLateFiles() != 0; });
    if (auto rc = driver.Start(options, hooks)) return *rc;
    g_driver = &driver;
    // One step per display frame; main's stack stays as it is.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
