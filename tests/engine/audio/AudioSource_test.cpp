// Sound sources on the silent device: what was played and stopped is recorded, and a
// source plays for its clip's length.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// Checks the bookkeeping Audio shares between sources: Play and Stop go into a history stamped
// with the frame number, and IsPlaying depends on the time since the last Play and on the clip's
// length. Since this state is static, set-up drops the device, the length source and the history
// once the engine fixture is ready. The tests then build objects, advance the clock with Frames
// where time matters, and read the outcome from IsPlaying, ClipLength or the history.
class AudioTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::SetDevice(nullptr);
        Audio::SetClipLengthSource(nullptr);
        Audio::ClearHistory();
    }
    void TearDown() override {
        // A test may have installed a lambda that captures its own local vector by reference, so
        // it must not stay installed once the test body has returned.
        Audio::SetClipLengthSource(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(AudioTest, PlayAndStopAreRecordedWithTheirFrame) {
    SceneObject* sounds = SceneObject::Create("Sounds");
    auto* click = SceneObject::Create("Click", sounds)->AddComponent<AudioSource>();
    click->clip = "Click";
    Audio::SetClipLength("Click", 0.25f);
    Frames(1);
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    Frames(1, 0.1);
    click->Play();  // restarts: plays its full length from here
    // Now 0.2 s after the second Play but 0.3 s after the first: only a restart keeps the 0.25 s
    // clip playing here.
    Frames(2, 0.1);
    EXPECT_TRUE(click->IsPlaying());
    Frames(1, 0.1);
    EXPECT_FALSE(click->IsPlaying()) << "over after its length";
    // The clip has already run out, yet this Stop is still recorded as the third event.
    click->Stop();

    const auto& h = Audio::History();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].kind, Audio::Event::Kind::Play);
    EXPECT_EQ(h[0].clip, "Click");
    EXPECT_EQ(h[0].frame, 1);
    EXPECT_EQ(h[1].frame, 2);
    EXPECT_EQ(h[2].kind, Audio::Event::Kind::Stop);
}

TEST_F(AudioTest, AClipsLengthIsAskedOfItsSourceOnceWhenFirstWantedUnlessItWasSet) {
    std::vector<std::string> asked;
    Audio::SetClipLengthSource([&asked](const std::string& clip) {
        asked.push_back(clip);
        return clip == "Click" ? 0.25f : 0.f;
    });
    Audio::SetClipLength("Tip", 2);
    EXPECT_TRUE(asked.empty()) << "nothing is read before it is wanted";
    auto* click = SceneObject::Create("Click")->AddComponent<AudioSource>();
    click->clip = "Click";
    click->Play();
    // Repeated queries must not ask the source again; the list checked below holds "Click" once.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(click->IsPlaying());
    EXPECT_FLOAT_EQ(Audio::ClipLength("Click"), 0.25f);
    // An answer of 0 is remembered like any other, so the second query adds no further "Missing".
    EXPECT_EQ(Audio::ClipLength("Missing"), 0);
    EXPECT_EQ(Audio::ClipLength("Missing"), 0);
    EXPECT_FLOAT_EQ(Audio::ClipLength("Tip"), 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"Click", "Missing"}));
    // Another source (another backend) is asked afresh.
    Audio::SetClipLengthSource([&asked](const std::string& clip) {
        asked.push_back("again " + clip);
        return 1.f;
    });
    // The 0.25 learnt from the first source is dropped when the source is replaced; otherwise this
    // would not be 1.
    EXPECT_FLOAT_EQ(Audio::ClipLength("Click"), 1);
    EXPECT_EQ(asked.back(), "again Click");
}

TEST_F(AudioTest, LoopingAndUnknownLengthSourcesPlayUntilStopped) {
    SceneObject* o = SceneObject::Create("Music");
    auto* music = o->AddComponent<AudioSource>();
    music->clip = "BGMusic";
    music->loop = true;
    Audio::SetClipLength("BGMusic", 1);
    auto* tune = o->AddComponent<AudioSource>();
    tune->clip = "NoSuchClip";
    music->Play();
    tune->Play();
    // Ten seconds pass, ten times the length of the looping clip; the other clip has no length to
    // run out.
    Frames(100, 0.1);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(tune->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(tune->IsPlaying());
}

TEST_F(AudioTest, SourcesAreListedInHierarchyOrderOverActiveObjects) {
    SceneObject* root = SceneObject::Create("SoundController");
    root->AddComponent<AudioSource>()->clip = "BGMusic";
    SceneObject* a = SceneObject::Create("A", root);
    SceneObject::Create("A1", a)->AddComponent<AudioSource>()->clip = "Click";
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    hidden->AddComponent<AudioSource>()->clip = "Filp";
    hidden->SetActive(false);
    SceneObject::Create("B", root)->AddComponent<AudioSource>()->clip = "Tip";
    std::vector<std::string> clips;
    // The order is depth first, parent before child: the root's own source, then A1 below A, then
    // B. The inactive object's source is left out.
    for (auto* s : root->GetComponentsInChildren<AudioSource>()) clips.push_back(s->clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"BGMusic", "Click", "Tip"}));
}

TEST_F(AudioTest, ADestroyedSourceIsForgotten) {
    SceneObject* o = SceneObject::Create("S");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = "Click";
    s->Play();
    SceneObject::Destroy(o);
    Frames(1);  // freed at the end of the frame
    // From here on s points to a freed component and must not be used.
    SceneObject* o2 = SceneObject::Create("S2");
    auto* s2 = o2->AddComponent<AudioSource>();  // may reuse the freed memory
    s2->clip = "Click";
    EXPECT_FALSE(s2->IsPlaying());
}

}  // namespace
