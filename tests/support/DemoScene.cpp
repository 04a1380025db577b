/*
 * Builds one screen that exercises the engine's parts together: text in several fonts, pictures
 * computed pixel by pixel, a playable 3 x 3 light board, buttons, sound, looping clips, a path
 * flight with particles and a snapshot of the scene. BuildDemoScene creates all objects between
 * BeginLoad and EndLoad and wires them by pointer, by callback and by name. After that the small
 * components run on their own: taps enter through the buttons, while the star, the snapshot and
 * the cell turns are routines resumed frame by frame. The board's lit array is the state that its
 * pictures and its counter follow.
 */
#include "DemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// ---- Pictures, drawn in code ----

float Smooth(float edge0, float edge1, float x) {
    // The clamp holds the result at 0 before edge0 and at 1 after edge1; the two edges must
    // differ, as their distance is the divisor. For edges 0.34 and 0.38, x = 0.36 gives t = 0.5
    // and a result of 0.5.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Distance from (x, y) to a rounded square of half-size h and corner radius r; negative inside.
float RoundedBox(float x, float y, float h, float r) {
    // Shifting by h - r moves the origin to the centre of the corner arc. With h = 0.94 and r =
    // 0.22, the point (0.94, 0) gives qx = 0.22 and qy = -0.72, so the result is 0.22 + 0 - 0.22 =
    // 0, right on the edge; the centre gives -0.94.
    const float qx = std::fabs(x) - h + r, qy = std::fabs(y) - h + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

std::shared_ptr<Sprite> Picture(int n, Color (*shade)(float x, float y)) {
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres and maps them to -1..1 with y pointing up, so row 0 is the
            // top. For n = 128 the first pixel is at about (-0.996, 0.996).
            t->SetPixel(x, y, shade((x + 0.5f) / n * 2 - 1, 1 - (y + 0.5f) / n * 2));
        }
    }
    t->Apply();
    return Sprite::Create(t, {0, 0, static_cast<float>(n), static_cast<float>(n)}, {0.5f, 0.5f});
}

// A lit cell: bright, with a full disc; an unlit one: dark, with a hollow ring.
Color LitCell(float x, float y) {
    const float box = RoundedBox(x, y, 0.94f, 0.22f);
    const float r = std::sqrt(x * x + y * y);
    const float disc = 1 - Smooth(0.34f, 0.38f, r);
    Color c = Color::Hex(0xf6c945);
    // The disc lightens the base colour, and red and green would pass 1 (0.965 + 0.1 for red),
    // hence the limit. Blue only reaches about 0.82.
    c.r = std::min(1.f, c.r + 0.1f * disc);
    c.g = std::min(1.f, c.g + 0.25f * disc);
    c.b = std::min(1.f, c.b + 0.55f * disc);
    // Alpha falls from 1 to 0 across a thin band around the edge, 0.5 on the edge itself, which
    // keeps the outline smooth.
    c.a = 1 - Smooth(-0.02f, 0.02f, box);
    return c;
}

Color UnlitCell(float x, float y) {
    const float box = RoundedBox(x, y, 0.94f, 0.22f);
    const float r = std::sqrt(x * x + y * y);
    // A rising step times a falling one: full strength from 0.31 to 0.36, nothing inside 0.28 or
    // outside 0.39.
    const float ring = Smooth(0.28f, 0.31f, r) * (1 - Smooth(0.36f, 0.39f, r));
    Color c = Color::Hex(0x2c3648);
    c.r += 0.18f * ring;
    c.g += 0.2f * ring;
    c.b += 0.25f * ring;
    c.a = 1 - Smooth(-0.02f, 0.02f, box);
    return c;
}

Color Star(float x, float y) {
    // A five-pointed star: the radius limit swings between inner and outer with the angle.
    const float a = std::atan2(x, y);
    // Folds the angle to its distance from the nearest of five tips, 72 degrees apart, in the
    // range -36 to 36 degrees. The angle is measured from straight up, so one tip points upward,
    // and the sign can be dropped because the star is symmetric.
    const float k = std::fmod(std::fabs(a) + 0.6283185f, 1.2566371f) - 0.6283185f;
    // At a tip k is 0 and the limit is 0.92; half-way between two tips it is 0.42. Squaring the
    // falloff makes the arms narrow quickly away from the tip.
    const float limit = 0.42f + 0.5f * (1 - std::fabs(k) / 0.6283185f) * (1 - std::fabs(k) / 0.6283185f);
    const float r = std::sqrt(x * x + y * y);
    Color c = Color::Hex(0xffe07a);
    c.a = 1 - Smooth(limit - 0.04f, limit, r);
    return c;
}

