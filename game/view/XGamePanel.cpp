/*
 * Dresses the game screen in the current level's theme and turns its buttons into events or screen
 * changes. The level id held by XModelMap drives the look: OnNextGame works out the theme from it,
 * then sets pictures, colours and the level label. Entry, resume and the "NextGame" event all lead
 * to that method, so it must stay harmless to repeat. Buttons reach the board through controller
 * events, while OnExit looks up its XGameMap directly.
 */
#include "game/view/XGamePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/runtime/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XEventHandler.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"
#include "game/view/XGameMap.h"

namespace {

// Loads the sprite "t{theme}/{picture}", so theme 2 with picture 6 gives "t2/6". A null object, or
// one without an Image, is left alone, which lets optional buttons stay unset in the scene.
void SetPicture(engine::SceneObject* object, int theme, const std::string& picture) {
    if (object == nullptr) return;
    if (auto* image = object->GetComponent<engine::Image>()) {
        image->sprite = engine::Resources::LoadSprite(fmt::format("t{}/{}", theme, picture));
    }
}

void SetPicture(engine::SceneObject* object, int theme, int picture) {
    SetPicture(object, theme, std::to_string(picture));
}

}  // namespace

// Clamps i at both ends: with three colours, 5 gives the entry at 2 and -1 the entry at 0. The
// result points into the caller's vector, so it must not be kept across a change to that vector.
const engine::Color* XGamePanel::ColorFor(const std::vector<engine::Color>& colors, int i) {
    if (colors.empty()) return nullptr;
    const size_t at = std::min(static_cast<size_t>(std::max(i, 0)), colors.size() - 1);
    return &colors[at];
}

void XGamePanel::Start() {
    Corvane::XView::Start();
    XGame::Controller()->RegisterEvent("NextGame",
                                       Corvane::XEventHandler::Bind(this, &XGamePanel::OnNextGame));
}

void XGamePanel::OnEnter(Corvane::XContext* context) {
    Corvane::XView::OnEnter(context);
    XGame::Controller()->SendEvent("InitMap", {});
    OnNextGame(nullptr);
}

void XGamePanel::OnResume(Corvane::XContext* context) {
    Corvane::XView::OnResume(context);
    OnNextGame(nullptr);
}

void XGamePanel::OnExit(Corvane::XContext* context) {
    if (auto* map = Owner()->GetComponentInChildren<XGameMap>(true)) map->CompleteLevelEnd();
    Corvane::XView::OnExit(context);
}

void XGamePanel::OnNextGame(Corvane::XEventParams* /*args*/) {
    const int levelId = XGame::GetModel<XModelMap>()->LevelId();
    // Levels 1 to 10 give i = 0 and level 11 gives 1. Level 0 gives 0 as well, because integer
    // division cuts -1 / 10 towards zero. i indexes the colour tables; n goes into the picture
    // paths.
    const int i = (levelId - 1) / 10;
    const int n = i + 1;
    if (auto* image = Owner()->GetComponent<engine::Image>()) {
        if (const engine::Color* c = ColorFor(m_colors, i)) image->color = *c;
    }
    SetPicture(m_back, n, 1);
    SetPicture(m_tip, n, 2);
    SetPicture(m_setting, n, 6);
    SetPicture(m_refresh, n, 4);
    SetPicture(m_help, n, 5);
    SetPicture(m_undo, n, "undo");
    if (const engine::Color* c = ColorFor(m_textColors, i)) {
        if (m_tipText) m_tipText->color = *c;
        if (m_helpText) m_helpText->color = *c;
        if (m_levelText) m_levelText->color = *c;
        for (engine::Text* t : m_infoTexts) {
            if (t != nullptr) t->color = *c;
        }
    }
    if (m_levelText) {
        // While an XModelPlay is active, its caption takes the place of the level number.
        const XModelPlay* play = XModelPlay::Find();
        m_levelText->text = play != nullptr && play->IsActive() ? play->Caption() : std::to_string(levelId);
    }
}

void XGamePanel::OnBack() {
    // Only while it is the screen on top: the replacement is meant for this screen alone.
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    XGame::UIManager()->PopAndPush("StartPanel");
}

void XGamePanel::OnSetting() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    XGame::UIManager()->Push("SettingPanel");
}

void XGamePanel::OnRefresh() {
    XModelMap* modelMap = XGame::GetModel<XModelMap>();
    // Counted first, so that the advertisement of every fifth restart is asked for before
    // the board restarts.
    modelMap->AddRefresh();
    modelMap->OnPlaySoundEffect();
    XGame::Controller()->SendEvent("RefreshMap", {});
}

void XGamePanel::OnUndo() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::Controller()->SendEvent("Undo", {});
}

void XGamePanel::OnTips() {
    // The setting silences just the sound; the help request goes out either way.
    if (XGame::GetModel<XModelMap>()->EffectStatus()) {
        XGame::Controller()->SendEvent("PlayEffect", {engine::Value(std::string("Tip"))});
    }
    XGame::Controller()->SendEvent("Help", {});
}
