// The browser's edge of the driver: the browser owns the loop, so a run is started, then
// stepped once per display frame from its frame callback; files written are flushed to the
// page's persistent storage; the page can ask for a step when it is being hidden.
#pragma once

#include "app/Driver.h"

namespace WebLoop {

// Starts the run on `driver` and hands it to the browser's frame loop. Returns only when the
// run could not start (its exit code); otherwise the page keeps running after main, and so
// does the driver, which main's stack still holds.
int Run(Driver& driver, const DriverOptions& options, const DriverHooks& hooks);

}  // namespace WebLoop
