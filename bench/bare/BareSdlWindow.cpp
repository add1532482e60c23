// The least a windowed program does before its first frame: start SDL's
// video, open a window the size of the game's, clear it with a software
// renderer, present once and exit. The game's windowed start is measured
// against this.
//   bare_sdl_window
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// As the game reports it: the milliseconds from the launcher's
// FF_LAUNCH_TIME_NS (CLOCK_MONOTONIC) to the frame on screen, appended to
// FF_FIRST_PRESENT_FILE.
static void ReportFirstPresent() {
    const char* launched = std::getenv("FF_LAUNCH_TIME_NS");
    const char* file = std::getenv("FF_FIRST_PRESENT_FILE");
    if (!launched || !file) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double ms = double(static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec - std::atoll(launched)) / 1e6;
    if (FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%.3f\n", ms);
        std::fclose(out);
    }
}

int main() {
    // As the game does: without this, SDL loads OpenGL to see whether it
    // could speed up the software framebuffer, and the yardstick would be slow.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 61, 139, 253, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ReportFirstPresent();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
