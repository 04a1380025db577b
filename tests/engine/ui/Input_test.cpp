// Pointer input: clicks on release over the pressed button, the input event object as the
// switch for all input, and hit tests that follow drawing order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
        events = SceneObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
    }
    // A 200 x 200 tappable button at (x, y) that records its clicks in `clicks`.
    SceneObject* MakeButton(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
        o->SetLocalPosition({x, y, 0});
        o->SetSize({200, 200});
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick = [this](SceneObject* self) { clicks.push_back(self->Name()); };
        return o;
    }
    SceneObject* canvas = nullptr;
    SceneObject* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(InputTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    MakeButton("A", -300, 0);
    MakeButton("B", 300, 0);

    Input::PointerDown({-300, 0});
    Input::PointerUp({300, 0});  // released over another button
    Input::PointerDown({300, 0});
    Input::PointerUp({0, 0});  // released over nothing
    EXPECT_TRUE(clicks.empty());

    Input::PointerDown({-300, 0});
    EXPECT_TRUE(clicks.empty()) << "a press alone does not click";
    Input::PointerUp({-250, 50});  // moved, but still over A
    Input::Click({300, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));

    Input::PointerUp({300, 0});  // a release without a press
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(InputTest, ButtonsThatCannotBeClicked) {
    SceneObject* a = MakeButton("A", 0, 0);
    a->GetComponent<Button>()->interactable = false;
    Input::Click({0, 0});
    a->GetComponent<Button>()->interactable = true;
    Input::PointerDown({0, 0});
    a->SetActive(false);  // hidden between press and release
    Input::PointerUp({0, 0});
    a->SetActive(true);
    EXPECT_TRUE(clicks.empty());
    Input::Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(InputTest, HidingTheInputEventObjectStopsAllPointerInput) {
    MakeButton("A", 0, 0);
    events->SetActive(false);
    EXPECT_FALSE(Input::Enabled());
    Input::Click({0, 0});
    EXPECT_TRUE(clicks.empty());

    events->SetActive(true);
    Input::PointerDown({0, 0});
    events->SetActive(false);  // hidden while the pointer is down
    Input::PointerUp({0, 0});
    events->SetActive(true);
    Input::PointerUp({0, 0});  // the press was not kept across the hidden moment
    EXPECT_TRUE(clicks.empty());

    Input::Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(InputTest, TheTopmostObjectInDrawingOrderTakesTheTap) {
    SceneObject* under = MakeButton("Under", 0, 0);
    SceneObject* over = MakeButton("Over", 50, 0);  // later sibling: drawn on top
    EXPECT_EQ(Input::HitTest({20, 0}), over);
    EXPECT_EQ(Input::HitTest({-80, 0}), under) << "outside the top one";

    under->SetAsLastSibling();
    EXPECT_EQ(Input::HitTest({20, 0}), under);

    // A child is drawn over its parent, and its tap goes to the nearest button above it.
    SceneObject* icon = SceneObject::Create("Icon", under);
    icon->SetSize({40, 40});
    icon->AddComponent<Image>();
    EXPECT_EQ(Input::HitTest({0, 0}), icon);
    Input::Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});

    // A graphic that does not accept taps lets them through; so does a hidden one.
    icon->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Input::HitTest({0, 0}), under);
    under->SetActive(false);
    EXPECT_EQ(Input::HitTest({20, 0}), over);
    EXPECT_EQ(Input::HitTest({500, 900}), nullptr);
}

TEST_F(InputTest, TheTapAreaFollowsScaleAndTheTurnAboutTheVerticalAxis) {
    SceneObject* a = MakeButton("A", 0, 0);
    a->SetLocalEulerAngles({0, 60, 0});  // squeezed to half its width, and to the smallest area
    EXPECT_EQ(Input::HitTest({40, 0}), a);
    EXPECT_EQ(Input::HitTest({65, 0}), a);
    EXPECT_EQ(Input::HitTest({67, 0}), nullptr);
    a->SetLocalEulerAngles({0, 90, 0});  // edge-on
    EXPECT_EQ(Input::HitTest({0, 0}), nullptr);
    a->SetLocalEulerAngles({0, 0, 45});  // a diamond: the corner of its bounding box is empty
    EXPECT_EQ(Input::HitTest({0, 130}), a);
    EXPECT_EQ(Input::HitTest({95, 95}), nullptr);
    a->SetLocalEulerAngles({});
    canvas->SetLocalScale({2, 2, 1});
    EXPECT_EQ(Input::HitTest({190, 0}), a);
    EXPECT_EQ(Input::CanvasPoint(*a), (Vec2{0, 0}));
}

// A cell flipping in place stays tappable over its whole square.
TEST_F(InputTest, AnUnturnedTapAreaIgnoresTheObjectsOwnTurnAndScale) {
    SceneObject* a = MakeButton("A", 0, 0);
    a->GetComponent<Image>()->raycastUnturned = true;
    a->SetLocalEulerAngles({0, 80, 1});
    a->SetLocalScale({1.2f, 1.2f, 1});
    EXPECT_EQ(Input::HitTest({12, 0}), a);
    EXPECT_EQ(Input::HitTest({99, 99}), a);
    EXPECT_EQ(Input::HitTest({101, 0}), nullptr) << "not its scaled size";
    a->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(Input::HitTest({-50, 0}), a);
    canvas->SetLocalScale({2, 2, 1});
    EXPECT_EQ(Input::HitTest({190, 0}), a) << "the parent's scale still counts";
    a->GetComponent<Image>()->raycastUnturned = false;
    EXPECT_EQ(Input::HitTest({12, 0}), nullptr);
}

// A finger is wider than a small picture: every button takes taps over at least 132 x 132
// canvas units (44 CSS px on a 360 x 640 phone), its picture's own taps first.
TEST_F(InputTest, ASmallButtonTakesTapsAroundItsPicture) {
    SceneObject* small = MakeButton("Small", 0, 0);
    small->SetSize({60, 40});
    EXPECT_EQ(Input::HitRect(*small), (Rect{-66, -66, 132, 132}));
    // 10 CSS px at 360 x 640 are 30 canvas units outside its picture.
    Input::Click({30 + 30, 0});
    Input::Click({0, -20 - 30});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Small", "Small"}));
    EXPECT_EQ(Input::HitTest({67, 0}), nullptr);

    // A larger picture keeps its own size; a scaled parent scales the picture, not the rule.
    SceneObject* big = MakeButton("Big", 300, 0);
    EXPECT_EQ(Input::HitRect(*big), (Rect{200, -100, 200, 200}));
    canvas->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(Input::HitRect(*big), (Rect{84, -66, 132, 132}));
}

TEST_F(InputTest, WhereGrownHitAreasMeetTheNearestPictureWins) {
    SceneObject* a = MakeButton("A", 0, 0);
    SceneObject* b = MakeButton("B", 100, 0);
    a->SetSize({40, 40});
    b->SetSize({40, 40});
    EXPECT_EQ(Input::HitTest({45, 0}), a);
    EXPECT_EQ(Input::HitTest({55, 0}), b);
    // A picture keeps its taps from a neighbour's grown area, drawn above it or not.
    SceneObject* c = MakeButton("C", -160, 0);  // 200 x 200: from -260 to -60
    EXPECT_EQ(Input::HitTest({-61, 0}), c);
    a->SetAsLastSibling();
    EXPECT_EQ(Input::HitTest({-61, 0}), c);
}

TEST_F(InputTest, AGrownHitAreaTakesNothingFromWhatCoversIt) {
    SceneObject* plate = SceneObject::Create("Plate", canvas);
    plate->SetSize({1080, 1920});
    plate->AddComponent<Image>();
    SceneObject* small = MakeButton("Small", 0, 0);
    small->SetSize({40, 40});
    // A plate drawn beneath gives way; one drawn above (a screen over it) keeps its taps.
    EXPECT_EQ(Input::HitTest({50, 0}), small);
    plate->SetAsLastSibling();
    EXPECT_EQ(Input::HitTest({50, 0}), plate);
    EXPECT_EQ(Input::HitTest({0, 0}), plate);
}

