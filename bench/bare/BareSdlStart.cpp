// The least a program like ours does before its first frame: start SDL and
// SDL_ttf, open a font, open an SQLite file, draw one frame in software and
// exit. StartupBench compares the game's headless start against this.
//   bare_sdl_start FONT.ttf DATA_DIR
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_ttf.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_sdl_start FONT.ttf DATA_DIR\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(argv[1], 48);
    if (!font) return 1;

    sqlite3* db = nullptr;
    const std::string file = std::string(argv[2]) + "/bare.db";
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);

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
    sqlite3_close(db);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
