/*
 * Keeps the chosen board size and redraws the screen from it and from the play model's last
 * free-play result. Entering the panel and tapping a size both end in Refresh, which sets labels,
 * colours and stars together, so they cannot disagree. Each button handler does nothing unless the
 * panel owns input.
 */
#include "game/view/XFreePlayPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Value.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"

namespace {

XModelPlay* Play() { return XGame::GetModel<XModelPlay>(); }

}  // namespace

void XFreePlayPanel::OnEnter(Corvane::XContext* context) {
    XView::OnEnter(context);
    // Coming back from a board: the size it was played at stays chosen.
    if (Play()->Mode() == XModelPlay::EMode::Free) m_size = Play()->FreeSize();
    Refresh();
}

void XFreePlayPanel::Refresh() {
    auto* il8n = XGame::Il18Manager();
    for (size_t i = 0; i < m_sizes.size(); ++i) {
        if (m_sizes[i] == nullptr) continue;
        // Slots count up from the smallest size: with a minimum of 3, slot 2 stands for size 5.
        const bool chosen = static_cast<int>(i) + XModelPlay::kMinFree == m_size;
        m_sizes[i]->color = chosen ? m_chosenColor : m_sizeColor;
        if (auto* caption = m_sizes[i]->Owner()->FindChild("Caption")) {
            if (auto* text = caption->GetComponent<engine::Text>()) {
                text->color = chosen ? m_chosenCaptionColor : m_captionColor;
            }
        }
    }
    const XModelPlay* play = Play();
    // Outside free mode a result is treated as absent, which selects the introductory text and
    // hides the stars.
    const auto& last = play->Mode() == XModelPlay::EMode::Free ? play->LastResult() : std::nullopt;
    if (m_resultText) {
        m_resultText->text =
            last ? il8n->GetValueByKey("FreeLast", {engine::Value(last->steps), engine::Value(last->par)})
                 : il8n->GetValueByKey("FreeAbout");
    }
    for (size_t i = 0; i < m_stars.size(); ++i) {
        if (m_stars[i] == nullptr) continue;
        m_stars[i]->SetActive(last.has_value());
        if (auto* earned = m_stars[i]->FindChild("Earned")) {
            // A result of 2 stars lights slots 0 and 1 and leaves slot 2 unlit.
            earned->SetActive(last && static_cast<int>(i) < last->stars);
        }
    }
    if (m_playText) m_playText->text = il8n->GetValueByKey(last ? "FreeNext" : "PlayBoard");
    if (m_clearedText) {
        m_clearedText->text =
            il8n->GetValueByKey("FreeCleared", {engine::Value(play->Stats().FreeCleared())});
    }
}

void XFreePlayPanel::OnSize(int size) {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    // The size comes from the caller, so it is held within the range before Refresh and PlayFree
    // use it.
    m_size = std::clamp(size, XModelPlay::kMinFree, XModelPlay::kMaxFree);
    Refresh();
}

void XFreePlayPanel::OnPlay() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    // Called before the panels change, so the free board is already requested when the game panel
    // is pushed.
    Play()->PlayFree(m_size);
    XGame::UIManager()->PopAndPush("GamePanel");
}

void XFreePlayPanel::OnBack() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    XGame::UIManager()->PopAndPush("StartPanel");
}
