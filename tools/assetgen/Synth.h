// Sound synthesis: additive voices written into a buffer, and the effects that colour them.
// A looping buffer wraps everything written past its end round to its start, so a loop made
// in one is seamless; its echo and reverb run until they repeat exactly.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// A deterministic noise source (xorshift), so every run makes the same bytes.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed ? seed : 1) {}
    // Uniform in [-1, 1).
    float Noise();

private:
    std::uint64_t m_state;
};

[[nodiscard]] double MidiToHz(double note);

class SoundBuffer {
public:
    SoundBuffer(int sampleRate, double seconds, bool loop);

    [[nodiscard]] int SampleRate() const noexcept { return m_rate; }
    [[nodiscard]] std::size_t Size() const noexcept { return m_samples.size(); }
    [[nodiscard]] const std::vector<float>& Samples() const noexcept { return m_samples; }
    std::vector<float>& Samples() noexcept { return m_samples; }
    void Add(long index, float value);

    // A struck bell: inharmonic partials, higher ones dying sooner.
    void Bell(double start, double note, float amp, double decay);
    // A plucked string-like tone: harmonics with a soft attack and exponential decay.
    void Pluck(double start, double note, float amp, double decay);
    // A soft pad tone: three slightly detuned voices, slow attack, held, slow release.
    void Pad(double start, double length, double note, float amp, double attack, double release);
    // A round bass note that fades over its length.
    void Bass(double start, double length, double note, float amp);

    // Feedback echo; `mix` is the level of the echoes.
    void Echo(double delaySeconds, float feedback, float mix);
    // A small room: parallel damped combs into series all-passes.
    void Reverb(float roomSize, float damping, float wet);
    // Scales so the highest peak is `peak`.
    void Normalise(float peak);
    // Fades the last `seconds` down to silence (one-shot sounds end without a click).
    void FadeOut(double seconds);

    [[nodiscard]] float Peak() const;

private:
    // Runs `step` over the samples; in a loop, over several turns until it settles, keeping
    // the last turn.
    template <class Step>
    void Process(Step step, int turns);

    int m_rate;
    bool m_loop;
    std::vector<float> m_samples;
};

}  // namespace assetgen
