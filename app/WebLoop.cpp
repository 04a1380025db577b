#include "app/WebLoop.h"

#include <emscripten.h>

#include <string>

#include "engine/FileIO.h"

namespace {

bool g_drawn = false;

// The page's side (web/index.html, web/pre.js).
EM_JS(void, NotifyPage, (const char* what, int value), {
    const hook = Module[UTF8ToString(what)];
    if (hook) hook(value);
});
EM_JS(void, FlushStorage, (const char* path), {
    if (Module.flushStorage) Module.flushStorage(UTF8ToString(path));
});

void Frame() {
    if (!Driver::Step()) {
        emscripten_cancel_main_loop();
        const int rc = Driver::Finish();
        NotifyPage("onGameEnd", rc);
        return;
    }
    if (!g_drawn) {
        g_drawn = true;
        NotifyPage("onFirstFrame", 0);
    }
}

}  // namespace

// The page calls this when it is hidden or shown: no frame comes while it is hidden, so
// the game hears of it (and pauses its sounds) in a step of its own.
extern "C" EMSCRIPTEN_KEEPALIVE void unlit_web_page_hidden(int /*hidden*/) {
    if (g_drawn) Frame();
}

int WebLoop::Run(const DriverOptions& options, const DriverHooks& hooks) {
    // A write reaches the browser's storage only once it is flushed there (web/pre.js).
    engine::SetAfterWrite([](const std::string& path) { FlushStorage(path.c_str()); });
    if (auto rc = Driver::Start(options, hooks)) return *rc;
    // One step per display frame; main's stack stays as it is.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
