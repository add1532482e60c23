// The least a program like ours does before its first frame: start SDL with
// the same three companion libraries the game opens (text, pictures, sound),
// open a font, draw one text onto a 1080×1920 software surface and exit.
// StartupBench compares the game's headless start against this.
//   bare_sdl_start FONT.ttf
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_sdl_start FONT.ttf\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    Mix_Init(0);
    TTF_Font* font = TTF_OpenFont(argv[1], 48);
    if (!font) return 1;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(renderer, 61, 139, 253, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "fourfold", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    const SDL_Rect where{(1080 - text->w) / 2, (1920 - text->h) / 2, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);

    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_CloseFont(font);
    Mix_Quit();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