Color Ring(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    Color c = Color::Hex(0x8fd3ff);
    c.a = Smooth(0.62f, 0.68f, r) * (1 - Smooth(0.86f, 0.92f, r));
    return c;
}

std::shared_ptr<Texture> Gradient() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Dividing by n - 1 lets the last column and row reach the full value: red runs from 0
            // to 1, blue from 1 to 0, and green from 0.35 to 0.75.
            t->SetPixel(x, y, {x / (n - 1.f), 0.35f + 0.4f * y / (n - 1.f), 1 - x / (n - 1.f), 1});
        }
    }
    t->Apply();
    return t;
}

// ---- Helpers ----

SceneObject* Node(SceneObject* parent, const char* name, Vec2 pos, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->SetLocalPosition({pos.x, pos.y, 0});
    o->SetSize(size);
    return o;
}

Text* Label(SceneObject* parent, const char* name, std::string text, Vec2 pos, Vec2 size, int fontSize,
            Color color = Color::White(), std::shared_ptr<Font> font = nullptr) {
    auto* t = Node(parent, name, pos, size)->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->font = std::move(font);
    return t;
}

AudioSource* Sound(SceneObject* parent, const char* clip, bool loop = false) {
    // The object takes the clip's name, which is how BuildDemoScene finds "BGMusic" again at its
    // end.
    auto* s = SceneObject::Create(clip, parent)->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
}

// ---- Behaviour ----

// A 3 x 3 board: a click flips the cell and its neighbours, each turning edge-on about its
// vertical axis and taking its new picture half-way.
class DemoBoard : public ComponentOf<DemoBoard> {
public:
    // Indexed row * 3 + column with row 0 at the top, the same order as lit.
    std::array<SceneObject*, 9> cells{};
    // The logical state, changed at the moment of the click; the picture follows about 0.2 s
    // later, when the cell is edge-on.
    std::array<bool, 9> lit{};
    std::shared_ptr<Sprite> litSprite, unlitSprite;
    Text* counter = nullptr;
    AudioSource* flipSound = nullptr;

    void Click(int index) {
        if (flipSound) flipSound->Play();
        const int r = index / 3, c = index % 3;
        const int around[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : around) {
            const int rr = r + d[0], cc = c + d[1];
            // Neighbours outside the board are skipped, not wrapped round: a click on corner 0
            // flips only cells 0, 3 and 1.
            if (rr < 0 || rr > 2 || cc < 0 || cc > 2) continue;
            // Flipped before the routine starts, so the picture chosen half-way and the count
            // below both see the new state.
            lit[rr * 3 + cc] = !lit[rr * 3 + cc];
            StartRoutine(Flip(rr * 3 + cc));
        }
        ShowCount();
    }
    void ShowCount() {
        if (counter) counter->text = "Lit: " + std::to_string(std::count(lit.begin(), lit.end(), true));
    }

private:
    Routine Flip(int i) {
        SceneObject* cell = cells[i];
        constexpr float half = 0.2f;
        // First half: from 0 to 90 degrees in 0.2 s, so 45 degrees at t = 0.1. Time is added per
        // frame, which keeps the speed independent of the frame rate.
        for (float t = 0; t < half; t += Time::DeltaTime()) {
            cell->SetLocalEulerAngles({0, 90 * t / half, 0});
            co_await NextFrame();
        }
        // Jumps from one edge-on position to the other. Neither shows any face, so the swap goes
        // unseen, and coming from -90 back to 0 ends with the new picture facing the right way
        // round.
        cell->SetLocalEulerAngles({0, -90, 0});
        cell->GetComponent<Image>()->sprite = lit[i] ? litSprite : unlitSprite;
        for (float t = 0; t < half; t += Time::DeltaTime()) {
            cell->SetLocalEulerAngles({0, -90 * (1 - t / half), 0});
            co_await NextFrame();
        }
        // The loop ends before it has set an angle of exactly 0, so the rest position is set here.
        cell->SetLocalEulerAngles({});
    }
};

