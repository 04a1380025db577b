// The game binary: the game's scene over the driver (window or headless), and autoplay.
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/ScreenCheck.h"
#include "engine/core/Errors.h"
#include "engine/core/Numbers.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/scene/GameScene.h"

namespace {

struct AutoplayOptions {
    bool enabled = false;
    int levels = 3;
    bool failed = false;  // the run stalled and was given up
};

}  // namespace

int main(int argc, char** argv) {
    Driver driver;
    AutoplayOptions autoplay;
    DriverHooks hooks;
    hooks.extraUsage =
        "  --autoplay             play the tutorial and levels through real taps, then quit\n"
        "  --levels N             levels autoplay clears (default 3)\n";
    hooks.parseFlag = [&autoplay](const std::vector<std::string>& args, size_t& i) {
        if (args[i] == "--autoplay") {
            autoplay.enabled = true;
            return true;
        }
        if (args[i] == "--levels") {
            if (i + 1 >= args.size()) throw engine::ParseError("--levels needs a value");
            autoplay.levels = engine::ArgumentInt("--levels", args[++i], 1);
            return true;
        }
        return false;
    };
    hooks.runsUntilQuit = [&autoplay] { return autoplay.enabled; };
    hooks.check = CheckGameScreens;
    hooks.buildScene = [&autoplay, &driver] {
        // Every resource the game asks for ships with it: one that is missing or damaged is a
        // broken installation, told by name, rather than a black window or blank cells.
        engine::Resources::SetMissingHandler([](const std::string& file, const std::string& why) {
            engine::Application::Fail("The game's file " + file + " cannot be used (" + why +
                                      "): reinstall the game.");
        });
        scene::BuildGameScene();
        if (autoplay.enabled) {
            auto* player = engine::SceneObject::Create("Autoplay")->AddComponent<Autoplayer>();
            player->levels = autoplay.levels;
            player->screenshot = [&driver](const std::string& name) { driver.Screenshot(name); };
            player->tour = true;
            player->gaveUp = [&autoplay] { autoplay.failed = true; };
        }
    };
    const int rc = driver.Main(argc, argv, hooks);
    return rc == 0 && autoplay.failed ? 1 : rc;
}
