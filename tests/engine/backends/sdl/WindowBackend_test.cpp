// The window mode, under SDL's dummy video driver: the canvas letter-boxed into the
// window, mouse and touch as pointer input, focus and background as notifications.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BackendFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

class Watcher : public ComponentOf<Watcher> {
public:
    std::vector<std::string>* seen = nullptr;
    void OnApplicationFocus(bool f) override { seen->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen->push_back(p ? "pause" : "resume"); }
};

class WindowBackendTest : public testing_support::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        backend.reset();
        // Wider than the portrait canvas: bars left and right.
        backend = Open(sdl::BackendConfig::Mode::Window, 600, 600);
        Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x00ff00));
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* w = SceneObject::Create("Watcher")->AddComponent<Watcher>();
        w->seen = &seen;
    }
    static void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        SDL_PushEvent(&e);
    }
    static void PushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    std::vector<std::string> seen;
};

TEST_F(WindowBackendTest, TheCanvasIsLetterBoxedIntoTheWindow) {
    ASSERT_EQ(backend->Mode(), sdl::BackendConfig::Mode::Window);
    ASSERT_EQ(backend->Width(), 600);
    EXPECT_EQ(Screen::Width(), 600);
    auto f = Frame();
    ASSERT_NE(f, nullptr);
    // 600 pixels high hold 1920 units: the canvas is 337.5 pixels wide, centred.
    EXPECT_EQ(f->GetPixel(300, 300), Color::Hex(0x00ff00));
    EXPECT_EQ(f->GetPixel(140, 300), Color::Hex(0x00ff00));
    // The bars continue the plain background that covers the canvas...
    EXPECT_EQ(f->GetPixel(120, 300), Color::Hex(0x00ff00));
    EXPECT_EQ(f->GetPixel(480, 300), Color::Hex(0x00ff00));
    EXPECT_EQ(backend->PixelToCanvas({300, 300}), (Vec2{0, 0}));
    EXPECT_EQ(backend->PixelToCanvas({131.25f, 0}), (Vec2{-540, 960}));
    // ...the last one drawn, not one smaller than the canvas; without any they are black.
    SceneObject* back = canvas->FindChild("Back");
    ASSERT_NE(back, nullptr);
    Rect("Cover", {0, 0}, {1080, 1920}, Color::Hex(0x102030));
    Rect("Small", {0, 0}, {1000, 1920}, Color::Hex(0xff0000));
    f = Frame();
    EXPECT_EQ(f->GetPixel(120, 300), Color::Hex(0x102030));
    canvas->FindChild("Cover")->SetActive(false);
    back->SetActive(false);
    f = Frame();
    EXPECT_EQ(f->GetPixel(120, 300), Color::Black());
    EXPECT_EQ(f->GetPixel(300, 300), Color::Hex(0xff0000));
}

TEST_F(WindowBackendTest, MouseButtonsArePointerInputInCanvasUnits) {
    int clicks = 0;
    SceneObject* b = Rect("Button", {-270, 480}, {200, 200}, Color::White())->Owner();
    b->AddComponent<Button>()->SetOnClick([&] { ++clicks; });
    // (-270, 480) in canvas units is pixel (215.6, 150) in this window.
    Push(SDL_MOUSEBUTTONDOWN, 216, 150);
    Push(SDL_MOUSEBUTTONUP, 216, 150);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(clicks, 1);
    Push(SDL_MOUSEBUTTONDOWN, 216, 150);
    Push(SDL_MOUSEBUTTONUP, 400, 500);  // released elsewhere
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(clicks, 1);
}

