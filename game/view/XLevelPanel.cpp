/*
 * Lists the levels as tiles grouped by theme in a scrolling column and starts the one that is
 * tapped. Build creates titles, rows and tiles while there are none yet; Refresh then repaints
 * them from the progress in XModelMap on each entry. m_tiles and m_answers are filled together, so
 * index i in both stands for level i + 1. A tap goes through OnLevelButton to OnLevel, which
 * either opens the level and moves to the game screen or shows a locked hint that a routine later
 * takes down.
 */
#include "game/view/XLevelPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Value.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"
#include "game/view/XGamePanel.h"

namespace {

// Must agree with the grouping in XGamePanel::ThemeOf, or tiles would land under the wrong title.
constexpr int kLevelsPerTheme = 10;
constexpr int kMostStars = 3;

engine::SceneObject* Copy(engine::SceneObject* templ, engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*templ);
    copy->SetParent(parent, false);
    copy->SetName(name);
    copy->SetLocalScale(engine::Vec3::One());
    copy->SetActive(true);
    return copy;
}

// Gives null when the object, the child or the component is missing, so a template may leave out a
// part and the caller just skips it.
template <class T>
T* Part(engine::SceneObject* object, const char* path) {
    engine::SceneObject* child = object != nullptr ? object->FindChild(path) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void Show(engine::SceneObject* object, const char* path, bool shown) {
    if (engine::SceneObject* child = object->FindChild(path)) child->SetActive(shown);
}

// Scales the alpha the colour already has: 0.8 faded by 0.5 becomes 0.4. The colour is taken by
// value, so the palette entry keeps its own alpha.
engine::Color Faded(engine::Color c, float alpha) {
    c.a *= alpha;
    return c;
}

std::string Text(const std::string& key, const engine::Values& args = {}) {
    return XGame::Il18Manager()->GetValueByKey(key, args);
}

}  // namespace

XModelMap* XLevelPanel::ModelMap() {
    if (m_modelMap == nullptr) m_modelMap = XGame::GetModel<XModelMap>();
    return m_modelMap;
}

void XLevelPanel::OnEnter(Corvane::XContext* context) {
    Corvane::XView::OnEnter(context);
    XModelMap* map = ModelMap();
    // The tiles are kept between entries; later visits go straight to Refresh.
    if (m_tiles.empty()) Build(map->TotalLevelCount());
    Refresh();
    // The level to play next sits in the middle of the list as it opens.
    if (m_scroll != nullptr && m_scroll->content != nullptr && !m_tiles.empty()) {
        // Undoes the placement made in Build to get the distance from the content's top to the
        // row's middle. With content 2000 high and the row at y = 100 that is 900; a view 600 high
        // then scrolls by 600, which puts the row at its middle.
        const engine::SceneObject* row = m_tiles[static_cast<size_t>(NextLevel() - 1)]->Parent();
        const float fromTop = m_scroll->content->Size().y / 2 - row->LocalPosition().y;
        m_scroll->SetOffset(fromTop - m_scroll->Owner()->Size().y / 2);
    }
}

// The level after the last one recorded, held within the list: a record of 7 gives 8, and with 50
// tiles a record of 50 stays at 50.
int XLevelPanel::NextLevel() {
    return std::clamp(ModelMap()->MapData().LastLevelId() + 1, 1, static_cast<int>(m_tiles.size()));
}

void XLevelPanel::Build(int levelCount) {
    if (m_scroll == nullptr || m_scroll->content == nullptr || m_tileTemplate == nullptr ||
        m_themeTemplate == nullptr || m_columns < 1) {
        return;
    }
    engine::SceneObject* content = m_scroll->content;
    const engine::Vec2 tile = m_tileTemplate->Size();
    const float band = m_themeTemplate->Size().y;
    const float width = content->Size().x;

    // Rows are laid out from the top; their distance from it is known before the height.
    std::vector<std::pair<engine::SceneObject*, float>> rows;  // object, top
    // y is the running distance from the top of the content to the next free place.
    float y = m_edge;
    engine::SceneObject* row = nullptr;
    for (int levelId = 1; levelId <= levelCount; ++levelId) {
        const int theme = XGamePanel::ThemeOf(levelId);
        // Position within the theme, 0 to 9: level 10 gives 9, and level 11 gives 0 and so starts
        // a new title.
        const int inTheme = (levelId - 1) % kLevelsPerTheme;
        if (inTheme == 0) {
            if (levelId > 1) y += m_themeGap;
            engine::SceneObject* title = Copy(m_themeTemplate, content, fmt::format("Theme{}", theme));
            m_themes.push_back(title);
            rows.emplace_back(title, y);
            y += band + m_gap.y;
        }
        // A theme's first level has column 0, so it also starts a new row and two themes do not
        // share one. With four columns, level 7 has inTheme 6 and lands in column 2 of "Row1-2".
        const int column = inTheme % m_columns;
        if (column == 0) {
            row =
                engine::SceneObject::Create(fmt::format("Row{}-{}", theme, inTheme / m_columns + 1), content);
            row->SetSize({width, tile.y});
            rows.emplace_back(row, y);
            y += tile.y + m_gap.y;
        }
        engine::SceneObject* t = Copy(m_tileTemplate, row, fmt::format("Level{}", levelId));
        // What each board hides: worked out once, a few milliseconds for the catalogue.
        const auto level = ModelMap()->GetLevel(levelId);
        // A level that is not found still gets an empty entry, which keeps m_answers in step with
        // m_tiles.
        m_answers.push_back(level != nullptr
                                ? XBoardAnswers::Of(level->Col(), level->Row(), level->MapStatus())
                                : XBoardAnswers{});
        // Centres the columns on the row's middle: with four columns centre is 1.5, so they sit at
        // -1.5, -0.5, 0.5 and 1.5 steps of tile width plus gap.
        const float centre = static_cast<float>(m_columns - 1) / 2;
        t->SetLocalPosition({(static_cast<float>(column) - centre) * (tile.x + m_gap.x), 0, 0});
        m_tiles.push_back(t);
    }
    // The last row added a gap below itself; it is taken off again and the bottom edge put in its
    // place.
    const float height = y - m_gap.y + m_edge;
    content->SetSize({width, height});
    // Turns distances from the top into positions measured upwards from the content's middle. With
    // height 1000, an object 100 high whose top is at 40 goes to 500 - 40 - 50 = 410.
    for (auto& [object, top] : rows) {
        object->SetLocalPosition({0, height / 2 - top - object->Size().y / 2, 0});
    }
    m_scroll->SetOffset(0);
}