// Flies a star along a path, bursts at the end, and again every three seconds.
class DemoStar : public ComponentOf<DemoStar> {
public:
    void Start() override { StartRoutine(Fly()); }

private:
    Routine Fly() {
        // Read once, before the first flight moves the star; each round starts from this place and
        // not from the end of the path.
        const Vec3 home = Owner()->LocalPosition();
        for (;;) {
            Owner()->SetLocalPosition(home);
            PathTween::MoveAlongPath(Owner(), "demo-path", 1);
            // As long as the flight, so the burst goes off where the path ends. With the 2 s
            // below, a round takes 3 s.
            co_await WaitForSeconds(1);
            Owner()->GetComponent<ParticleEffect>()->Play();
            co_await WaitForSeconds(2);
        }
    }
};

class DemoTapCounter : public ComponentOf<DemoTapCounter> {
public:
    Text* label = nullptr;
    AudioSource* sound = nullptr;
    int taps = 0;
    void OnTap() {
        ++taps;
        if (label) label->text = "Taps: " + std::to_string(taps);
        if (sound) sound->Play();
    }
};

// Shows a small snapshot of the scene, taken in the second frame: the frosted look that
// magnifying it gives.
class DemoFrosted : public ComponentOf<DemoFrosted> {
public:
    void Start() override { StartRoutine(Snap()); }

private:
    Routine Snap() {
        co_await NextFrame();
        // A sixteenth of the screen each way; the lower limit of 1 keeps the size valid on a tiny
        // screen, where 10 / 16 would be 0. If no texture comes back, the image stays as it was.
        if (auto t = Camera::RenderToTexture(std::max(1, Screen::Width() / 16),
                                             std::max(1, Screen::Height() / 16))) {
            Owner()->GetComponent<RawImage>()->texture = t;
        }
    }
};

class DemoFrameLabel : public ComponentOf<DemoFrameLabel> {
public:
    void OnGUI() override {
        Gui::DrawLabel({8, 8, 400, 40}, "frame " + std::to_string(Time::FrameCount()), {1, 0, 0, 1}, 20);
    }
};

}  // namespace

