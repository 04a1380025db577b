#include "engine/ui/Widgets.h"

#include "engine/core/Callback.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"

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

void FocusRing::Update() {
    auto* image = Owner()->GetComponent<Image>();
    if (image == nullptr) return;
    const Button* focused = Input::Focused();
    image->SetEnabled(focused != nullptr);
    if (focused == nullptr) return;
    // The button's own rectangle, not its animated scale: a cell that flips keeps its ring.
    const SceneObject& target = *focused->Owner();
    Owner()->SetPosition(target.Position());
    Owner()->SetSize(target.Size() + Vec2{2 * margin, 2 * margin});
}

}  // namespace engine
