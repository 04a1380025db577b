// The game binary. Until the game's screens exist it shows the demonstration scene.
#include "app/DemoScene.h"
#include "app/Driver.h"

int main(int argc, char** argv) {
    DriverHooks hooks;
    hooks.buildScene = BuildDemoScene;
    return Driver::Main(argc, argv, hooks);
}
