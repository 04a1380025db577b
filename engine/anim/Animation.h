// Animation: clips of keyframes (opacity, scale, rotation, position) played by name on an
// animation player; an animator that maps named triggers to clips; particle bursts; and a
// tween that moves an object along a named path of points.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

struct Keyframe {
    float time;
    float value;
};

// Piecewise linear; before the first key the first value, after the last the last value.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    [[nodiscard]] bool Empty() const noexcept { return keys.empty(); }
    [[nodiscard]] float Evaluate(float t) const;
};

// One clip. Each non-empty curve drives one property of the animated object (or of the
// child at `target`, a path below it). Opacity sets the alpha of the object's graphic.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    // A looping clip that is decoration rests after this many cycles, at its start (0: it
    // loops for as long as it plays). Resting, it still counts as playing but asks for no
    // frames: a screen that only breathes goes quiet.
    int cycles = 0;
    std::string target;
    AnimationCurve opacity, scaleX, scaleY, rotationY, rotationZ, positionX, positionY;
};

// Plays clips by name; samples the playing clip every frame (game time).
class Animation : public ComponentOf<Animation> {
public:
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::string defaultClip;
    bool playAutomatically = false;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // Starts the clip from its beginning; false when there is no such clip.
    bool Play(const std::string& name);
    bool Play();  // the default clip
    // Stops where it is (the properties keep their last sampled values).
    void Stop();
    [[nodiscard]] bool IsPlaying() const noexcept { return m_playing != nullptr; }
    [[nodiscard]] bool IsPlaying(const std::string& name) const;
    [[nodiscard]] float Elapsed() const noexcept { return m_time; }

    void Start() override;
    void Update() override;
    // Applies the playing clip at time t (tests call it directly).
    void Sample(float t);

private:
    std::shared_ptr<const AnimationClip> m_playing;
    float m_time = 0;
    int m_startFrame = -1;  // Play samples time 0 at once; time runs from the next frame
};

// Maps named triggers to clips of the Animation on the same object.
class Animator : public ComponentOf<Animator> {
public:
    std::map<std::string, std::string> triggers;  // trigger name -> clip name
    void SetTrigger(const std::string& name);
    [[nodiscard]] int TriggerCount(const std::string& name) const;

private:
    std::map<std::string, int> m_fired;
};

// A burst of particles from the object's centre; the backend draws them.
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    struct Particle {
        Vec2 position;  // relative to the object, canvas units
        Vec2 velocity;
        float age;
        float size;
    };
    int count = 24;
    float lifetime = 0.8f;
    float speed = 600;
    float size = 24;
    Color color = Color::White();
    unsigned seed = 1;

    void Play();
    [[nodiscard]] bool IsPlaying() const noexcept { return !m_particles.empty(); }
    [[nodiscard]] int PlayCount() const noexcept { return m_plays; }
    [[nodiscard]] const std::vector<Particle>& Particles() const noexcept { return m_particles; }
    void Update() override;

private:
    std::vector<Particle> m_particles;
    int m_plays = 0;
    int m_startFrame = -1;
};

// Named paths of points (local positions in the moved object's parent space); scene data.
class TweenPaths {
public:
    static void Register(const std::string& name, std::vector<Vec3> points);
    [[nodiscard]] static const std::vector<Vec3>* Find(const std::string& name);
    static void Clear();
};

// Moves its object along a named path over a duration (game time), evenly by distance:
// from where the object stands through each point of the path in turn, ending on the last.
class PathTween : public ComponentOf<PathTween> {
public:
    // Adds (or reuses) a PathTween on `object` and starts it; false for an unknown path.
    static bool MoveAlongPath(SceneObject* object, const std::string& pathName, float duration);
    [[nodiscard]] bool IsRunning() const noexcept { return m_running; }
    void Update() override;

private:
    std::vector<Vec3> m_points;
    float m_duration = 1;
    float m_time = 0;
    bool m_running = false;
    int m_startFrame = -1;
    void Apply(float t);
};

}  // namespace engine