void BuildDemoScene() {
    Scene::BeginLoad();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
    canvas->AddComponent<DemoFrameLabel>();

    Node(canvas, "Background", {0, 0}, {Canvas::kWidth, Canvas::kHeight})->AddComponent<Image>()->color =
        Color::Hex(0x1b2230);

    Label(canvas, "Title", "Unlit", {0, 810}, {900, 140}, 110)->bold = true;
    Label(canvas, "Simplified", "熄灭所有的灯", {0, 705}, {900, 90}, 60, Color::Hex(0xffe07a),
          Fonts::ChineseSimplified());
    Label(canvas, "Traditional", "熄滅所有的燈", {0, 625}, {900, 90}, 60, Color::Hex(0xffe07a),
          Fonts::ChineseTraditional());
    Label(canvas, "Subtitle", "Switch every light off", {0, 550}, {900, 70}, 44, Color::Hex(0xb8c4d8),
          Fonts::Latin());

    // The board.
    SceneObject* sounds = SceneObject::Create("Sounds", canvas);
    Sound(sounds, "BGMusic", true);
    AudioSource* click = Sound(sounds, "Click");
    AudioSource* filp = Sound(sounds, "Filp");

    SceneObject* boardObject = Node(canvas, "Board", {0, 85}, {800, 800});
    boardObject->AddComponent<Image>()->color = Color::Hex(0x10151f, 0.9f);
    auto* board = boardObject->AddComponent<DemoBoard>();
    board->litSprite = Picture(128, LitCell);
    board->unlitSprite = Picture(128, UnlitCell);
    // Has to be set before the loop below, which picks each cell's first picture from it. Five
    // cells start lit, so the counter begins at "Lit: 5".
    board->lit = {true, false, true, false, true, false, true, true, false};
    board->flipSound = filp;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "Item" + std::to_string(i + 1);
        SceneObject* cell =
            Node(boardObject, name.c_str(), {(i % 3 - 1) * 250.f, (1 - i / 3) * 250.f}, {230, 230});
        auto* image = cell->AddComponent<Image>();
        image->sprite = board->lit[i] ? board->litSprite : board->unlitSprite;
        // The index is captured by value, as the callback runs long after the loop variable is
        // gone.
        cell->AddComponent<Button>()->SetOnClick([board, i] { board->Click(i); });
        board->cells[i] = cell;
    }
    board->counter = Label(canvas, "LitCount", "", {0, -370}, {600, 80}, 52);
    board->ShowCount();
    // A translucent band under the counter: colour with alpha.
    SceneObject* band = Node(canvas, "Band", {0, -370}, {1080, 90});
    band->AddComponent<Image>()->color = Color::Hex(0xffffff, 0.12f);
    band->GetComponent<Image>()->raycastTarget = false;
    // The order of these three calls matters: band, then board, then counter end up last among the
    // siblings so far, which puts the counter's text in front of the band that was created after
    // it.
    band->SetAsLastSibling();
    boardObject->SetAsLastSibling();
    canvas->FindChild("LitCount")->SetAsLastSibling();

    // A button with a label.
    SceneObject* tap = Node(canvas, "TapButton", {-260, -570}, {400, 150});
    tap->AddComponent<Image>()->color = Color::Hex(0x3a7bd5);
    auto* counter = tap->AddComponent<DemoTapCounter>();
    counter->label = Label(tap, "Label", "Tap me", {0, 0}, {380, 130}, 52);
    counter->sound = click;
    tap->AddComponent<Button>()->SetOnClick([counter] { counter->OnTap(); });

    // A raw image of a texture made in code, and the frosted snapshot.
    Node(canvas, "Gradient", {130, -570}, {180, 180})->AddComponent<RawImage>()->texture = Gradient();
    SceneObject* frosted = Node(canvas, "Frosted", {390, -570}, {180, 320});
    frosted->AddComponent<RawImage>();
    frosted->AddComponent<DemoFrosted>();

    // A pulsing ring on a diamond turned about z, a card turning about y, a flying star.
    SceneObject* diamond = Node(canvas, "Diamond", {-380, -800}, {110, 110});
    diamond->SetLocalEulerAngles({0, 0, 45});
    diamond->AddComponent<Image>()->color = Color::Hex(0x5a3fa0);
    SceneObject* ring = Node(canvas, "Ring", {-380, -800}, {190, 190});
    ring->AddComponent<Image>()->sprite = Picture(96, Ring);
    auto pulse = std::make_shared<AnimationClip>();
    pulse->name = "Pulse";
    pulse->length = 1.2f;
    pulse->loop = true;
    // First and last keys are equal, so the loop closes without a jump. The ring is largest, 1.2,
    // just when it is faintest, 0.4.
    pulse->scaleX.keys = {{0, 1}, {0.6f, 1.2f}, {1.2f, 1}};
    pulse->scaleY = pulse->scaleX;
    pulse->opacity.keys = {{0, 1}, {0.6f, 0.4f}, {1.2f, 1}};
    auto* anim = ring->AddComponent<Animation>();
    anim->AddClip(pulse);
    // Must equal the clip's name, since the default clip is chosen by that string.
    anim->defaultClip = "Pulse";
    anim->playAutomatically = true;

    SceneObject* card = Node(canvas, "Card", {400, -810}, {150, 150});
    card->AddComponent<Image>()->sprite = board->litSprite;
    auto turn = std::make_shared<AnimationClip>();
    turn->name = "Turn";
    turn->length = 2;
    turn->loop = true;
    // Turns to 80 degrees and back, stopping short of the 90 at which the card would vanish
    // edge-on.
    turn->rotationY.keys = {{0, 0}, {1, 80}, {2, 0}};
    auto* cardAnim = card->AddComponent<Animation>();
    cardAnim->AddClip(turn);
    cardAnim->defaultClip = "Turn";
    cardAnim->playAutomatically = true;

    // The name must match the one DemoStar passes to MoveAlongPath, and the path is registered
    // before the star that flies it exists.
    TweenPaths::Register("demo-path", {{-40, -700, 0}, {120, -680, 0}, {200, -800, 0}});
    SceneObject* star = Node(canvas, "Star", {-200, -820}, {110, 110});
    star->AddComponent<Image>()->sprite = Picture(96, Star);
    auto* burst = star->AddComponent<ParticleEffect>();
    burst->color = Color::Hex(0xffe07a);
    burst->count = 28;
    burst->speed = 700;
    burst->size = 26;
    star->AddComponent<DemoStar>();

    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    Scene::EndLoad();
    // Started only once loading has ended and the scene is complete.
    sounds->FindChild("BGMusic")->GetComponent<AudioSource>()->Play();
}
