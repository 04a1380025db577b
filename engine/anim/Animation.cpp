/*
 * Changes scene objects over time through keyframed clips, particle bursts and moves along named
 * paths. Starting one notes the frame number, and its Update lets no time pass in that same frame;
 * afterwards it adds the frame's game time and applies the result. While something runs, it calls
 * Redraw::KeepAwake in each Update, or the frame loop could go idle halfway. With reduced motion
 * the clocks run on as usual, but objects take their resting pose at once and particles stay where
 * they start. Named paths live in the current engine's context, not in the objects using them.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Keys must be in rising time order. With keys (0, 0) and (2, 10), t = 0.5 lies a quarter of the
// way along and gives 2.5.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Keys are few (a handful per curve): a linear scan beats a search.
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        // Two inner keys at the same time make a step: exactly at that time the first one's value
        // holds, just after it the second's.
        if (t > b.time) continue;
        const Keyframe& a = keys[i - 1];
        const float span = b.time - a.time;
        return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
    return keys.back().value;
}

// ---- Animation ----

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::Raw(LogChannel::Warning, "AddClip refused: no clip given", Owner());
        return;
    }
    // A clip with a known name takes the old one's place in the list, so the first clip, which
    // Play() may fall back on, keeps its position. If the old clip is playing it runs on, since
    // m_playing holds its own reference.
    for (auto& c : clips) {
        if (c->name == clip->name) {
            c = std::move(clip);
            return;
        }
    }
    clips.push_back(std::move(clip));
}

// Playing the current clip again restarts it. An unknown name changes nothing, so whatever was
// playing continues.
bool Animation::Play(const std::string& name) {
    for (const auto& c : clips) {
        if (c && c->name == name) {
            m_playing = c;
            m_time = 0;
            m_startFrame = Time::FrameCount();
            Redraw::KeepAwake();
            // Shows the opening pose in the frame of the call, rather than one frame of the old
            // pose.
            Sample(0);
            return true;
        }
    }
    return false;
}

// The first clip is used only when no default is named; a default name that matches no clip fails
// instead of falling back.
bool Animation::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    return !clips.empty() && clips.front() && Play(clips.front()->name);
}

// The time is left alone, so Elapsed still tells where the clip stopped.
void Animation::Stop() { m_playing.reset(); }

bool Animation::IsPlaying(const std::string& name) const { return m_playing && m_playing->name == name; }

// A clip started by hand before Start is not replaced.
void Animation::Start() {
    if (playAutomatically && !m_playing) Play();
}

void Animation::Update() {
    if (!m_playing) return;
    const float length = m_playing->length;
    // The time at which a decorative loop comes to rest: length 2 with 3 cycles rests at 6. Zero
    // means it never rests.
    const float rest = m_playing->loop && m_playing->cycles > 0 ? length * m_playing->cycles : 0;
    // Must come before KeepAwake, or a resting clip would go on asking for frames.
    if (rest > 0 && m_time >= rest) return;  // resting
    // A clip may hold a key for a while: its frames are needed all the same.
    Redraw::KeepAwake();
    if (m_startFrame == Time::FrameCount()) return;
    m_time += Time::DeltaTime();
    if (rest > 0 && m_time >= rest) {
        // Pinning the time makes the resting test above hold in later frames. The start pose is
        // sampled because this frame may have landed past the end of the cycle.
        m_time = rest;
        Sample(0);
        return;
    }
    if (!m_playing->loop && m_time >= length) {
        // Samples the exact end, as a frame may jump from 0.97 to 1.02 in a clip of length 1. The
        // clip is released only afterwards because Sample reads m_playing.
        Sample(length);
        m_playing.reset();
        return;
    }
    Sample(m_time);
}

// The child is looked up by path on every call; if it is not there, the clip keeps its time but
// changes nothing.
void Animation::Sample(float t) {
    if (!m_playing || !Owner()) return;
    const AnimationClip& clip = *m_playing;
    SceneObject* target = clip.target.empty() ? Owner() : Owner()->FindChild(clip.target);
    if (!target) return;
    // Wraps the ever-growing time into one round: length 2 at t = 5 samples 1. A zero length is
    // kept away from fmod, which would return NaN.
    if (clip.loop && clip.length > 0) t = std::fmod(t, clip.length);
    // Has to stay above the reduced-motion line, which overwrites t for the curves that follow.
    if (!clip.opacity.Empty()) {
        if (auto* g = target->GetComponent<Graphic>()) g->color.a = clip.opacity.Evaluate(t);
    }
    // Less motion: fades play on, what moves, scales or turns holds its rest: where a clip
    // ends, or where a loop begins each round.
    if (Application::ReducedMotion()) t = clip.loop ? 0.f : clip.length;
    // Starts from the present scale so that an axis without a curve keeps its value; rotation and
    // position work the same way.
    if (!clip.scaleX.Empty() || !clip.scaleY.Empty()) {
        Vec3 s = target->LocalScale();
        if (!clip.scaleX.Empty()) s.x = clip.scaleX.Evaluate(t);
        if (!clip.scaleY.Empty()) s.y = clip.scaleY.Evaluate(t);
        target->SetLocalScale(s);
    }
    if (!clip.rotationY.Empty() || !clip.rotationZ.Empty()) {
        Vec3 e = target->LocalEulerAngles();
        if (!clip.rotationY.Empty()) e.y = clip.rotationY.Evaluate(t);
        if (!clip.rotationZ.Empty()) e.z = clip.rotationZ.Evaluate(t);
        target->SetLocalEulerAngles(e);
    }
    if (!clip.positionX.Empty() || !clip.positionY.Empty()) {
        Vec3 p = target->LocalPosition();
        if (!clip.positionX.Empty()) p.x = clip.positionX.Evaluate(t);
        if (!clip.positionY.Empty()) p.y = clip.positionY.Evaluate(t);
        target->SetLocalPosition(p);
    }
}

// ---- Animator ----

void Animator::SetTrigger(const std::string& name) {
    // Counted before the lookup, so TriggerCount includes triggers that have no clip.
    ++m_fired[name];
    auto it = triggers.find(name);
    if (it == triggers.end() || !Owner()) return;
    if (auto* animation = Owner()->GetComponent<Animation>()) animation->Play(it->second);
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = m_fired.find(name);
    return it == m_fired.end() ? 0 : it->second;
}

// ---- ParticleEffect ----

namespace {
// A small deterministic generator: the same burst every run, so screenshots compare.
struct Rng {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps 24 bits, which a float holds exactly, so the result is at least 0 and always below
        // 1.
        return static_cast<float>(state & 0xffffff) / static_cast<float>(0x1000000);
    }
};
}  // namespace

void ParticleEffect::Play() {
    ++m_plays;
    m_startFrame = Time::FrameCount();
    Redraw::Mark();
    Redraw::KeepAwake();
    // A new burst replaces one still in flight.
    m_particles.clear();
    const int n = std::max(0, count);
    m_particles.reserve(static_cast<size_t>(n));
    // Mixing in the play count makes successive bursts differ, while the same seed and count
    // repeat the same burst. Each particle draws angle, speed and size in that order; changing the
    // order changes the picture.
    Rng rng{seed * 2654435761u + static_cast<uint32_t>(m_plays) * 40503u + 1u};
    // With 24 particles a slot is 15 degrees and the jitter stays under 12, so neighbours never
    // swap places.
    for (int i = 0; i < n; ++i) {
        // Evenly spread directions with a little jitter, so a burst reads as a ring.
        const float angle = (static_cast<float>(i) + rng.Next() * 0.8f) / static_cast<float>(n) * 2 *
                            std::numbers::pi_v<float>;
        const float v = speed * (0.5f + 0.5f * rng.Next());
        m_particles.push_back(Particle{
            {0, 0}, {std::cos(angle) * v, std::sin(angle) * v}, 0, size * (0.6f + 0.4f * rng.Next())});
    }
}

void ParticleEffect::Update() {
    if (m_particles.empty()) return;
    Redraw::KeepAwake();
    if (m_startFrame == Time::FrameCount()) return;
    // The redraw signature does not read particles, so movement has to be marked here. This also
    // covers the frame in which the last ones vanish and must be cleared from the screen.
    Redraw::Mark();
    const float dt = Time::DeltaTime();
    // An exponential slows particles equally at any frame rate: two short steps multiply to the
    // same factor as one long step.
    const float drag = std::exp(-2.5f * dt);
    // Less motion: the burst glows and fades where it starts.
    const bool still = Application::ReducedMotion();
    for (auto& p : m_particles) {
        p.age += dt;
        if (!still) p.position = p.position + p.velocity * dt;
        p.velocity = p.velocity * drag;
    }
    std::erase_if(m_particles, [this](const Particle& p) { return p.age >= lifetime; });
}

// ---- TweenPaths ----

namespace {
struct NamedPaths {
    std::map<std::string, std::vector<Vec3>> byName;
};
std::map<std::string, std::vector<Vec3>>& Paths() {
    return Engine::Current().Context().Get<NamedPaths>().byName;
}
}  // namespace

void TweenPaths::Register(const std::string& name, std::vector<Vec3> points) {
    Paths()[name] = std::move(points);
}

// A path registered without points counts as unknown. The pointer leads into the stored map and is
// no longer valid after Clear, so MoveAlongPath copies the points.
const std::vector<Vec3>* TweenPaths::Find(const std::string& name) {
    auto it = Paths().find(name);
    return it == Paths().end() || it->second.empty() ? nullptr : &it->second;
}

void TweenPaths::Clear() { Paths().clear(); }

// ---- PathTween ----

bool PathTween::MoveAlongPath(SceneObject* object, const std::string& pathName, float duration) {
    const std::vector<Vec3>* path = TweenPaths::Find(pathName);
    if (!object || !path) {
        Log::Raw(LogChannel::Warning,
                 "MoveAlongPath refused: " + (object ? "there is no tween path named \"" + pathName + "\""
                                                     : std::string("no object to move")),
                 object);
        return false;
    }
    // An object has one tween, so a new move replaces a running one and sets out from wherever the
    // object has got to.
    auto* tween = object->GetComponent<PathTween>();
    if (!tween) tween = object->AddComponent<PathTween>();
    tween->m_points.clear();
    tween->m_points.push_back(object->LocalPosition());
    tween->m_points.insert(tween->m_points.end(), path->begin(), path->end());
    tween->m_duration = duration;
    tween->m_time = 0;
    tween->m_startFrame = Time::FrameCount();
    // With a duration of zero or less the object goes straight to the end and Update never divides
    // by it.
    tween->m_running = duration > 0;
    if (tween->m_running) Redraw::KeepAwake();
    // Less motion: the object is where it goes at once; the tween still runs its time.
    tween->Apply(duration > 0 && !Application::ReducedMotion() ? 0.f : 1.f);
    return true;
}

void PathTween::Update() {
    if (!m_running) return;
    Redraw::KeepAwake();
    if (m_startFrame == Time::FrameCount()) return;
    m_time += Time::DeltaTime();
    const float f = std::min(1.f, m_time / m_duration);
    Apply(Application::ReducedMotion() ? 1.f : f);
    if (f >= 1) m_running = false;
}

namespace {
float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

// Takes f as a share of the whole path's length, not of its number of points. With segments of 30
// and 10, f = 0.9 leaves 36 to travel: 30 uses up the first, and 6 / 10 goes into the second.
void PathTween::Apply(float f) {
    if (m_points.empty() || !Owner()) return;
    float total = 0;
    for (size_t i = 1; i < m_points.size(); ++i) total += Distance(m_points[i - 1], m_points[i]);
    if (f >= 1 || total <= 0) {
        Owner()->SetLocalPosition(m_points.back());
        return;
    }
    float left = std::max(0.f, f) * total;
    for (size_t i = 1; i < m_points.size(); ++i) {
        const float d = Distance(m_points[i - 1], m_points[i]);
        // Skips segments of zero length, where repeated points would give 0 / 0.
        if (left <= d && d > 0) {
            Owner()->SetLocalPosition(Lerp(m_points[i - 1], m_points[i], left / d));
            return;
        }
        left -= d;
    }
    // Reached when rounding leaves a sliver of distance after the last segment.
    Owner()->SetLocalPosition(m_points.back());
}

}  // namespace engine
