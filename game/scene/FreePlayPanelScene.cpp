/*
 * Builds the free-play screen: a grid of board sizes, a result card with three stars, and the play
 * button. The view is added to the root first and receives the colours for chosen and other tiles,
 * then the pointers to the parts it has to change. Taps go straight to the view, a tile's with its
 * size.
 */
#include "game/scene/FreePlayPanelScene.h"

#include <string>

#include "game/scene/Fonts.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XFreePlayPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.0f;  // a full screen gives way at once to the next one
constexpr engine::Vec2 kTile{200, 170};
constexpr float kTileStep = 230;
constexpr float kStar = 96;

}  // namespace

XFreePlayPanel* BuildFreePlayPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "FreePlayPanel");
    root->AddComponent<engine::Image>()->color = kNight;
    auto* view = root->AddComponent<XFreePlayPanel>();
    view->m_exitDelta = kExitDelta;
    view->m_sizeColor = kDusk;
    view->m_chosenColor = kGlow;
    view->m_captionColor = kCream;
    view->m_chosenCaptionColor = kInk;

    MakeIconButton(root, "BackButton", {-420, 820}, {150, 150}, "ui/icon_back", "", kCream, [view] {
        view->OnBack();
    })->cancel = true;
    MakeLabel(root, "Title", "FreePlay", {40, 820}, {700, 130}, 84, kGlow);

    // Eight sizes, two rows of four.
    for (int size = 3; size <= 10; ++size) {
        const int i = size - 3;
        // Subtracting 1.5 centres four columns, at -345, -115, 115 and 345. Size 7 has index 4, so
        // it starts the second row at x -345, y 300, which is 220 below the first.
        const float x = (static_cast<float>(i % 4) - 1.5f) * kTileStep;
        const float y = 520 - static_cast<float>(i / 4) * (kTile.y + 50);
        // The size is captured by value, because the loop variable is gone by the time a tap
        // arrives.
        auto* tile = scene::MakeButton(root, "Size" + std::to_string(size), "ui/button", {x, y}, kTile,
                                       [view, size] { view->OnSize(size); });
        const std::string side = std::to_string(size);
        auto* caption =
            scene::MakeText(tile->Owner(), "Caption", side + " x " + side, {0, 0}, kTile, 52, kInk);
        caption->font = scene::LatinFont();
        // Appended in order of size, so entry 0 is size 3 and entry 7 is size 10; a change to the
        // loop's range shifts that offset of 3.
        view->m_sizes.push_back(tile->Owner()->GetComponent<engine::Image>());
    }

    auto* card = scene::MakeImage(root, "Card", "ui/panel", {0, -40}, {920, 360}, kDusk)->Owner();
    view->m_resultText = scene::MakeText(card, "Result", "", {0, 80}, {860, 150}, 46, kCream);
    for (int s = 0; s < 3; ++s) {
        auto* slot = scene::MakeImage(card, "Star" + std::to_string(s + 1), "ui/star_empty",
                                      {static_cast<float>(s - 1) * 120, -90}, {kStar, kStar});
        scene::MakeImage(slot->Owner(), "Earned", "ui/star", {0, 0}, {kStar, kStar});
        // Slots are stored from left to right, each with its "Earned" star as a child.
        view->m_stars.push_back(slot->Owner());
    }

    auto* play = MakeCaptionButton(root, "PlayButton", {0, -420}, {600, 176}, "ui/icon_start", "", 68, kGlow,
                                   kInk, [view] { view->OnPlay(); });
    play->focusFirst = true;
    // The button is made with an empty caption, and the view keeps the text found under the child
    // name "Caption".
    view->m_playText = play->Owner()->FindChild("Caption")->GetComponent<engine::Text>();
    view->m_clearedText = scene::MakeText(root, "Cleared", "", {0, -600}, {960, 70}, 42, kMist);
    return view;
}