void XLevelPanel::Refresh() {
    XModelMap* map = ModelMap();
    const int toPlay = NextLevel();
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        engine::SceneObject* tile = m_tiles[i];
        const int levelId = static_cast<int>(i) + 1;
        const int theme = XGamePanel::ThemeOf(levelId) - 1;
        const engine::Color* light = XGamePanel::ColorFor(m_textColors, theme);
        const engine::Color* cleared = XGamePanel::ColorFor(m_tileColors, theme);
        const engine::Color text = light != nullptr ? *light : engine::Color::White();
        const int stars = map->StarOf(levelId);
        const bool open = map->IsLevelOpen(levelId);
        // The ring opens on the level to play next.
        if (auto* button = tile->GetComponent<engine::Button>()) button->focusFirst = levelId == toPlay;

        // Starts from the look of a locked tile; the branches below replace it for a cleared level
        // and for one that is open without stars.
        engine::Color face = Faded(text, m_lockedAlpha);
        engine::Color ink = Faded(text, 0.5f);
        if (open && stars > 0) {
            face = cleared != nullptr ? *cleared : text;
            ink = text;
        } else if (open) {
            face = m_nextColor;
            ink = m_inkColor;
        }
        if (auto* image = tile->GetComponent<engine::Image>()) image->color = face;
        if (auto* animation = tile->GetComponent<engine::Animation>()) {
            const bool next = open && stars == 0;
            // Checked first so that a refresh does not restart an animation already under way.
            if (next && !animation->IsPlaying("Next")) animation->Play("Next");
            if (!next && animation->IsPlaying("Next")) {
                animation->Stop();
                // Stopping can leave the tile at a scale from the middle of the animation, so its
                // normal size is put back.
                tile->SetLocalScale(engine::Vec3::One());
            }
        }
        if (auto* number = Part<engine::Text>(tile, "Number")) {
            number->text = std::to_string(levelId);
            number->color = ink;
        }
        Show(tile, "Lock", !open);
        if (auto* lock = Part<engine::Image>(tile, "Lock")) lock->color = Faded(text, 0.6f);
        Show(tile, "Stars", open);
        if (auto* answers = Part<engine::Text>(tile, "Answers")) {
            const uint64_t count = m_answers[i].AnswerCount();
            // A single answer is left unmarked; four answers show as "×4".
            answers->text = count > 1 ? "×" + std::to_string(count) : std::string();
            answers->color = ink;
        }
        // With two stars won, marks 1 and 2 are shown and 3 is hidden. Marks are switched off as
        // well as on, since tiles are reused between visits.
        for (int s = 1; s <= kMostStars; ++s)
            Show(tile, fmt::format("Stars/Star{}/Earned", s).c_str(), s <= stars);
    }

    for (size_t i = 0; i < m_themes.size(); ++i) {
        engine::SceneObject* title = m_themes[i];
        const int theme = static_cast<int>(i) + 1;
        if (auto* image = title->GetComponent<engine::Image>()) {
            if (const engine::Color* c = XGamePanel::ColorFor(m_colors, theme - 1)) image->color = *c;
        }
        const engine::Color* light = XGamePanel::ColorFor(m_textColors, theme - 1);
        if (auto* swatch = Part<engine::Image>(title, "Swatch")) {
            swatch->sprite = engine::Resources::LoadSprite(fmt::format("t{}/2", theme));
        }
        if (auto* name = Part<engine::Text>(title, "Title")) {
            name->text = Text(fmt::format("Theme{}", theme));
            if (light != nullptr) name->color = *light;
        }
        int won = 0, levels = 0;
        // The last theme may be short: with 45 tiles, theme 5 covers levels 41 to 45 and its title
        // counts stars out of 15 instead of 30.
        for (int levelId = (theme - 1) * kLevelsPerTheme + 1;
             levelId <= std::min(theme * kLevelsPerTheme, static_cast<int>(m_tiles.size())); ++levelId) {
            won += map->StarOf(levelId);
            ++levels;
        }
        if (auto* stars = Part<engine::Text>(title, "Stars")) {
            stars->text = Text("TotalStars", {engine::Value(won), engine::Value(levels * kMostStars)});
            if (light != nullptr) stars->color = *light;
        }
    }

    if (m_totalText != nullptr) {
        const int most = static_cast<int>(m_tiles.size()) * kMostStars;
        m_totalText->text = Text("TotalStars", {engine::Value(map->TotalStars()), engine::Value(most)});
    }
    StopAllRoutines();
    ShowCleared();
}

void XLevelPanel::ShowCleared() {
    if (m_clearedText == nullptr) return;
    const int total = static_cast<int>(m_tiles.size());
    // Capped at the number of tiles, so a record beyond the list still reads as total out of
    // total.
    const int cleared = std::min(ModelMap()->MapData().LastLevelId(), total);
    m_clearedText->text = Text("LevelsCleared", {engine::Value(cleared), engine::Value(total)});
    // And what the next board hides, when it has more than one answer.
    const int next = NextLevel();
    const XBoardAnswers* answers = AnswersOf(next);
    // The sentence quotes the shortest step count, so it is left out when that is not known.
    if (answers != nullptr && answers->AnswerCount() > 1 && answers->ShortestKnown()) {
        // Built in two steps: the finished "Answers" text becomes an argument of "LevelAnswers",
        // which puts the level number with it.
        const std::string said = Text("Answers", {engine::Value(std::to_string(answers->AnswerCount())),
                                                  engine::Value(answers->ShortestSteps())});
        m_clearedText->text += "\n" + Text("LevelAnswers", {engine::Value(next), engine::Value(said)});
    }
}