// A finger left on the glass (a thumb at the edge, or one whose lift never arrived) must
// not keep every later tap from working: the newest finger is the pointer.
TEST_F(WindowBackendTest, TheNewestFingerIsThePointerAndAnEarlierOneIsLetGo) {
    int clicks = 0;
    SceneObject* b = Rect("Button", {-270, 480}, {200, 200}, Color::White())->Owner();
    b->AddComponent<Button>()->SetOnClick([&] { ++clicks; });
    // Pixel (216, 150) of the 600 x 600 window is on the button; (480, 500) is not.
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 600;
        e.tfinger.y = y / 600;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 1, 480, 500);  // rests, and is never lifted
    finger(SDL_FINGERDOWN, 2, 216, 150);
    finger(SDL_FINGERUP, 2, 216, 150);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(clicks, 1) << "a tap beside a resting finger";

    // A press given up to a newer finger clicks nothing when its finger lifts.
    finger(SDL_FINGERDOWN, 3, 216, 150);
    finger(SDL_FINGERDOWN, 4, 480, 500);
    finger(SDL_FINGERUP, 3, 216, 150);
    finger(SDL_FINGERUP, 4, 480, 500);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(clicks, 1);
    finger(SDL_FINGERDOWN, 5, 216, 150);
    finger(SDL_FINGERUP, 5, 216, 150);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowBackendTest, AMouseDragAndTheWheelScrollWhatIsUnderThePointer) {
    SceneObject* view = Rect("View", {0, 0}, {1080, 1000}, Color::White())->Owner();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = SceneObject::Create("Content", view);
    scroll->content->SetSize({1080, 4000});
    int clicks = 0;
    view->AddComponent<Button>()->SetOnClick([&] { ++clicks; });

    // Pressed at the centre, moved 50 pixels up with the button held (160 canvas units), let go.
    Push(SDL_MOUSEBUTTONDOWN, 300, 300);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 250;
    move.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&move);
    Push(SDL_MOUSEBUTTONUP, 300, 250);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_FLOAT_EQ(scroll->Offset(), 160);
    EXPECT_EQ(clicks, 0) << "a drag is no click";

    // A move without a button held is no drag; the wheel scrolls where the pointer is.
    move.motion.state = 0;
    move.motion.y = 100;
    SDL_PushEvent(&move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1;  // towards the player: further down the list
    wheel.wheel.mouseX = 300;
    wheel.wheel.mouseY = 300;
    SDL_PushEvent(&wheel);
    wheel.wheel.mouseY = 10;  // above the view: nothing to scroll
    SDL_PushEvent(&wheel);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_FLOAT_EQ(scroll->Offset(), 160 + scroll->wheelStep);
}

TEST_F(WindowBackendTest, FocusAndBackgroundBecomeNotificationsOncePerChange) {
    Frame();  // the watcher starts
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&bg);
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&bg);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "blur", "resume",
                                              "focus"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(backend->PollEvents());
}

TEST_F(WindowBackendTest, AMinimisedWindowHoldsItsSoundsUntilRestored) {
    Frame();
    auto* music = SceneObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = "BGMusic";
    music->loop = true;
    music->Play();
    const bool sound = music->IsPlaying();  // false where no audio device opened
    // Music streams from its file rather than being decoded whole into a sound.
    if (sound) { EXPECT_EQ(Mix_PlayingMusic(), 1); }
    seen.clear();
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "blur"}));
    EXPECT_EQ(music->IsPlaying(), sound);  // held, not stopped
    if (sound) { EXPECT_EQ(Mix_PausedMusic(), 1); }
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
    if (sound) { EXPECT_EQ(Mix_PausedMusic(), 0); }
    EXPECT_EQ(music->IsPlaying(), sound);
}

TEST_F(WindowBackendTest, ScreenshotsAndSoundsWorkWithoutASoundCard) {
    Frame();
    EXPECT_TRUE(backend->SaveScreenshot(DataDir() + "/window.png"));
    Audio::ClearHistory();
    auto* s = SceneObject::Create("Music")->AddComponent<AudioSource>();
    s->clip = "NoSuchClip";
    s->Play();  // no sound file: nothing plays, and nothing breaks
    EXPECT_FALSE(s->IsPlaying());
    s->Stop();
    EXPECT_EQ(Audio::History().size(), 2u);
    // SDL's dummy audio driver mixes without a sound card.
    auto* click = SceneObject::Create("Click")->AddComponent<AudioSource>();
    click->clip = "Click";
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    click->Play();  // from the start again, on one channel
    click->Stop();
    EXPECT_FALSE(click->IsPlaying());
}

