// The scene tree and the frame loop: when components wake and start, what a frame's walk
// does when the tree changes under it, copies of a template, paths, refused moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using engine::Scene;
using engine::SceneObject;

namespace {

// Every hook a recorder sees, as "tag hook", in the order they ran.
std::vector<std::string> g_journal;

// Records the hooks that scene objects run and compares their exact order while the tree is built,
// changed, copied and unloaded. Each Recorder adds its tag and hook name to g_journal and then
// runs an optional callback, through which a test changes the tree in the middle of a frame. Taken
// returns the journal and empties it, so each check covers what happened since the one before.
// Tests also call it just to drop the lines of their own setup.
class Recorder : public engine::ComponentOf<Recorder> {
public:
    explicit Recorder(std::string name) : tag(std::move(name)) {}
    std::string tag;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate;

    void Awake() override { Note("awake", onAwake); }
    void Start() override { Note("start", onStart); }
    void Update() override { Note("update", onUpdate); }

private:
    // The line is written before the callback runs, so whatever the callback adds to the journal
    // follows the hook that caused it. The callback receives the recorder it runs on, which
    // matters for copies: a copied callback then works on the copy, not on the template.
    void Note(const char* hook, const std::function<void(Recorder&)>& then) {
        g_journal.push_back(tag + " " + hook);
        if (then) then(*this);
    }
};

// On an active object outside a load, Awake runs inside this call. An onAwake set on the returned
// pointer then comes too late for this recorder and is seen only by copies made of it.
Recorder* Record(SceneObject* o, std::string tag) { return o->AddComponent<Recorder>(std::move(tag)); }

class SceneTreeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is a global and would otherwise carry lines over from the test before.
        g_journal.clear();
    }
    // The journal since the last call.
    static std::vector<std::string> Taken() {
        std::vector<std::string> out;
        // Swapping with an empty vector hands over the lines and clears the journal in one step.
        out.swap(g_journal);
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(SceneTreeTest, AwakeAtOnceOrOnActivationStartBeforeTheFirstUpdateInTreeOrder) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    Record(a, "a");
    Record(b, "b");
    Record(hidden, "hidden");
    EXPECT_EQ(Taken(), (Lines{"a awake", "b awake"}));  // the hidden one waits

    Frames(1);
    // Both starts come before the first update, and a parent comes before its child in each of the
    // two passes.
    EXPECT_EQ(Taken(), (Lines{"a start", "b start", "a update", "b update"}));
    Frames(1);
    EXPECT_EQ(Taken(), (Lines{"a update", "b update"}));

    hidden->SetActive(true);
    EXPECT_EQ(Taken(), (Lines{"hidden awake"}));
    Frames(1);  // every start of a frame comes before its updates
    EXPECT_EQ(Taken(), (Lines{"hidden start", "a update", "b update", "hidden update"}));
    // Hiding and showing again must not repeat Awake or Start; the check below finds updates only.
    hidden->SetActive(false);
    hidden->SetActive(true);
    Frames(1);
    EXPECT_EQ(Taken(), (Lines{"a update", "b update", "hidden update"}));  // each hook once
}

TEST_F(SceneTreeTest, DuringALoadEveryAwakeWaitsForTheWholeScene) {
    Scene::BeginLoad();
    SceneObject* a = SceneObject::Create("A");
    // Setting onAwake after Record works here because the load holds Awake back until EndLoad.
    Record(a, "a")->onAwake = [](Recorder&) {
        // The scene is complete by now: a later object can be found.
        g_journal.push_back(SceneObject::Find("B") ? "B found" : "B missing");
    };
    Record(SceneObject::Create("B"), "b");
    EXPECT_EQ(Taken(), Lines{});
    Scene::EndLoad();
    EXPECT_EQ(Taken(), (Lines{"a awake", "B found", "b awake"}));
}

TEST_F(SceneTreeTest, WhatAFrameAddsStartsInTheNextFrame) {
    SceneObject* a = SceneObject::Create("A");
    Record(a, "a")->onUpdate = [](Recorder& self) {
        // The child count keeps this to one addition; without it each frame would add another
        // Late.
        if (self.Owner()->ChildCount() == 0) Record(SceneObject::Create("Late", self.Owner()), "late");
    };
    Taken();
    Frames(1);
    // Late wakes at once, in the middle of the update pass, but gets neither its start nor an
    // update in this frame.
    EXPECT_EQ(Taken(), (Lines{"a start", "a update", "late awake"}));
    Frames(1);
    // The start pass comes first, so Late starts before A updates, though it is below A in the
    // tree.
    EXPECT_EQ(Taken(), (Lines{"late start", "a update", "late update"}));
}