TEST_F(InputTest, HitPaddingGrowsAnAreaInTheObjectsOwnUnits) {
    SceneObject* parent = SceneObject::Create("Board", canvas);
    parent->SetLocalScale({2, 2, 1});
    SceneObject* cell = MakeButton("Cell", 0, 0, parent);
    cell->SetSize({100, 100});
    auto* image = cell->GetComponent<Image>();
    image->raycastUnturned = true;
    image->hitPadding = {20, 10};
    EXPECT_EQ(Input::HitRect(*cell), (Rect{-140, -120, 280, 240}));
    EXPECT_EQ(Input::HitTest({139, 0}), cell);
    EXPECT_EQ(Input::HitTest({0, 121}), nullptr);
    // Edge-on, a turned cell still has its area; shrunk to nothing, it has none.
    cell->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(Input::HitTest({139, 0}), cell);
    image->raycastUnturned = false;
    EXPECT_EQ(Input::HitRect(*cell), Rect{});
}

TEST_F(InputTest, AnErrorInAClickHandlerEndsThatClickOnly) {
    SceneObject* a = MakeButton("A", 0, 0);
    a->GetComponent<Button>()->SetOnClick([] { throw std::runtime_error("handler failed"); });
    Input::Click({0, 0});
    EXPECT_TRUE(log.Contains("handler failed"));
    MakeButton("B", 300, 0);
    Input::Click({300, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

}  // namespace

namespace {

TEST_F(InputTest, AGroupSwitchedOffCatchesTapsWithoutPressingAndKeysPassItBy) {
    MakeButton("Below", 0, 0);
    SceneObject* screen = SceneObject::Create("Closing", canvas);
    screen->SetSize({Canvas::kWidth, Canvas::kHeight});
    auto* shade = screen->AddComponent<Image>();
    auto* group = screen->AddComponent<InputGroup>();
    SceneObject* close = MakeButton("Close", 0, 0, screen);
    close->GetComponent<Button>()->cancel = true;

    group->interactable = false;
    Input::Click({0, 0});
    EXPECT_TRUE(clicks.empty()) << "caught by the closing screen, not passed to the one beneath";
    EXPECT_FALSE(Input::CanPress(*close->GetComponent<Button>()));
    EXPECT_TRUE(Input::Back()) << "swallowed while the screen closes, not passed on";
    Input::KeyDown(Key::Enter);  // the ring finds nothing it could press
    Input::KeyDown(Key::Enter);
    EXPECT_TRUE(clicks.empty());

    group->interactable = true;
    EXPECT_TRUE(Input::Back());
    shade->raycastTarget = false;
    Input::Click({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Close"}));
}

TEST_F(InputTest, ArrowsMoveTheRingOverWhatCanBePressedAndEnterPressesIt) {
    // A 3 x 2 grid of buttons 300 apart, and one covered by another screen's picture.
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            MakeButton(std::string(1, static_cast<char>('a' + row * 3 + col)), (col - 1) * 300.f,
                       row * -300.f);
        }
    }
    SceneObject* covered = MakeButton("covered", 0, -900);
    SceneObject* cover = SceneObject::Create("Cover", canvas);
    cover->SetLocalPosition({0, -900, 0});
    cover->AddComponent<Image>();
    EXPECT_EQ(Input::Focused(), nullptr) << "no ring before a key";

    struct Step {
        Key key;
        const char* focused;
    };
    const Step steps[] = {
        {Key::Down, "b"},                      // the first key shows the ring, nearest the centre
        {Key::Right, "c"}, {Key::Right, "c"},  // nothing further right
        {Key::Down, "f"},  {Key::Down, "f"},   // the covered button is not offered
        {Key::Left, "e"},  {Key::Up, "b"},    {Key::Left, "a"},
    };
    for (const Step& s : steps) {
        Input::KeyDown(s.key);
        ASSERT_NE(Input::Focused(), nullptr);
        EXPECT_EQ(Input::Focused()->Owner()->Name(), s.focused) << "after key " << static_cast<int>(s.key);
    }
    EXPECT_FALSE(Input::CanPress(*covered->GetComponent<Button>()));
    Input::KeyDown(Key::Space);
    Input::KeyDown(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a"}));

    // A tap hides the ring; the next key acts from the tapped button at once.
    Input::Click({300, -300});
    EXPECT_EQ(clicks.back(), "f");
    EXPECT_EQ(Input::Focused(), nullptr);
    Input::KeyDown(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a", "f", "f"})) << "the first key after a tap acts";
    ASSERT_NE(Input::Focused(), nullptr);
    EXPECT_EQ(Input::Focused()->Owner()->Name(), "f");
    Input::Click({-300, 0});
    Input::KeyDown(Key::Right);
    ASSERT_NE(Input::Focused(), nullptr);
    EXPECT_EQ(Input::Focused()->Owner()->Name(), "b") << "an arrow moves from the tapped button";
    // A tap on nothing leaves the ring to show first, where it was.
    Input::Click({0, 800});
    Input::KeyDown(Key::Enter);
    EXPECT_EQ(clicks.size(), 5u) << "a key that shows the ring presses nothing";
    EXPECT_EQ(Input::Focused()->Owner()->Name(), "b");

    // The focused button going away moves the ring to the nearest that is left.
    SceneObject::Find("a")->SetActive(false);
    ASSERT_NE(Input::Focused(), nullptr);
    EXPECT_EQ(Input::Focused()->Owner()->Name(), "b");
}

TEST_F(InputTest, AScreensMainButtonTakesTheRingWhenTheFocusedOneGoes) {
    SceneObject* first = SceneObject::Create("First", canvas);
    MakeButton("play", 0, -300, first);
    SceneObject* second = SceneObject::Create("Second", canvas);
    second->SetActive(false);
    MakeButton("near", 0, -400, second);
    MakeButton("main", 0, 600, second)->GetComponent<Button>()->focusFirst = true;
    Input::KeyDown(Key::Down);
    ASSERT_NE(Input::Focused(), nullptr);
    ASSERT_EQ(Input::Focused()->Owner()->Name(), "play");

    // The first screen goes as the second opens: the ring skips the nearer button.
    first->SetActive(false);
    second->SetActive(true);
    ASSERT_NE(Input::Focused(), nullptr);
    EXPECT_EQ(Input::Focused()->Owner()->Name(), "main");
    // Once there, the arrows move it as ever.
    Input::KeyDown(Key::Down);
    EXPECT_EQ(Input::Focused()->Owner()->Name(), "near");
    Input::KeyDown(Key::Enter);
    EXPECT_EQ(clicks, std::vector<std::string>{"near"});
}

TEST_F(InputTest, ShortcutsAndBackPressOnlyWhatCanBePressed) {
    SceneObject* hint = MakeButton("Hint", 0, 300);
    hint->GetComponent<Button>()->shortcut = Key::H;
    Input::KeyDown(Key::H);
    Input::KeyDown(Key::R);
    EXPECT_EQ(clicks, std::vector<std::string>{"Hint"});
    SceneObject* undo = MakeButton("Undo", 300, 300);
    undo->GetComponent<Button>()->shortcut = Key::U;
    undo->GetComponent<Button>()->otherShortcut = Key::Backspace;
    Input::KeyDown(Key::Backspace);
    Input::KeyDown(Key::U);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Hint", "Undo", "Undo"}));
    undo->SetActive(false);
    clicks = {"Hint"};
    EXPECT_FALSE(Input::Back()) << "no cancel button, no handler";

    std::vector<std::string> backs;
    Input::SetBackHandler([&] {
        backs.push_back("handler");
        return true;
    });
    Input::KeyDown(Key::Escape);
    Input::KeyDown(Key::Back);
    events->SetActive(false);  // input off: neither keys nor Back do anything
    EXPECT_TRUE(Input::Back()) << "swallowed, as a tap would be";
    Input::KeyDown(Key::H);
    EXPECT_EQ(backs.size(), 2u);
    EXPECT_EQ(clicks.size(), 1u);
    Input::SetBackHandler({});
}

TEST(KeyNames, NamesAndLettersInAnyCase) {
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("Enter"), Key::Enter);
    EXPECT_EQ(KeyFromName("BACK"), Key::Back);
    EXPECT_EQ(KeyFromName("h"), Key::H);
    EXPECT_EQ(KeyFromName("Z"), Key::Z);
    EXPECT_EQ(KeyFromName("Backspace"), Key::Backspace);
    EXPECT_EQ(KeyFromName("f1"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
    EXPECT_EQ(KeyFromName("1"), std::nullopt);
}

}  // namespace