TEST_F(WindowBackendTest, AWaitForEventsEndsWithTheFirstOneAndItsTimePassesBetweenFrames) {
    backend->PollEvents();  // those of the window's opening
    Frame();
    const int frame = Time::FrameCount();
    // Events of the opening that arrive late (a loaded machine) would end the wait early.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const double before = Time::RealTimeSinceStartup();
    // A close of the window, while the loop waits with nothing due.
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    });
    backend->WaitForEvents(Redraw::kNever);
    closer.join();
    EXPECT_EQ(Time::FrameCount(), frame);
    EXPECT_GE(Time::RealTimeSinceStartup() - before, 0.05);
    EXPECT_GE(Time::Now() - before, 0.05);
    EXPECT_FALSE(backend->PollEvents());

    // With a deadline and no event, it ends at the deadline; a wait shorter than a frame is
    // left to the frame's own pacing.
    const double start = Time::RealTimeSinceStartup();
    backend->WaitForEvents(0.004);
    EXPECT_EQ(Time::RealTimeSinceStartup(), start);
    backend->WaitForEvents(0.05);
    EXPECT_GE(Time::RealTimeSinceStartup() - start, 0.045);  // SDL counts whole milliseconds
}

TEST_F(WindowBackendTest, WindowEventsDrawTheNextFrame) {
    backend->PollEvents();
    Frame();
    ASSERT_FALSE(backend->DrawChangedFrame());
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        PushWindow(event);
        backend->PollEvents();
        EXPECT_TRUE(backend->DrawChangedFrame()) << int(event);
        EXPECT_FALSE(backend->DrawChangedFrame()) << int(event);
    }
}

}  // namespace

// Without a GPU the window's framebuffer is written only where a frame changed: what it
// shows is still every frame whole.
TEST_F(WindowBackendTest, TheWindowShowsEachFrameWholeThoughOnlyWhatChangedIsDrawn) {
    Image* square = Rect("Square", {0, 0}, {200, 200}, Color::Hex(0xff0000));
    Rect("Veil", {100, 0}, {300, 300}, Color::Hex(0x0000ff, 0.5f));
    // What the window shows after a frame drawn in part, against the same frame drawn whole
    // (an uncovered window is drawn whole).
    const auto differ = [&] {
        auto part = backend->ReadFrame();
        PushWindow(SDL_WINDOWEVENT_EXPOSED);
        EXPECT_TRUE(backend->PollEvents());
        backend->DrawChangedFrame();
        auto whole = backend->ReadFrame();
        int n = 0;
        for (int y = 0; y < whole->Height(); ++y) {
            for (int x = 0; x < whole->Width(); ++x) {
                const Color a = part->GetPixel(x, y), b = whole->GetPixel(x, y);
                n += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        }
        return n;
    };
    backend->DrawChangedFrame();
    EXPECT_EQ(differ(), 0);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        square->Owner()->SetLocalPosition({i * 37.3f, i * -21.7f, 0});
        Scene::Tick(1.0 / 60);
        EXPECT_TRUE(backend->DrawChangedFrame());
        EXPECT_EQ(differ(), 0);
    }
    Scene::Tick(1.0 / 60);
    EXPECT_FALSE(backend->DrawChangedFrame()) << "nothing moved: nothing shown";
}

TEST_F(WindowBackendTest, KeysReachTheEnginesInput) {
    std::vector<std::string> pressed;
    auto button = [&](const char* name, Vec2 at) {
        auto* b = Rect(name, at, {200, 200}, Color::White())->Owner()->AddComponent<Button>();
        b->SetOnClick([&pressed, name] { pressed.push_back(name); });
        return b;
    };
    button("Left", {-300, 0});
    button("Right", {300, 0});
    button("Hint", {0, -600})->shortcut = Key::H;
    button("Close", {0, 600})->cancel = true;
    auto key = [](SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    key(SDLK_h);
    key(SDLK_h, KMOD_LCTRL);  // the platform's, not the game's
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);               // a phone's Back is Escape
    key(SDLK_LEFT);                  // shows the ring
    key(SDLK_RETURN, KMOD_NONE, 1);  // a held Enter presses once, when it goes down
    key(SDLK_RIGHT, KMOD_NONE, 1);   // a held arrow goes on moving
    key(SDLK_KP_ENTER);
    key(SDLK_SPACE);
    key(SDLK_F1);  // no key of the engine's
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Hint", "Close", "Close", "Right", "Right"}));
}
