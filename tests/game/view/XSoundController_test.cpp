// Sources found by clip name under the controller, played and stopped on the three events.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/XGame.h"
#include "game/XGameFacade.h"
#include "game/scene/SoundScene.h"
#include "game/view/XSoundController.h"

namespace {

// Notes which source was asked to play or stop; a play restarts, as a real device does.
class RecordingDevice final : public engine::IAudioDevice {
public:
    // Requests in the order they arrived, with the source each one was for. Tests compare the
    // whole list, so an extra or missing request fails them.
    std::vector<std::pair<std::string, const engine::AudioSource*>> calls;
    void Play(engine::AudioSource& s) override {
        calls.emplace_back("play", &s);
        playing.push_back(&s);
    }
    void Stop(engine::AudioSource& s) override {
        calls.emplace_back("stop", &s);
        // A source played twice is in the list twice; erasing by value removes both entries, so
        // one stop ends it.
        std::erase(playing, &s);
    }
    bool IsPlaying(const engine::AudioSource& s) const override {
        return std::find(playing.begin(), playing.end(), &s) != playing.end();
    }
    // Drops the source without adding to the calls, so a source that goes away leaves no stale
    // pointer in the playing list and no false stop in the record.
    void Forget(const engine::AudioSource& s) override { std::erase(playing, &s); }
    std::vector<const engine::AudioSource*> playing;
};

class XSoundControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        XGameFacade::ResetInstance();
        engine::Audio::SetDevice(&device);
    }
    void TearDown() override {
        // The scene goes first, while the device is still set, so its sources can still reach it.
        // The device is then detached because it is a member of the fixture and dies with it.
        engine::Scene::Clear();
        engine::Audio::SetDevice(nullptr);
        XGameFacade::ResetInstance();
        EngineFixture::TearDown();
    }
    engine::AudioSource* Source(engine::SceneObject* parent, const char* name, const char* clip) {
        auto* s = engine::SceneObject::Create(name, parent)->AddComponent<engine::AudioSource>();
        s->clip = clip;
        return s;
    }
    static void Send(const char* event, const char* clip) {
        XGame::Controller()->SendEvent(event, {engine::Value(std::string(clip))});
    }
    RecordingDevice device;
};

// Two sources share the clip "Click". The nested one wins although it lies deeper, because its
// group was created before the other source and so comes first in the hierarchy.
TEST_F(XSoundControllerTest, PlaysTheFirstSourceOfAClipInHierarchyOrder) {
    auto* root = engine::SceneObject::Create("Sounds");
    auto* controller = root->AddComponent<XSoundController>();
    auto* group = engine::SceneObject::Create("Group", root);
    auto* nested = Source(group, "Nested", "Click");
    auto* later = Source(root, "Later", "Click");
    auto* asleep = engine::SceneObject::Create("Asleep", root);
    Source(asleep, "Tip", "Tip");
    asleep->SetActive(false);
    // The controller collects its sources during this frame. "Tip" sits under an inactive object
    // at that moment and is left out for good.
    Frames(1);
    asleep->SetActive(true);  // too late: collected only at start

    EXPECT_EQ(controller->GetAudioSource("Click"), nested);
    EXPECT_EQ(controller->GetAudioSource("Tip"), nullptr);
    Send("PlayEffect", "Click");
    Send("PlayEffect", "Tip");
    Send("StopMusic", "Click");
    Send("PlayMusic", "GameOver");
    using Calls = std::vector<std::pair<std::string, const engine::AudioSource*>>;
    // Four events give two calls: no source was collected for "Tip", and none exists here for
    // "GameOver", so both requests end without reaching the device.
    EXPECT_EQ(device.calls, (Calls{{"play", nested}, {"stop", nested}}));
    EXPECT_FALSE(later->IsPlaying());
}

TEST_F(XSoundControllerTest, PlayStartsOverAndStopThenPlayStartsFromTheBeginning) {
    engine::SceneObject* root = scene::BuildSoundController();
    Frames(1);
    auto* controller = root->GetComponent<XSoundController>();
    engine::AudioSource* music = controller->GetAudioSource("BGMusic");
    engine::AudioSource* click = controller->GetAudioSource("Click");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(music->loop);

    Send("StopMusic", "BGMusic");  // not playing: nothing changes
    EXPECT_FALSE(music->IsPlaying());
    Send("PlayMusic", "BGMusic");
    Send("PlayEffect", "Click");
    Send("PlayEffect", "Click");
    Send("StopMusic", "BGMusic");
    Send("PlayMusic", "BGMusic");
    using Calls = std::vector<std::pair<std::string, const engine::AudioSource*>>;
    // The first stop does reach the device although nothing was playing; only the state stays as
    // it was. The two clicks give two plays with no stop between them, since a play restarts the
    // source by itself.
    EXPECT_EQ(device.calls, (Calls{{"stop", music},
                                   {"play", music},
                                   {"play", click},
                                   {"play", click},
                                   {"stop", music},
                                   {"play", music}}));
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(XSoundControllerTest, TheGameSoundsAllHaveASource) {
    engine::SceneObject* root = scene::BuildSoundController();
    Frames(1);
    auto* controller = root->GetComponent<XSoundController>();
    // Clips are found by exact name, so these strings, "Filp" included, must match the ones the
    // sound scene gives its sources.
    for (const char* clip : {"BGMusic", "GameOver", "Click", "Filp", "Tip"}) {
        EXPECT_NE(controller->GetAudioSource(clip), nullptr) << clip;
    }
}

TEST_F(XSoundControllerTest, ARequestWithoutAClipNameDoesNothing) {
    scene::BuildSoundController();
    Frames(1);
    // Two ways to name no source: an event without arguments, which must not be read as if it had
    // one, and a clip name that no source carries.
    XGame::Controller()->SendEvent("PlayMusic", {});
    XGame::Controller()->SendEvent("PlayEffect", {engine::Value(std::string("Nope"))});
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace
