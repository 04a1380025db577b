#include "game/scene/LevelPanelScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/ui/ScrollRect.h"
#include "game/scene/Fonts.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/view/XLevelPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.0f;  // a full screen gives way at once to the next one
// The list runs between the header and the footer, which are opaque and drawn above it, so
// a row half scrolled out of the list is hidden beneath them (no row is taller than either).
constexpr float kHeaderHeight = 360, kFooterHeight = 200;
constexpr float kListTop = engine::Canvas::kHeight / 2 - kHeaderHeight;
constexpr float kListBottom = -engine::Canvas::kHeight / 2 + kFooterHeight;
constexpr engine::Vec2 kTile{168, 200};
constexpr engine::Vec2 kBand{960, 120};
constexpr float kStar = 42;

// The tile of the level to play next breathes, so the eye finds it.
std::shared_ptr<engine::AnimationClip> NextClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Next";
    clip->length = 1.6f;
    clip->loop = true;
    clip->cycles = 3;  // then it rests: decoration need not keep the screen awake
    const engine::AnimationCurve scale{{{0, 1}, {0.8f, 1.07f}, {1.6f, 1}}};
    clip->scaleX = scale;
    clip->scaleY = scale;
    return clip;
}

// A locked tile that is tapped shrinks back and bounces, as a door that will not give.
std::shared_ptr<engine::AnimationClip> LockedClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Locked";
    clip->length = 0.3f;
    const engine::AnimationCurve scale{{{0, 1}, {0.08f, 0.88f}, {0.18f, 1.05f}, {0.3f, 1}}};
    clip->scaleX = scale;
    clip->scaleY = scale;
    return clip;
}

// The lock of a tapped locked tile rattles.
std::shared_ptr<engine::AnimationClip> JoltClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Jolt";
    clip->length = 0.4f;
    clip->rotationZ = {{{0, 0}, {0.07f, 18}, {0.15f, -16}, {0.23f, 12}, {0.31f, -6}, {0.4f, 0}}};
    const engine::AnimationCurve scale{{{0, 1}, {0.1f, 1.35f}, {0.4f, 1}}};
    clip->scaleX = scale;
    clip->scaleY = scale;
    return clip;
}

engine::SceneObject* MakeTileTemplate(engine::SceneObject* root, XLevelPanel* view) {
    auto* button = scene::MakeButton(root, "Tile", "ui/button", {0, 0}, kTile, {});
    button->onClick = [view](engine::SceneObject* self) { view->OnLevelButton(self); };
    engine::SceneObject* tile = button->Owner();
    auto* animation = tile->AddComponent<engine::Animation>();
    animation->AddClip(LockedClip());
    animation->AddClip(NextClip());

    auto* number = scene::MakeText(tile, "Number", "", {0, 30}, {kTile.x, 100}, 76);
    number->font = scene::LatinFont();
    number->bold = true;
    auto* lock = scene::MakeImage(tile, "Lock", "ui/icon_lock", {0, -48}, {60, 60})->Owner();
    lock->AddComponent<engine::Animation>()->AddClip(JoltClip());
    // A board with more than one answer says how many, in its corner.
    scene::MakeText(tile, "Answers", "", {kTile.x / 2 - 44, kTile.y / 2 - 24}, {84, 40}, 28);
    auto* stars = scene::MakeNode(tile, "Stars", {0, -50}, {kTile.x - 20, kStar});
    for (int s = 0; s < 3; ++s) {
        const std::string n = std::to_string(s + 1);
        auto* slot = scene::MakeImage(stars, "Star" + n, "ui/star_empty", {static_cast<float>(s - 1) * 46, 0},
                                      {kStar, kStar}, engine::Color{1, 1, 1, 0.9f});
        scene::MakeImage(slot->Owner(), "Earned", "ui/star", {0, 0}, {kStar, kStar});
    }
    tile->SetActive(false);
    return tile;
}