TEST_F(SceneTreeTest, DestroyedDuringAWalkIsSkippedAtOnceAndFreedAtTheEndOfTheFrame) {
    SceneObject* first = SceneObject::Create("First");
    SceneObject* second = SceneObject::Create("Second");
    SceneObject* child = SceneObject::Create("Child", second);
    Record(first, "first");
    Record(second, "second");
    Record(child, "child");
    // Gets the starts out of the way, so that the journal checked below holds nothing but updates
    // and the callback's own line.
    Frames(1);
    Taken();

    bool destroyed = false;  // `second` is freed at the end of the frame
    first->GetComponent<Recorder>()->onUpdate = [second, &destroyed](Recorder&) {
        // The callback runs again in the next frame, when second is a dangling pointer, so it must
        // not reach Destroy a second time.
        if (destroyed) return;
        destroyed = true;
        SceneObject::Destroy(second);
        SceneObject::Destroy(second);  // twice: once is what counts
        // Destroying an object hides what is below it at once: Child can no longer be found,
        // although the memory is freed only later.
        g_journal.push_back(SceneObject::Find("Child") ? "child findable" : "child gone");
    };
    Frames(1);
    // Neither second nor child updates, although both were due later in this same walk.
    EXPECT_EQ(Taken(), (Lines{"first update", "child gone"}));
    ASSERT_EQ(Scene::Roots().size(), 1u);
    EXPECT_EQ(Scene::Roots()[0].get(), first);
    Frames(1);
    EXPECT_EQ(Taken(), Lines{"first update"});
}

TEST_F(SceneTreeTest, ReparentedDuringAWalkIsUpdatedOnceAndKeepsItsWorldPosition) {
    SceneObject* left = SceneObject::Create("Left");
    SceneObject* right = SceneObject::Create("Right");
    right->SetLocalPosition({100, 0, 0});
    SceneObject* mover = SceneObject::Create("Mover", left);
    mover->SetLocalPosition({10, 20, 0});
    Record(left, "left")->onUpdate = [mover, right](Recorder&) {
        // Moves the object while the walk is under way, from a branch being visited to one that
        // comes later. A walk that simply followed the tree could then meet it twice or not at
        // all.
        if (mover->Parent() != right) mover->SetParent(right);
    };
    Record(mover, "mover");
    Record(right, "right");
    Taken();
    Frames(1);
    // Mover keeps the turn it had when the frame began, between left and right, and gets no second
    // one under its new parent.
    EXPECT_EQ(Taken(), (Lines{"left start", "mover start", "right start", "left update", "mover update",
                              "right update"}));
    EXPECT_EQ(mover->Parent(), right);
    EXPECT_EQ(left->ChildCount(), 0u);
    EXPECT_EQ(mover->Position().x, 10);
    // World x stays 10 and the new parent stands at 100, so the local x becomes 10 - 100 = -90.
    EXPECT_EQ(mover->LocalPosition().x, -90);
    EXPECT_EQ(mover->Path(), "Right/Mover");
    Frames(1);
    // From the next frame on, the order follows the new tree: mover now comes after right.
    EXPECT_EQ(Taken(), (Lines{"left update", "right update", "mover update"}));
}

TEST_F(SceneTreeTest, SetParentUnderItselfOrItsDescendantIsRefusedWithAReason) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* mid = SceneObject::Create("Mid", root);
    SceneObject* leaf = SceneObject::Create("Leaf", mid);
    struct Case {
        SceneObject* parent;
        const char* line;
    };
    const Case cases[] = {
        {leaf, "SetParent refused: Root/Mid cannot go under Root/Mid/Leaf, which lies below it"},
        {mid, "SetParent refused: Root/Mid cannot go under Root/Mid, itself"},
    };
    for (const Case& c : cases) {
        // Each case looks for its own line, so the refusal logged by the one before has to go
        // first.
        log.Clear();
        mid->SetParent(c.parent);
        EXPECT_EQ(mid->Parent(), root);
        EXPECT_EQ(leaf->Path(), "Root/Mid/Leaf");
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
    // The last check wants no refusal at all, and the loop has just logged some.
    log.Clear();
    leaf->SetParent(root);  // upwards is fine
    EXPECT_EQ(leaf->Path(), "Root/Leaf");
    EXPECT_FALSE(log.Contains("refused"));
}

