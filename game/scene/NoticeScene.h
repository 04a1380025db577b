// Scene data of the notice shown over every screen.
#pragma once

// Builds the root "Notice", drawn after the canvas and so above every screen, holding a
// panel with one label; it takes no taps.
void BuildNotice();