engine::SceneObject* MakeThemeTemplate(engine::SceneObject* root) {
    auto* band = scene::MakeImage(root, "ThemeTitle", "ui/panel", {0, 0}, kBand)->Owner();
    scene::MakeImage(band, "Swatch", "", {-kBand.x / 2 + 70, 0}, {84, 84});
    scene::MakeText(band, "Title", "", {-40, 0}, {560, 100}, 54, kCream, engine::Text::Align::Left)->bold =
        true;
    scene::MakeImage(band, "StarIcon", "ui/star", {kBand.x / 2 - 220, 2}, {56, 56});
    scene::MakeText(band, "Stars", "", {kBand.x / 2 - 100, 0}, {180, 90}, 44, kCream,
                    engine::Text::Align::Left);
    band->SetActive(false);
    return band;
}

}  // namespace

XLevelPanel* BuildLevelPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "LevelPanel");
    root->AddComponent<engine::Image>()->color = kNight;
    auto* view = root->AddComponent<XLevelPanel>();
    view->m_exitDelta = kExitDelta;
    // Each theme's title band: its background lit a little by its own hue, to stand off the
    // night behind the list.
    for (const auto& theme : scene::Themes()) {
        const engine::Color& b = theme.background;
        const engine::Color& a = theme.accent;
        constexpr float kLight = 0.28f;
        view->m_colors.push_back(
            {b.r + (a.r - b.r) * kLight, b.g + (a.g - b.g) * kLight, b.b + (a.b - b.b) * kLight, 1});
    }
    view->m_textColors = scene::ThemeTextColors();
    view->m_tileColors = scene::ThemeAccents();
    view->m_nextColor = kCream;
    view->m_inkColor = kInk;
    view->m_tileTemplate = MakeTileTemplate(root, view);
    view->m_themeTemplate = MakeThemeTemplate(root);

    // The list: a clear picture that takes the presses between tiles, so a drag can start
    // anywhere on it.
    const float listHeight = kListTop - kListBottom;
    auto* list = scene::MakeImage(root, "List", "", {0, (kListTop + kListBottom) / 2},
                                  {engine::Canvas::kWidth, listHeight}, engine::Color{0, 0, 0, 0}, true)
                     ->Owner();
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = scene::MakeNode(list, "Content", {0, 0}, {engine::Canvas::kWidth, listHeight});
    view->m_scroll = scroll;

    // Header: back, the title, the stars won in all.
    auto* header = scene::MakeImage(root, "Header", "", {0, engine::Canvas::kHeight / 2 - kHeaderHeight / 2},
                                    {engine::Canvas::kWidth, kHeaderHeight}, kNight, true)
                       ->Owner();
    MakeIconButton(header, "BackButton", {-420, 40}, {150, 150}, "ui/icon_back", "", kCream, [view] {
        view->OnBack();
    })->cancel = true;
    MakeLabel(header, "Title", "Levels", {0, 40}, {600, 130}, 84, kGlow);
    scene::MakeImage(header, "StarIcon", "ui/star", {-96, -92}, {70, 70});
    view->m_totalText =
        scene::MakeText(header, "Total", "", {70, -92}, {260, 90}, 56, kCream, engine::Text::Align::Left);
    scene::MakeImage(header, "Rule", "", {0, -kHeaderHeight / 2 + 2}, {960, 4},
                     engine::Color::Hex(0xa9b4d6, 0.25f));

    // Footer: how many levels are cleared, or why a tapped level is locked.
    auto* footer = scene::MakeImage(root, "Footer", "", {0, -engine::Canvas::kHeight / 2 + kFooterHeight / 2},
                                    {engine::Canvas::kWidth, kFooterHeight}, kNight, true)
                       ->Owner();
    scene::MakeImage(footer, "Rule", "", {0, kFooterHeight / 2 - 2}, {960, 4},
                     engine::Color::Hex(0xa9b4d6, 0.25f));
    view->m_clearedText = scene::MakeText(footer, "Cleared", "", {0, 0}, {960, 170}, 44, kMist);

    // The word over a tapped locked tile.
    auto* word = scene::MakeImage(root, "LockedWord", "ui/tipbox", {0, 0}, {760, 150}, kCream)->Owner();
    scene::MakeText(word, "Text", "", {0, 18}, {700, 90}, 38, kInk);
    word->SetActive(false);
    view->m_lockedWord = word;
    return view;
}
