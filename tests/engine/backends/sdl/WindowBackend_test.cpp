// The window mode, under SDL's dummy video driver: the canvas letter-boxed into the
// window, mouse and touch as pointer input, focus and background as notifications.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BackendFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/SceneRenderer.h"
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

// The window's fixtures share what a frame drawn in part is checked against.
class WindowFixture : public testing_support::BackendFixture {
protected:
    // What the window shows after a frame drawn in part, against the same frame drawn whole
    // (an uncovered window is drawn whole): the number of pixels that differ.
    int PartDiffersFromWhole() {
        auto part = backend->ReadFrame();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&e);
        EXPECT_TRUE(backend->PollEvents());
        backend->DrawChangedFrame();
        auto whole = backend->ReadFrame();
        if (!part || !whole) {
            ADD_FAILURE() << "no frame to read";
            return -1;
        }
        int n = 0;
        for (int y = 0; y < whole->Height(); ++y) {
            for (int x = 0; x < whole->Width(); ++x) {
                const Color a = part->GetPixel(x, y), b = whole->GetPixel(x, y);
                n += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        }
        return n;
    }
    // A square moved frame after frame over a veil and, beneath both, a frosted snapshot of
    // the screen: each frame drawn in part is the frame drawn whole.
    void ExpectEachFrameWhole() {
        auto* glass = SceneObject::Create("Glass", canvas)->AddComponent<RawImage>();
        glass->Owner()->SetSize({1080, 1920});
        Image* square = Rect("Square", {0, 0}, {200, 200}, Color::Hex(0xff0000));
        Rect("Veil", {100, 0}, {300, 300}, Color::Hex(0x0000ff, 0.5f));
        backend->DrawChangedFrame();
        glass->texture = Camera::RenderToTexture(static_cast<int>(Screen::Width() * 0.03125f),
                                                 static_cast<int>(Screen::Height() * 0.03125f));
        ASSERT_NE(glass->texture, nullptr);
        Scene::Tick(1.0 / 60);
        backend->DrawChangedFrame();
        EXPECT_EQ(PartDiffersFromWhole(), 0);
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE(i);
            square->Owner()->SetLocalPosition({i * 37.3f, i * -21.7f, 0});
            Scene::Tick(1.0 / 60);
            EXPECT_TRUE(backend->DrawChangedFrame());
            EXPECT_EQ(PartDiffersFromWhole(), 0);
        }
        Scene::Tick(1.0 / 60);
        EXPECT_FALSE(backend->DrawChangedFrame()) << "nothing moved: nothing shown";
    }
};

class WindowBackendTest : public WindowFixture {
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
    ExpectEachFrameWhole();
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

namespace {

// The window drawn by OpenGL (asked for by name, so kept even where it is rasterised in
// software) on the X server the window_gpu_x11 test runs the suite on; skipped without one.
class WindowOnGpuTest : public WindowFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        const char* display = std::getenv("UNLIT_TEST_DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "needs an X server: the window_gpu_x11 test gives one";
        backend.reset();
        setenv("DISPLAY", display, 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
        OpenWindow(540, 960);
    }
    void TearDown() override {
        unsetenv("SDL_RENDER_DRIVER");
        BackendFixture::TearDown();
    }
    void OpenWindow(int w, int h) {
        Scene::Clear();
        backend.reset();
        backend = Open(sdl::BackendConfig::Mode::Window, w, h);
        ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr) << "the window is not drawn with OpenGL";
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
    }
};

}  // namespace

TEST_F(WindowOnGpuTest, TheWindowShowsEachFrameWholeThoughOnlyWhatChangedIsDrawn) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x00ff00));
    ExpectEachFrameWhole();
}

// The frosted backdrop is drawn on the GPU and stays there: opening a blurred screen reads
// nothing back, on a window of the phone's shape and on a tall one shrunk to the screen.
TEST_F(WindowOnGpuTest, ABlurredScreenOpensWithoutReadingPixelsBack) {
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1170, 2532}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        OpenWindow(w, h);
        Rect("Left", {-270, 0}, {540, 1920}, Color::Hex(0xff0000));
        Rect("Right", {270, 0}, {540, 1920}, Color::Hex(0x0000ff));
        Rect("Top", {0, 900}, {1080, 120}, Color::Hex(0x00ff00));
        backend->DrawFrame();
        const uint64_t reads = sdl::SceneRenderer::PixelReads();
        const int sw = static_cast<int>(Screen::Width() * 0.03125f),
                  sh = static_cast<int>(Screen::Height() * 0.03125f);
        auto snapshot = Camera::RenderToTexture(sw, sh);
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->GetWrap(), Texture::Wrap::Clamp);
        EXPECT_EQ(snapshot->GetFilter(), Texture::Filter::Linear);
        // The blurred screen: the snapshot over the canvas, a shade and a panel fading in.
        SceneObject* glass = SceneObject::Create("Glass", canvas);
        glass->SetSize({1080, 1920});
        glass->AddComponent<Image>()->sprite =
            Sprite::Create(snapshot, {0, 0, static_cast<float>(sw), static_cast<float>(sh)}, {0, 0});
        Rect("Shade", {0, 0}, {1080, 1920}, Color{0, 0, 0, 0.2f});
        Image* panel = Rect("Panel", {0, 0}, {600, 400}, Color{1, 1, 1, 0});
        for (int i = 1; i <= 10; ++i) {
            panel->color.a = i / 10.f;
            Scene::Tick(1.0 / 60);
            backend->DrawChangedFrame();
        }
        EXPECT_EQ(sdl::SceneRenderer::PixelReads(), reads) << "pixels read back while the screen opened";

        // It shows the screen beneath, blurred, edge to edge over the canvas.
        auto f = backend->ReadFrame();
        ASSERT_NE(f, nullptr);
        const auto view = sdl::SceneRenderer::ViewFor(f->Width(), f->Height());
        const auto at = [&](float x, float y) {
            const SDL_FPoint p = view.ToPixels(x, y);
            return f->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_GT(at(-400, 0).r, 0.6f);
        EXPECT_LT(at(-400, 0).b, 0.1f);
        EXPECT_GT(at(400, 0).b, 0.6f);
        EXPECT_LT(at(400, 0).r, 0.1f);
        EXPECT_GT(at(-400, 940).g, 0.4f) << "the canvas's top row";
        EXPECT_GT(at(-400, -940).r, 0.6f) << "the canvas's bottom row";

        // Its pixels come back only when asked for, once, as the software renderer makes them.
        const uint64_t before = sdl::SceneRenderer::PixelReads();
        EXPECT_EQ(snapshot->GetPixel(0, sh / 2), Color::Hex(0xff0000));
        EXPECT_EQ(snapshot->GetPixel(sw - 1, sh / 2), Color::Hex(0x0000ff));
        EXPECT_EQ(snapshot->GetPixel(sw / 4, 0), Color::Hex(0x00ff00));
        EXPECT_EQ(snapshot->GetPixel(sw / 4, sh - 1), Color::Hex(0xff0000));
        EXPECT_EQ(sdl::SceneRenderer::PixelReads(), before + 1);
        Scene::Clear();
    }
}
