/*
 * Builds the daily screen's object tree in one pass and wires it to its view. The view component
 * goes on the root before the parts, so that each part can be stored in it and each button's
 * handler can capture it. Texts that depend on the day or the result are made empty, with their
 * pointers left in the view.
 */
#include "game/scene/DailyPanelScene.h"

#include <string>

#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XDailyPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.0f;  // a full screen gives way at once to the next one
constexpr float kBarWidth = 84, kBarStep = 118, kBarFloor = 330;
constexpr float kStar = 96;

}  // namespace

XDailyPanel* BuildDailyPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "DailyPanel");
    root->AddComponent<engine::Image>()->color = kNight;
    auto* view = root->AddComponent<XDailyPanel>();
    view->m_exitDelta = kExitDelta;
    view->m_dayColor = engine::Color::Hex(0x3a4670);
    view->m_todayColor = kGlow;

    MakeIconButton(root, "BackButton", {-420, 820}, {150, 150}, "ui/icon_back", "", kCream, [view] {
        view->OnBack();
    })->cancel = true;
    MakeLabel(root, "Title", "Daily", {40, 820}, {700, 130}, 84, kGlow);
    view->m_dateText = scene::MakeText(root, "Date", "", {0, 660}, {960, 90}, 56, kCream);

    // The week as bars that grow from Monday to Sunday; today's is lit.
    for (int d = 0; d < 7; ++d) {
        // Heights run from 70 to 250 and x from -354 to 354. Each bar's centre is half its height
        // above kBarFloor, which puts all feet at 330: the first is centred at 365, the last at
        // 455.
        const float height = 70 + 30.0f * static_cast<float>(d);
        const float x = (static_cast<float>(d) - 3) * kBarStep;
        view->m_week[static_cast<size_t>(d)] = scene::MakeImage(
            root, "Day" + std::to_string(d), "ui/button", {x, kBarFloor + height / 2}, {kBarWidth, height});
    }
    MakeLabel(root, "Week", "DailyWeek", {0, 260}, {980, 70}, 40, kMist);
    view->m_boardText = scene::MakeText(root, "Board", "", {0, 160}, {960, 90}, 54, kCream);

    auto* card = scene::MakeImage(root, "Card", "ui/panel", {0, -150}, {920, 440}, kDusk)->Owner();
    view->m_streakText = scene::MakeText(card, "Streak", "", {0, 140}, {860, 80}, 50, kGlow);
    view->m_resultText = scene::MakeText(card, "Result", "", {0, 40}, {860, 80}, 48, kCream);
    for (int s = 0; s < 3; ++s) {
        auto* slot = scene::MakeImage(card, "Star" + std::to_string(s + 1), "ui/star_empty",
                                      {static_cast<float>(s - 1) * 120, -70}, {kStar, kStar});
        // The earned star is a child of its empty slot, at the same centre and size, so it covers
        // the slot while active. The view is given the slot, not the star.
        scene::MakeImage(slot->Owner(), "Earned", "ui/star", {0, 0}, {kStar, kStar});
        view->m_stars[static_cast<size_t>(s)] = slot->Owner();
    }
    view->m_shareText = scene::MakeText(card, "ShareLine", "", {0, -170}, {880, 70}, 34, kMist);

    auto* play = MakeCaptionButton(root, "PlayButton", {0, -500}, {600, 176}, "ui/icon_start", "", 68, kGlow,
                                   kInk, [view] { view->OnPlay(); });
    play->focusFirst = true;
    // The caption is reached by its child name, so it must go on being called "Caption" inside the
    // button.
    view->m_playText = play->Owner()->FindChild("Caption")->GetComponent<engine::Text>();
    view->m_shareButton =
        MakeCaptionButton(root, "ShareButton", {0, -690}, {600, 140}, "", "Share", 56, kDusk, kCream, [view] {
            view->OnShare();
        })->Owner();
    view->m_wordText = scene::MakeText(root, "Word", "", {0, -820}, {960, 70}, 42, kMist);
    return view;
}
