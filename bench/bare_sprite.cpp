// The floor under the cost of the game's moving screens in a window: a 100 x 100 square
// moving over a plain window at 60 frames a second, drawn the cheapest way SDL2 allows:
// straight into the window's own surface (no renderer, no GPU), each frame filling only
// where the square was and is, and showing only that rectangle. scripts/bench-idle measures
// its CPU time beside the game's tutorial and level screen.
//
//   build/bin/unlit-bare-sprite [--width W --height H]
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "unlit-bare-sprite: %s: %s\n", what, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--width") == 0 && i + 1 < argc) width = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--height") == 0 && i + 1 < argc) height = std::atoi(argv[++i]);
        else return Fail(argv[i], "unknown option (--width W, --height H)");
    }
    if (width < 1 || height < 1) return Fail("size", "width and height must be positive");
    // The window system's own framebuffer, not one SDL emulates with a GPU texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return Fail("SDL_Init", SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("unlit-bare-sprite", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return Fail("window", SDL_GetError());
    SDL_Surface* surface = nullptr;
    Uint32 back = 0, square = 0;
    SDL_Rect was{0, 0, 0, 0};
    bool whole = true;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            else if (e.type == SDL_WINDOWEVENT) whole = true;
        }
        if (whole) {
            surface = SDL_GetWindowSurface(window);
            if (!surface) return Fail("surface", SDL_GetError());
            back = SDL_MapRGB(surface->format, 17, 24, 48);
            square = SDL_MapRGB(surface->format, 245, 200, 66);
            SDL_FillRect(surface, nullptr, back);
        }
        const double t = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
        const SDL_Rect now{static_cast<int>((surface->w - 100) * (0.5 + 0.5 * std::sin(t * 2))),
                           surface->h / 2 - 50, 100, 100};
        SDL_FillRect(surface, &was, back);
        SDL_FillRect(surface, &now, square);
        if (whole) {
            SDL_UpdateWindowSurface(window);
        } else {
            SDL_Rect both;
            SDL_UnionRect(&was, &now, &both);
            SDL_UpdateWindowSurfaceRects(window, &both, 1);
        }
        whole = false;
        was = now;
        SDL_Delay(16);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
