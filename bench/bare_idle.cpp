// The floor under the game's idle cost in a window: a program that opens a window the way
// the game does (resizable, the same renderer choice), draws one frame into a target
// texture, shows it, and then waits on events, drawing again only when the window asks for
// it. scripts/bench-idle measures its CPU time beside the game's.
//
//   build/bin/unlit-bare-idle [--width W --height H]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "unlit-bare-idle: %s: %s\n", what, why);
    return 1;
}

void Show(SDL_Renderer* renderer, SDL_Texture* frame) {
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, 17, 24, 48, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
    SDL_RenderPresent(renderer);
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return Fail("SDL_Init", SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("unlit-bare-idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return Fail("window", SDL_GetError());
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return Fail("renderer", SDL_GetError());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* frame =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame) return Fail("frame", SDL_GetError());
    Show(renderer, frame);

    SDL_Event e;
    bool running = true;
    while (running && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        else if (e.type == SDL_WINDOWEVENT) Show(renderer, frame);
    }
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
