/*
 * Synthesises sounds as float samples. The voices (Bell, Pluck, Pad, Bass) compute sine partials
 * under an envelope and mix them in through Add, which settles what happens at the buffer's ends.
 * Echo and Reverb then rewrite the whole buffer through Process, so they colour just the notes
 * written before them. Sums are not limited on the way; Normalise sets the level, and FadeOut
 * shapes the end of whatever is in the buffer when it is called.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

}  // namespace

// The state must not be zero, since the shifts and xors would keep it zero for good; the
// constructor swaps a zero seed for 1. The shift by 11 keeps the top 53 bits, as many as a double
// holds exactly.
float Rng::Noise() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return float(double(m_state >> 11) / double(1ULL << 53) * 2 - 1);
}

// Note 69 is 440 Hz and 12 more doubles it, so 81 gives 880. Fractions work too, and Pad relies on
// them for its detuning.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

SoundBuffer::SoundBuffer(int sampleRate, double seconds, bool loop)
    : m_rate(sampleRate), m_loop(loop), m_samples(std::size_t(std::lround(seconds * sampleRate)), 0.f) {}

// In C++ the remainder keeps the sign of the index, hence the second step: with n = 10, index -3
// gives -3, then 7. A loop needs at least one sample, as n is the divisor. In a one-shot buffer,
// values outside are dropped, so voices may ring past the end.
void SoundBuffer::Add(long index, float value) {
    const long n = long(m_samples.size());
    if (m_loop) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) m_samples[std::size_t(index)] += value;
}

void SoundBuffer::Bell(double start, double note, float amp, double decay) {
    struct Partial {
        double ratio, level, decay;
    };
    static constexpr Partial partials[] = {
        {1, 1, 1}, {2.0, 0.45, 0.55}, {2.76, 0.3, 0.4}, {4.07, 0.16, 0.25}, {5.43, 0.08, 0.15}};
    const double f = MidiToHz(note);
    // After six decay times the slowest partial is down to e^-6, about 0.0025 of its level, so
    // stopping there is not heard as a cut.
    const long first = std::lround(start * m_rate), length = std::lround(decay * 6 * m_rate);
    for (const Partial& p : partials) {
        if (f * p.ratio > 0.45 * m_rate) continue;  // no partial above the band, so nothing aliases
        const double w = kTau * f * p.ratio / m_rate, tau = decay * p.decay * m_rate;
        for (long n = 0; n < length; ++n) {
            // The first factor rises with a 2 ms time constant, because a sine switched on at full
            // level would click.
            const double env = (1 - std::exp(-double(n) / (0.002 * m_rate))) * std::exp(-double(n) / tau);
            Add(first + n, float(amp * p.level * env * std::sin(w * double(n))));
        }
    }
}

void SoundBuffer::Pluck(double start, double note, float amp, double decay) {
    const double f = MidiToHz(note);
    const long first = std::lround(start * m_rate), length = std::lround(decay * 6 * m_rate);
    for (int k = 1; k <= 6; ++k) {
        if (f * k > 0.45 * m_rate) break;
        // Higher harmonics are both weaker and shorter: for k = 2 the level is about 0.31 and the
        // decay time is divided by 1.7.
        const double level = 1 / std::pow(double(k), 1.7), w = kTau * f * k / m_rate;
        const double tau = decay / (1 + 0.7 * (k - 1)) * m_rate;
        for (long n = 0; n < length; ++n) {
            const double env = (1 - std::exp(-double(n) / (0.004 * m_rate))) * std::exp(-double(n) / tau);
            Add(first + n, float(amp * level * env * std::sin(w * double(n))));
        }
    }
}

void SoundBuffer::Pad(double start, double length, double note, float amp, double attack, double release) {
    const long first = std::lround(start * m_rate);
    const long total = std::lround((length + release) * m_rate);
    const double hold = length * m_rate, a = attack * m_rate, r = release * m_rate;
    // At 440 Hz, 0.07 semitones is about 1.8 Hz, so the voices beat slowly against each other.
    static constexpr double detune[] = {-0.07, 0.0, 0.07};  // semitones
    for (double d : detune) {
        const double f = MidiToHz(note + d);
        for (int k = 1; k <= 5; ++k) {
            if (f * k > 0.45 * m_rate) break;
            const double level = 1 / double(k * k), w = kTau * f * k / m_rate;
            const double phase = 0.37 * k + 1.3 * d;  // fixed phases: voices do not start in lock step
            for (long n = 0; n < total; ++n) {
                const double t = double(n);
                // A raised cosine, 0.5 halfway through the attack. An attack of 0 skips the
                // division.
                double env = t < a ? 0.5 - 0.5 * std::cos(kTau * 0.5 * t / a) : 1.0;
                // Multiplying, not replacing, avoids a jump when the note is held for less than
                // its attack.
                if (t > hold) env *= 0.5 + 0.5 * std::cos(kTau * 0.5 * std::min(1.0, (t - hold) / r));
                Add(first + n, float(amp / 3 * level * env * std::sin(w * t + phase)));
            }
        }
    }
}

// There is no band check here, so the note must be low enough for its third harmonic to stay under
// half the sample rate.
void SoundBuffer::Bass(double start, double length, double note, float amp) {
    const double f = MidiToHz(note);
    const long first = std::lround(start * m_rate), total = std::lround((length + 0.3) * m_rate);
    static constexpr double levels[] = {1, 0.3, 0.12};
    for (int k = 1; k <= 3; ++k) {
        const double w = kTau * f * k / m_rate;
        for (long n = 0; n < total; ++n) {
            const double t = double(n) / m_rate;
            double env = (1 - std::exp(-t / 0.02)) * std::exp(-t / (length * 0.8));
            // The exponential is still near 0.29 at the end of the length; this ramp takes it to
            // zero over the extra 0.3 s.
            if (t > length) env *= std::max(0.0, 1 - (t - length) / 0.3);
            Add(first + n, float(amp * levels[k - 1] * env * std::sin(w * double(n))));
        }
    }
}

template <class Step>
void SoundBuffer::Process(Step step, int turns) {
    const std::size_t n = m_samples.size();
    std::vector<float> out(n);
    // Each pass reads the same dry input, but the delay lines captured by the step keep their
    // contents, so the tail of one turn sounds under the start of the next.
    const int passes = m_loop ? turns : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < n; ++i) out[i] = step(m_samples[i]);
    m_samples = std::move(out);
}

void SoundBuffer::Echo(double delaySeconds, float feedback, float mix) {
    std::vector<float> line(std::size_t(std::lround(delaySeconds * m_rate)), 0.f);
    std::size_t pos = 0;
    Process(
        [&](float x) {
            // Read before write makes the delay exactly the line's length, which must be at least
            // one sample. With feedback 0.4 and mix 0.3 the echoes come at 0.3, 0.12 and 0.048.
            const float delayed = line[pos];
            line[pos] = x + delayed * feedback;
            pos = (pos + 1) % line.size();
            return x + delayed * mix;
        },
        3);
}

void SoundBuffer::Reverb(float roomSize, float damping, float wet) {
    // The line lengths below are for 44100 Hz; scaling keeps their times, so 1557 becomes 779 at
    // 22050.
    const double scale = double(m_rate) / 44100;
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    std::vector<Comb> combs;
    for (int length : {1557, 1617, 1491, 1422, 1277, 1356})
        combs.push_back({std::vector<float>(std::size_t(std::lround(length * scale)), 0.f)});
    std::vector<AllPass> allPasses;
    for (int length : {556, 441, 341})
        allPasses.push_back({std::vector<float>(std::size_t(std::lround(length * scale)), 0.f)});
    Process(
        [&](float x) {
            float sum = 0;
            for (Comb& c : combs) {
                const float y = c.line[c.pos];
                // A one-pole low-pass inside the feedback path: more damping dulls the tail
                // faster. Room size is the loop gain and must stay below 1 for the tail to die.
                c.store = y * (1 - damping) + c.store * damping;
                c.line[c.pos] = x * 0.2f + c.store * roomSize;
                c.pos = (c.pos + 1) % c.line.size();
                sum += y;
            }
            for (AllPass& a : allPasses) {
                const float buffered = a.line[a.pos];
                a.line[a.pos] = sum + buffered * 0.5f;
                a.pos = (a.pos + 1) % a.line.size();
                sum = buffered - sum;
            }
            return x + sum * wet;
        },
        3);
}

float SoundBuffer::Peak() const {
    float peak = 0;
    for (float s : m_samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void SoundBuffer::Normalise(float peak) {
    const float current = Peak();
    // Silence or an empty buffer has no level to scale, and would divide by zero.
    if (current <= 0) return;
    for (float& s : m_samples) s *= peak / current;
}

void SoundBuffer::FadeOut(double seconds) {
    // The cap keeps n - fade from wrapping below zero when the fade is longer than the sound.
    const std::size_t n = m_samples.size(), fade = std::min(n, std::size_t(std::lround(seconds * m_rate)));
    for (std::size_t i = 0; i < fade; ++i) {
        const double t = double(i) / double(fade);  // 0 at the start of the fade
        m_samples[n - fade + i] *= float(0.5 + 0.5 * std::cos(3.141592653589793 * t));
    }
}

}  // namespace assetgen