TEST_F(SceneTreeTest, InstantiateCopiesTheTreeAndAwakesItOnceItIsWhole) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->SetLocalPosition({0, 50, 0});
    SceneObject* original = SceneObject::Create("Item", holder);
    original->SetLocalPosition({5, 0, 0});
    SceneObject* glow = SceneObject::Create("Glow", original);
    glow->SetActive(false);
    // The template has already woken without this callback, so the line it writes can come only
    // from the copy. Finding Glow there shows that the children were copied before Awake ran.
    Record(original, "item")->onAwake = [](Recorder& self) {
        g_journal.push_back(self.Owner()->FindChild("Glow") ? "glow there" : "no glow");
    };
    Record(glow, "glow");
    Taken();

    SceneObject* board = SceneObject::Create("Board");
    SceneObject* copy = SceneObject::Instantiate(*original, board);
    EXPECT_EQ(Taken(), (Lines{"item awake", "glow there"}));  // the inactive part waits
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Parent(), board);
    EXPECT_EQ(copy->Position().x, 5);
    // The template's world position is (5, 50): its own 5 plus the holder's 50. The copy keeps
    // that under Board; taking over the local position would have given y = 0.
    EXPECT_EQ(copy->Position().y, 50);
    ASSERT_EQ(copy->ChildCount(), 1u);
    EXPECT_FALSE(copy->Child(0)->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Recorder>()->tag, "item");
    // The tag is copied with the component, but the owner must be the new object and not the
    // template.
    EXPECT_EQ(copy->GetComponent<Recorder>()->Owner(), copy);
    EXPECT_EQ(original->ChildCount(), 1u);  // the template is untouched

    SceneObject::Destroy(glow);  // a destroyed part is not copied
    // No frame has passed since Destroy, so Glow may still be in memory; it is left out of the
    // copy all the same.
    EXPECT_EQ(SceneObject::Instantiate(*original)->ChildCount(), 0u);
}

TEST_F(SceneTreeTest, FindChildFollowsAPathOfNamesHiddenOrNot) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    SceneObject* button = SceneObject::Create("Button", panel);
    SceneObject* twin = SceneObject::Create("Button", panel);
    panel->SetActive(false);
    struct Case {
        const char* path;
        SceneObject* found;
    };
    // The search starts at the children of canvas and goes down one level per name. An empty path
    // gives canvas itself, and a name that is missing at any level gives null.
    const Case cases[] = {
        {"Panel/Button", button},  // the first of two with one name
        {"Panel", panel},         {"", canvas}, {"Panel/Nothing", nullptr}, {"Nothing/Button", nullptr},
        {"Button", nullptr},  // children only, not deeper
    };
    for (const Case& c : cases) EXPECT_EQ(canvas->FindChild(c.path), c.found) << c.path;
    // Panel is inactive, which hides the buttons below it from Find, though FindChild has just
    // reached them.
    EXPECT_EQ(SceneObject::Find("Button"), nullptr);  // Find sees only what is active
    SceneObject::Destroy(button);
    // The destroyed button is passed over at once, without a frame in between, so the second of
    // the same name is now the first match.
    EXPECT_EQ(canvas->FindChild("Panel/Button"), twin);
}

TEST_F(SceneTreeTest, AnUnloadKeepsOnlyTheRootsMarkedToSurviveIt) {
    SceneObject* manager = SceneObject::Create("GameManager");
    manager->DontDestroyOnLoad();
    SceneObject::Create("Service", manager);
    SceneObject::Create("Canvas");
    // The child is marked but its root, Board, is not, so the unload takes both.
    SceneObject* marked = SceneObject::Create("MarkedChild", SceneObject::Create("Board"));
    marked->DontDestroyOnLoad();  // the mark belongs to roots: a child goes with its root
    Scene::UnloadScene();
    ASSERT_EQ(Scene::Roots().size(), 1u);
    EXPECT_EQ(Scene::Roots()[0].get(), manager);
    // Service was never marked; it stays because it hangs below a root that was.
    EXPECT_NE(manager->FindChild("Service"), nullptr);
    EXPECT_EQ(SceneObject::Find("Canvas"), nullptr);
    EXPECT_EQ(SceneObject::Find("MarkedChild"), nullptr);
}

}  // namespace
