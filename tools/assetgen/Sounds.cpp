// The sound effects and the background loop.
#include "Sounds.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr double kBar = 4 * kBeat;

struct Chord {
    int bass;
    std::vector<int> voicing;  // pad notes, low to high
};

// Twelve bars in C, ending on a suspended G that resolves into the first bar again.
const std::vector<Chord> kChords = {
    {36, {52, 55, 59, 62}},  // Cmaj9
    {45, {52, 55, 57, 60}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {50, 55, 59, 62}},  // G
    {36, {52, 55, 59, 62}},  // Cmaj9
    {40, {52, 55, 59, 62}},  // Em7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {50, 55, 60, 62}},  // Gsus4
    {45, {52, 55, 57, 60}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {38, {53, 57, 60, 62}},  // Dm7
    {43, {50, 55, 60, 62}},  // Gsus4
};

struct Note {
    int bar;
    double beat;
    int pitch;
};

const std::vector<Note> kMelody = {
    {0, 0, 76},   {0, 1.5, 79}, {0, 3, 86},    {1, 0, 84},    {1, 2, 81},   {2, 0, 81},
    {2, 2, 84},   {3, 0, 83},   {3, 1.5, 86},  {3, 3, 79},    {4, 0, 88},   {4, 1.5, 86},
    {4, 2, 84},   {5, 0, 83},   {5, 2, 79},    {6, 0, 81},    {6, 1.5, 84}, {6, 3, 88},
    {7, 0, 86},   {7, 2.5, 84}, {8, 0, 84},    {8, 1.5, 88},  {9, 0, 81},   {9, 1.5, 84},
    {9, 2.5, 81}, {10, 0, 86},  {10, 1.5, 81}, {10, 2.5, 84}, {11, 0, 79},  {11, 2, 86},
};

// Eighth notes over the chord an octave up: up the chord, over the top, back down.
constexpr int kArpeggio[] = {0, 1, 2, 3, 4, 3, 2, 1};

}  // namespace

SoundBuffer MakeBackgroundMusic() {
    const double length = kBar * double(kChords.size());
    SoundBuffer music(kMusicRate, length, true);
    SoundBuffer sparkle(kMusicRate, length, true);  // arpeggio and bells share an echo
    for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
        const Chord& chord = kChords[bar];
        const double start = double(bar) * kBar;
        for (int note : chord.voicing) music.Pad(start, kBar, note, 0.05f, 0.9, 1.4);
        music.Bass(start, kBar, chord.bass, 0.16f);
        for (int i = 0; i < 8; ++i) {
            const int step = kArpeggio[i];
            const int pitch = step < 4 ? chord.voicing[std::size_t(step)] + 12 : chord.voicing[0] + 24;
            // Every other eighth a little softer, so the pattern sways instead of ticking.
            sparkle.Pluck(start + i * kBeat / 2, pitch, i % 2 == 0 ? 0.05f : 0.035f, 0.32);
        }
    }
    for (const Note& note : kMelody)
        sparkle.Bell(note.bar * kBar + note.beat * kBeat, note.pitch, 0.09f, 0.9);
    sparkle.Echo(kBeat * 0.75, 0.32f, 0.35f);
    for (std::size_t i = 0; i < music.Size(); ++i) music.Samples()[i] += sparkle.Samples()[i];
    music.Reverb(0.8f, 0.35f, 0.35f);
    music.Normalise(0.5f);
    return music;
}

SoundBuffer MakeGameOver() {
    SoundBuffer tune(kEffectRate, 2.8, false);
    // A quick rise to the top note, a bright chord under it, then a twinkle.
    const double rise[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        tune.Pluck(0.1 * i, rise[i], 0.16f, 0.35);
        tune.Bell(0.1 * i, rise[i] + 12, 0.06f, 0.5);
    }
    for (double note : {60.0, 64.0, 67.0, 72.0}) tune.Pluck(0.42, note, 0.1f, 0.9);
    tune.Pad(0.4, 1.1, 48, 0.1f, 0.05, 0.9);
    tune.Pad(0.4, 1.1, 55, 0.06f, 0.05, 0.9);
    tune.Bell(0.42, 84, 0.16f, 1.2);
    const double twinkle[] = {88, 91, 96};
    for (int i = 0; i < 3; ++i) tune.Bell(0.9 + 0.14 * i, twinkle[i], 0.07f, 0.6);
    tune.Reverb(0.78f, 0.3f, 0.3f);
    tune.FadeOut(0.4);
    tune.Normalise(0.89f);
    return tune;
}

SoundBuffer MakeClick() {
    SoundBuffer click(kEffectRate, 0.07, false);
    Rng rng(0x436c69636bULL);
    auto& s = click.Samples();
    // A soft tick: a short knock of a damped tone and a breath of filtered noise.
    float low = 0;
    for (std::size_t n = 0; n < s.size(); ++n) {
        const double t = double(n) / kEffectRate;
        const double knock = std::sin(6.283185307179586 * 1450 * t) * std::exp(-t / 0.008);
        const double body = std::sin(6.283185307179586 * 520 * t) * std::exp(-t / 0.012);
        low += 0.35f * (rng.Noise() - low);
        const double noise = low * std::exp(-t / 0.003);
        const double attack = 1 - std::exp(-t / 0.0004);
        s[n] = float(attack * (0.5 * knock + 0.45 * body + 0.5 * noise));
    }
    click.FadeOut(0.01);
    click.Normalise(0.6f);
    return click;
}

SoundBuffer MakeFlip() {
    SoundBuffer flip(kEffectRate, 0.25, false);
    Rng rng(0x46696c70ULL);
    auto& s = flip.Samples();
    // Air swept through a band-pass that rises and falls, softened by a low-pass so it is a
    // breath and not a hiss, with a light tap as the cell turns edge-on half-way.
    double low = 0, band = 0, soft1 = 0, soft2 = 0;
    const double smooth = 1 - std::exp(-6.283185307179586 * 3000 / kEffectRate);
    for (std::size_t n = 0; n < s.size(); ++n) {
        const double t = double(n) / kEffectRate, u = t / 0.25;
        const double centre = 450 + 1700 * std::sin(3.141592653589793 * std::pow(u, 0.8));
        const double f = 2 * std::sin(3.141592653589793 * centre / kEffectRate), damp = 0.45;
        const double high = rng.Noise() - low - damp * band;
        band += f * high;
        low += f * band;
        soft1 += smooth * (band - soft1);
        soft2 += smooth * (soft1 - soft2);
        const double env = std::pow(std::sin(3.141592653589793 * u), 2.0) * (1 - 0.3 * u);
        const double tapTime = t - 0.11;
        const double tap =
            tapTime >= 0 ? std::sin(6.283185307179586 * 330 * tapTime) * std::exp(-tapTime / 0.015) : 0;
        s[n] = float(0.6 * soft2 * env + 0.08 * tap);
    }
    flip.FadeOut(0.01);
    flip.Normalise(0.6f);
    return flip;
}

SoundBuffer MakeTip() {
    SoundBuffer tip(kEffectRate, 0.9, false);
    // Two bell strokes a fifth apart, the second a little later and softer.
    tip.Bell(0.0, 81, 0.5f, 0.32);
    tip.Bell(0.085, 88, 0.4f, 0.38);
    tip.Bell(0.085, 93, 0.1f, 0.2);
    tip.Reverb(0.7f, 0.4f, 0.2f);
    tip.FadeOut(0.15);
    tip.Normalise(0.75f);
    return tip;
}

}  // namespace assetgen
