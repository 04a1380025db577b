// The floor under the game's launch and memory: a program that starts the same SDL
// libraries as the game (SDL2 video and audio, SDL2_image, SDL2_ttf, SDL2_mixer), opens the
// fonts the game's labels use, presents one frame on the same kind of off-screen software
// renderer as the headless game, and exits. scripts/bench-launch and scripts/bench-memory
// compare the game against it.
//
//   build/bin/unlit-bare [--width W --height H] [--no-audio] [--window [--music FILE [--seconds S]]]
//
// --no-audio leaves out the audio subsystem and SDL2_mixer's device, as the headless game
// does (it plays into a silent recording device): the stricter floor.
// --window opens a window the way the game does (resizable, the same renderer choice) on
// the display SDL finds, and presents one frame there, with sound: the floor under a
// window's launch. With --music it then streams FILE as music (Mix_LoadMUS) and waits on
// events for S seconds (default 5): the floor under a window of the game with music on.
//
// Built as unlit-bare-slim (UNLIT_BARE_SLIM), it links neither SDL2_image nor SDL2_mixer,
// which a headless game loads only when it needs them, and never opens audio: the floor
// for what the headless game maps.
#include <SDL.h>
#include <SDL_ttf.h>
#if !defined(UNLIT_BARE_SLIM)
#include <SDL_image.h>
#include <SDL_mixer.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool Exists(const char* path) {
    SDL_RWops* f = SDL_RWFromFile(path, "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "unlit-bare: %s: %s\n", what, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;
#if defined(UNLIT_BARE_SLIM)
    constexpr bool audio = false;
#else
    bool audio = true;
#endif
    bool window = false;
#if !defined(UNLIT_BARE_SLIM)
    const char* music = nullptr;
    int seconds = 5;
#endif
    for (int i = 1; i < argc; ++i) {
#if !defined(UNLIT_BARE_SLIM)
        if (std::strcmp(argv[i], "--music") == 0 && i + 1 < argc) {
            music = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
            continue;
        }
#endif
        if (std::strcmp(argv[i], "--no-audio") == 0) {
#if !defined(UNLIT_BARE_SLIM)
            audio = false;
#endif
            continue;
        }
        if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
            continue;
        }
        if (std::strcmp(argv[i], "--width") == 0 && i + 1 < argc) width = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--height") == 0 && i + 1 < argc) height = std::atoi(argv[++i]);
        else return Fail(argv[i], "unknown option (--width W, --height H, --no-audio, --window)");
    }
    if (width < 1 || height < 1) return Fail("size", "width and height must be positive");

    if (!window) {
        // No display and no sound card, as in the headless game.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audio ? SDL_INIT_AUDIO : 0)) != 0) {
        return Fail("SDL_Init", SDL_GetError());
    }
#if !defined(UNLIT_BARE_SLIM)
    IMG_Init(IMG_INIT_PNG);
#endif
    if (TTF_Init() != 0) return Fail("TTF_Init", TTF_GetError());
#if !defined(UNLIT_BARE_SLIM)
    if (audio) {
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
            return Fail("Mix_OpenAudio", Mix_GetError());
        Mix_Init(MIX_INIT_OGG);
    }
#endif

    // The faces the game's labels use: Noto Sans CJK (Simplified and Traditional) where it
    // is installed, else WenQuanYi Micro Hei's single face.
    struct Face {
        const char* file;
        long index;
    };
    const char* noto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const char* wqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::vector<Face> faces;
    if (Exists(noto)) faces = {{noto, 2}, {noto, 3}};
    else faces = {{wqy, 0}};
    std::vector<TTF_Font*> fonts;
    for (const Face& f : faces) {
        TTF_Font* font = TTF_OpenFontIndex(f.file, 48, f.index);
        if (!font) return Fail(f.file, TTF_GetError());
        fonts.push_back(font);
    }

    SDL_Window* shown = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        shown = SDL_CreateWindow("unlit-bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!shown) return Fail("window", SDL_GetError());
        renderer = SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) renderer = SDL_CreateRenderer(shown, -1, SDL_RENDERER_SOFTWARE);
    } else {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return Fail("surface", SDL_GetError());
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (!renderer) return Fail("renderer", SDL_GetError());
    SDL_SetRenderDrawColor(renderer, 17, 24, 48, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
#if !defined(UNLIT_BARE_SLIM)
    if (window && music && audio) {
        Mix_Music* m = Mix_LoadMUS(music);
        if (!m || Mix_PlayMusic(m, -1) != 0) return Fail(music, Mix_GetError());
        const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds) * 1000;
        for (SDL_Event e; !SDL_TICKS_PASSED(SDL_GetTicks(), end);) {
            if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) break;
        }
        Mix_FreeMusic(m);
    }
#endif

    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (shown) SDL_DestroyWindow(shown);
    for (TTF_Font* f : fonts) TTF_CloseFont(f);
#if !defined(UNLIT_BARE_SLIM)
    if (audio) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    IMG_Quit();
#endif
    TTF_Quit();
    SDL_Quit();
    return 0;
}
