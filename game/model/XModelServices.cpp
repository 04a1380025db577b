/*
 * Holds the pointers through which the models reach the controller, the storage manager and the
 * plug-in services, plus an optional clock. They sit in one State in the current engine's context,
 * so the setters must have run under that engine before a getter is used. Nothing here owns the
 * objects: whoever sets a pointer keeps its object alive.
 */
#include "game/model/XModelServices.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace {
struct State {
    Corvane::XController* controller = nullptr;
    Corvane::XStorageManager* storage = nullptr;
    Corvane::XPluginSDK* plugins = nullptr;
    XModelServices::DayOfMonthClock clock;
};
State& S() { return engine::Engine::Current().Context().Get<State>(); }
template <class T>
T& Require(T* p, const char* what) {
    // Stops an unset service here, with its name in the error, before a null pointer is turned
    // into a reference.
    if (p == nullptr) {
        throw engine::NullReferenceError(std::string("the puzzle model has no ") + what +
                                         ": XModelServices was not wired at start-up");
    }
    return *p;
}
}  // namespace

Corvane::XController& XModelServices::Controller() { return Require(S().controller, "controller"); }
void XModelServices::SetController(Corvane::XController* controller) noexcept { S().controller = controller; }

Corvane::XStorageManager& XModelServices::StorageManager() { return Require(S().storage, "storage manager"); }
void XModelServices::SetStorageManager(Corvane::XStorageManager* storage) noexcept { S().storage = storage; }

Corvane::XPluginSDK& XModelServices::PluginsSDK() { return Require(S().plugins, "plug-in service"); }
void XModelServices::SetPluginsSDK(Corvane::XPluginSDK* plugins) noexcept { S().plugins = plugins; }

int XModelServices::DayOfMonth() {
    if (S().clock) return S().clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

void XModelServices::SetDayOfMonthClock(DayOfMonthClock clock) { S().clock = std::move(clock); }

// Replaces the whole State, so a field added there is reset too.
void XModelServices::Reset() noexcept { S() = State{}; }
