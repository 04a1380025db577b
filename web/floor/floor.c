// The floor page of the load benchmark: the least an SDL2 program built with the same
// emcc and libraries as the game does to show one picture on the page's canvas.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <emscripten.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 390, 844, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_Texture* picture = IMG_LoadTexture(renderer, "/picture.png");
    if (!window || !renderer || !picture) return 1;
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, NULL, NULL);
    SDL_RenderPresent(renderer);
    EM_ASM({ window.floorFirstFrame = performance.now(); });
    return 0;
}
