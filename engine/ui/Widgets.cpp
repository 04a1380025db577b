#include "engine/ui/Widgets.h"

#include "engine/Callback.h"
#include "engine/SceneObject.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite && Owner()) Owner()->SetSize(sprite->PixelSize());
}

void Button::Click() {
    // A copy: the handler may rebind or destroy this button while it runs.
    auto handler = onClick;
    if (!handler) return;
    SceneObject* self = Owner();
    GuardedCall("Click", this, [&] { handler(self); });
}

}  // namespace engine
