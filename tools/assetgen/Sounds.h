// Every sound of the game, synthesised.
#pragma once

#include "Synth.h"

namespace assetgen {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;  // the loop is long; half the rate keeps it small

[[nodiscard]] SoundBuffer MakeBackgroundMusic();
[[nodiscard]] SoundBuffer MakeGameOver();
[[nodiscard]] SoundBuffer MakeClick();
[[nodiscard]] SoundBuffer MakeFlip();
[[nodiscard]] SoundBuffer MakeTip();

}  // namespace assetgen
