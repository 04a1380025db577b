// A small scene that exercises every widget (images, raw images, texts in Latin and both
// Chinese scripts, a button, animation, particles, a path tween, sounds, the off-screen
// capture, an immediate-mode label): the subject of the renderer's golden pictures, and a
// scene for the driver's runs.
#pragma once

// Builds the scene into the (empty) scene tree.
void BuildDemoScene();