// Level ids start at 1, so level 1 is the entry at 0; an id outside the list gives null.
const XBoardAnswers* XLevelPanel::AnswersOf(int levelId) const {
    if (levelId < 1 || levelId > static_cast<int>(m_answers.size())) return nullptr;
    return &m_answers[static_cast<size_t>(levelId - 1)];
}

engine::SceneObject* XLevelPanel::Tile(int levelId) const {
    if (levelId < 1 || levelId > static_cast<int>(m_tiles.size())) return nullptr;
    return m_tiles[static_cast<size_t>(levelId - 1)];
}

// Finds the level from the tile's place in m_tiles, so that order must stay the level order. An
// object that is not in the list is ignored.
void XLevelPanel::OnLevelButton(engine::SceneObject* tile) {
    const auto at = std::find(m_tiles.begin(), m_tiles.end(), tile);
    if (at != m_tiles.end()) OnLevel(static_cast<int>(at - m_tiles.begin()) + 1);
}

void XLevelPanel::OnLevel(int levelId) {
    // A second tap while the screen gives way belongs to a screen no longer open.
    if (!XGame::UIManager()->IsOpen("LevelPanel")) return;
    XModelMap* map = ModelMap();
    if (!map->IsLevelOpen(levelId)) {
        // The hint names the level after the last one recorded, not the one that was tapped.
        const int first = map->MapData().LastLevelId() + 1;
        const std::string why = Text("LevelLocked", {engine::Value(first)});
        if (engine::SceneObject* tile = Tile(levelId)) {
            if (auto* animation = tile->GetComponent<engine::Animation>()) animation->Play("Locked");
            // The lock itself gives a jolt, and the word shows where the finger is.
            if (engine::SceneObject* lock = tile->FindChild("Lock")) {
                if (auto* animation = lock->GetComponent<engine::Animation>()) animation->Play("Jolt");
            }
            if (m_lockedWord != nullptr) {
                const engine::Vec3 at = tile->Position();
                const engine::Vec2 size = m_lockedWord->Size();
                // Above the tile, its tail (a third of the way in from the left) over the
                // tile where the screen leaves room, kept on the screen.
                const float halfWidth = engine::Canvas::kWidth / 2 - size.x / 2;
                m_lockedWord->SetPosition({std::clamp(at.x + size.x * 0.34f, -halfWidth, halfWidth),
                                           at.y + tile->Size().y / 2 + size.y / 2 + 10, 0});
                if (auto* label = Part<engine::Text>(m_lockedWord, "Text")) label->text = why;
                m_lockedWord->SetAsLastSibling();
                m_lockedWord->SetActive(true);
            }
        }
        if (m_clearedText != nullptr) m_clearedText->text = why;
        // Drops the wait begun by an earlier locked tap; otherwise that one would take the new
        // hint down too soon.
        StopAllRoutines();
        StartRoutine(CrontabHint());
        return;
    }
    map->OnPlaySoundEffect();
    // Comes before the screen change, because the game screen reads the current level id for its
    // theme as it enters.
    map->OpenLevel(levelId);
    XGame::UIManager()->PopAndPush("GamePanel");
}

void XLevelPanel::OnBack() {
    if (!XGame::UIManager()->IsOpen("LevelPanel")) return;
    ModelMap()->OnPlaySoundEffect();
    XGame::UIManager()->PopAndPush("StartPanel");
}

// Ends a locked hint after m_hintSeconds: hides the word, then has ShowCleared write the progress
// text back over the reason that OnLevel put there.
engine::Routine XLevelPanel::CrontabHint() {
    co_await engine::WaitForSeconds(m_hintSeconds);
    if (m_lockedWord != nullptr) m_lockedWord->SetActive(false);
    ShowCleared();
}
