/*
 * Takes the message keys waiting in the level model, translates them and hands them to the toast,
 * and moves the toast's body between two heights. Start and the "ShowNotice" event share one
 * handler. The keys come from the model, so the event is a mere prompt and its arguments go
 * unread.
 */
#include "game/view/XNotice.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toast.h"
#include "framework/XEventHandler.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"

void XNotice::Start() {
    // Registered first, so later events are still heard when the call below throws.
    XGame::Controller()->RegisterEvent("ShowNotice",
                                       Corvane::XEventHandler::Bind(this, &XNotice::OnShowNotice));
    try {
        OnShowNotice(nullptr);
    } catch (const engine::MissingKeyError&) {
        // The start-up failed before the level flow existed (and said why): nothing to tell.
    }
}

void XNotice::OnShowNotice(Corvane::XEventParams* /*args*/) {
    auto* map = XGame::GetModel<XModelMap>();
    auto* il8n = XGame::Il18Manager();
    // Leaves before TakeNotices is called, so no key is taken from the model without a toast to
    // show it.
    if (map == nullptr || il8n == nullptr || m_toast == nullptr) return;
    for (const std::string& key : map->TakeNotices()) m_toast->Show(il8n->GetValueByKey(key, {}));
}

void XNotice::Update() {
    engine::SceneObject* body = m_toast != nullptr ? m_toast->body : nullptr;
    if (body == nullptr) return;
    auto* ui = XGame::UIManager();
    const float y = ui != nullptr && ui->IsOpen("IntroPanel") ? m_tutorialY : m_y;
    // Written only when the height differs; x is kept and z becomes 0.
    if (body->LocalPosition().y != y) body->SetLocalPosition({body->LocalPosition().x, y, 0});
}
