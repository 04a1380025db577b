// How the puzzle models reach the controller, the storage manager, the plug-in services
// and the calendar without knowing the game's facade. The composition root sets the
// pointers at start-up; tests set their own. A service that was never set raises
// engine::NullReferenceError when asked for.
#pragma once

#include <functional>

namespace Corvane {
class XController;
class XPluginSDK;
class XStorageManager;
}  // namespace Corvane

class XModelServices {
public:
    [[nodiscard]] static Corvane::XController& Controller();
    static void SetController(Corvane::XController* controller) noexcept;

    [[nodiscard]] static Corvane::XStorageManager& StorageManager();
    static void SetStorageManager(Corvane::XStorageManager* storage) noexcept;

    [[nodiscard]] static Corvane::XPluginSDK& PluginsSDK();
    static void SetPluginsSDK(Corvane::XPluginSDK* plugins) noexcept;

    // Today's day of the month (1 to 31) on the local calendar, or what the clock set here
    // says; an empty clock restores the local calendar.
    using DayOfMonthClock = std::function<int()>;
    [[nodiscard]] static int DayOfMonth();
    static void SetDayOfMonthClock(DayOfMonthClock clock);

    // Forgets every pointer and the clock (tests).
    static void Reset() noexcept;
};
