// A small scene that exercises every widget (images, raw images, texts in Latin and both
// Chinese scripts, a button, animation, particles, a path tween, sounds, the off-screen
// capture, an immediate-mode label). Shown by `unlit` until the game's screens exist, and
// the subject of the rendering tests.
#pragma once

// Builds the scene into the (empty) scene tree.
void BuildDemoScene();
