#include "platform/host/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/base/Browser.h"
#include "platform/services/Device.h"
#include "platform/host/GameHost.h"
#include "platform/runtime/Scene.h"
#include "platform/render/PngFile.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/TextInput.h"
#include "platform/runtime/Application.h"
#include "platform/host/WindowInput.h"
#include "platform/host/X11WindowWatch.h"

namespace ff {

namespace {

bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

bool IsInvisibleDriver(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// For the start-up benchmark: a launcher that puts its CLOCK_MONOTONIC
// reading (ns) in FF_LAUNCH_TIME_NS and a file in FF_FIRST_PRESENT_FILE gets
// the milliseconds from its launch to the first frame on screen appended to
// that file. Nothing happens without both.
void ReportFirstPresent() {
    const char* launched = std::getenv("FF_LAUNCH_TIME_NS");
    const char* file = std::getenv("FF_FIRST_PRESENT_FILE");
    if (!launched || !file) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double ms = double(int64_t(now.tv_sec) * 1000000000 + now.tv_nsec - std::atoll(launched)) / 1e6;
    if (FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%.3f\n", ms);
        std::fclose(out);
    }
}

// For the frame figures (tools/web/figures.mjs): with a file in
// FF_FRAME_COST_FILE, each frame put on screen appends what it cost in
// milliseconds, from reading its events to its present (the wait for the
// next frame left out). The browser build tells its page the same figure.
void ReportFrameCost(double ms) {
    static FILE* out = [] {
        const char* file = std::getenv("FF_FRAME_COST_FILE");
        return file && *file ? std::fopen(file, "a") : nullptr;
    }();
    if (!out) return;
    std::fprintf(out, "%.3f\n", ms);
    std::fflush(out);
}

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Whether the video start can be expected to give a window someone sees.
// Only then is the scene built beside it: a start that is refused for want
// of a display builds nothing and leaves the data directory alone.
bool DisplayExpected() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER); // the environment's SDL_VIDEODRIVER too
    if (driver && IsInvisibleDriver(driver)) return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

} // namespace

struct WindowBackend::Impl {
    // Draws the scene into the game-area texture as the last presentation
    // step of a frame, when anything changed.
    struct Presenter : SceneSystem {
        explicit Presenter(Impl& owner) : impl(owner) {}
        void Present(Scene& scene) override { impl.DrawScene(scene); }
        Impl& impl;
    };

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* area = nullptr; // the game area, drawn at its pixel size
    Rect areaRect;
    int areaWidth = 0, areaHeight = 0;
    RendererKind kind = RendererKind::Software;
    bool vsync = false;
    bool closed = false;
    bool paused = false;
    bool areaDirty = true;   // the texture was remade and holds nothing yet
    bool drawn = false;      // the scene was drawn during this frame
    bool needPresent = true; // the window needs the area copied again
    bool presentedOnce = false;
    bool audioStarted = false;
    Uint64 lastCounter = 0;
    Uint64 frameStart = 0; // when the current frame began reading its events
    std::unique_ptr<SceneRenderer> drawer;
    std::unique_ptr<Presenter> presenter;
    std::unique_ptr<GameHost> host;
    WindowInput input;

    ~Impl() {
        TextInput::SetHandler(nullptr);
        host.reset();
        presenter.reset();
        drawer.reset();
        if (area) SDL_DestroyTexture(area);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        X11WindowWatch::Settle();
#if defined(__SANITIZE_ADDRESS__)
        // Leak-checked builds free everything SDL holds, its D-Bus link too.
        SDL_Quit();
#else
        // Only video: the mixer leaves an open audio device to the process's
        // exit (closing it takes tens of milliseconds), and SDL_Quit would
        // close it after all.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
#endif
    }

    // Fits the game area to the window's current pixel size.
    void UpdateArea() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        areaRect = GameArea(w, h);
        const int aw = std::max(1, int(areaRect.w)), ah = std::max(1, int(areaRect.h));
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        input.SetMapping(ww > 0 ? float(w) / float(ww) : 1.0f, wh > 0 ? float(h) / float(wh) : 1.0f,
                         {areaRect.x, areaRect.y}, {float(w), float(h)});
        Application::screenWidth = aw;
        Application::screenHeight = ah;
        if (area && aw == areaWidth && ah == areaHeight) return;
        if (area) SDL_DestroyTexture(area);
        area = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, aw, ah);
        areaWidth = aw;
        areaHeight = ah;
        areaDirty = true;
        needPresent = true;
    }

    void DrawScene(Scene& scene) {
        // Minimised, nobody sees it: frames go on, drawing waits for the
        // window to come back.
        if (paused) {
            areaDirty = true;
            return;
        }
        const UiLayout* laidOut = host->SettledLayout(areaWidth, areaHeight);
        if (areaDirty || drawer->NeedsRedraw(scene, laidOut)) Render(scene, laidOut);
    }

    // `laidOut`: this frame's settled layout, when drawing in the frame.
    void Render(Scene& scene, const UiLayout* laidOut = nullptr) {
        if (!area) return;
        SDL_SetRenderTarget(renderer, area);
        if (areaDirty) drawer->ForgetTarget();
        drawer->Draw(scene, laidOut);
        SDL_SetRenderTarget(renderer, nullptr);
        areaDirty = false;
        drawn = true;
    }

    void PresentWindow() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect dst{int(areaRect.x), int(areaRect.y), areaWidth, areaHeight};
        if (area) SDL_RenderCopy(renderer, area, nullptr, &dst);
        SDL_RenderPresent(renderer);
        needPresent = false;
        if (!presentedOnce) ReportFirstPresent();
        const double ms =
            double(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / double(SDL_GetPerformanceFrequency());
        ReportFrameCost(ms);
        browser::NoteFramePresented(ms);
        presentedOnce = true;
    }

    void HandleEvent(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            if (!closed) {
                closed = true;
                host->Quit();
            }
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); return;
            case SDL_WINDOWEVENT_RESTORED: SetPaused(false); return;
            // A page's tab hidden or shown again (the desktop has minimised
            // and restored for it).
            case SDL_WINDOWEVENT_HIDDEN:
                if (browser::kBuild) SetPaused(true);
                return;
            case SDL_WINDOWEVENT_SHOWN:
                if (browser::kBuild) SetPaused(false);
                return;
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateArea(); return;
            case SDL_WINDOWEVENT_EXPOSED: needPresent = true; return;
            default: return;
            }
        case SDL_RENDER_TARGETS_RESET:
            // The game area's pixels are gone: the next frame draws all of it.
            areaDirty = true;
            needPresent = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); return;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return;
        default: input.Translate(e); return;
        }
    }

    void SetPaused(bool value) {
        if (paused == value) return;
        paused = value;
        host->scene().SendApplicationPause(value);
        // A page can be closed without another word once hidden.
        if (value) browser::PersistData();
    }

    void Step() {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 start = SDL_GetPerformanceCounter();
        frameStart = start;
        // Nobody can have done anything in a window not yet shown, and the
        // first look at its events waits on the display: the first frame is
        // drawn and shown first, its events read by the next one.
        if (presentedOnce) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) HandleEvent(e);
            // Destroyed by another program: closed, as if the player had closed it.
            if (!closed && X11WindowWatch::Gone()) {
                closed = true;
                host->Quit();
            }
            if (closed) return;
        }

        const double delta = lastCounter ? double(start - lastCounter) / double(freq) : Backend::kFrameSeconds;
        lastCounter = start;
        drawn = false;
        host->Frame(delta);
        bool presented = false;
        if (!paused && (drawn || needPresent)) {
            PresentWindow();
            presented = true;
        }
        // The sound starts once the first frame is on screen: loading the
        // mixer and starting its thread would otherwise hold that frame
        // back. Sounds asked for meanwhile wait for the device as they
        // would for a slow one.
        if (!audioStarted) {
            audioStarted = true;
            host->StartAudioDevice();
        }
        // With vsync a present already waited for the display.
        if (vsync && presented) return;
        const int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
        const double elapsed = double(SDL_GetPerformanceCounter() - start) / double(freq);
        const double left = 1.0 / fps - elapsed;
        if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
    }
};

RendererKind WindowBackend::ChooseRenderer() {
    if (EnvIs("LIBGL_ALWAYS_SOFTWARE", "1") || EnvIs("SDL_RENDER_DRIVER", "software")) return RendererKind::Software;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with("renderD")) return RendererKind::Accelerated;
    return RendererKind::Software;
}

Rect WindowBackend::GameArea(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Wider than 9:16: bars left and right; taller: bars above and below.
    if (int64_t(width) * 16 > int64_t(height) * 9) {
        const int w = int((int64_t(height) * 9 + 8) / 16);
        return {float((width - w) / 2), 0, float(w), float(height)};
    }
    const int h = int((int64_t(width) * 16 + 4) / 9);
    return {0, float((height - h) / 2), float(width), float(std::min(h, height))};
}

namespace {

// Makes the host and runs the preparation on a worker; the result is taken
// (and the worker joined) once, or when this goes out of scope.
class HostBuilder {
public:
    HostBuilder(const HostOptions& options, const std::function<void(GameHost&)>& prepare)
        : _thread([this, options, prepare] {
              _host = GameHost::Create(options);
              if (prepare) prepare(*_host);
          }) {}
    ~HostBuilder() { Join(); }
    HostBuilder(const HostBuilder&) = delete;
    HostBuilder& operator=(const HostBuilder&) = delete;

    std::unique_ptr<GameHost> Take() {
        Join();
        return std::move(_host);
    }

private:
    void Join() {
        if (_thread.joinable()) _thread.join();
    }
    std::unique_ptr<GameHost> _host;
    std::thread _thread;
};

} // namespace

ErrorOr<std::unique_ptr<WindowBackend>> WindowBackend::Open(HostOptions options,
                                                            const std::function<void(GameHost&)>& prepare) {
    options.mode = HostMode::Window;
    // The scene is built for the area the window opens with; a window the
    // system makes another size is fitted on its first frame, as any resize.
    const Rect opening = GameArea(kDefaultWidth, kDefaultHeight);
    options.screenWidth = int(opening.w);
    options.screenHeight = int(opening.h);
    // SDL starts its clock on first use; starting it here means the worker
    // and the video start below cannot both do it at once. (SDL_Init would
    // also start it, but first makes SDL's D-Bus link, which may wait on a
    // helper program: the worker would start that much later.)
    SDL_GetTicks64();
    std::optional<HostBuilder> builder;
    if (DisplayExpected()) builder.emplace(options, prepare);

    auto fail = [&](const std::string& what) { return Error(what + ": " + SDL_GetError()); };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("cannot start the video system");
    }
    // With no display SDL falls back to a driver that draws into memory: the
    // game would run on, unseen, until killed.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && IsInvisibleDriver(driver)) {
        builder.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Error(std::string("no display to show a window on (SDL's video driver \"") + driver +
                     "\" shows nothing)");
    }
    auto impl = std::make_unique<Impl>();
    impl->kind = ChooseRenderer();
    // Without a GPU, drawing straight into the window's own surface is the
    // cheapest road; a GL context would only add start-up time and memory.
    if (impl->kind == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->window = SDL_CreateWindow("fourfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                    kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) return fail("cannot open a window");
    X11WindowWatch::Watch(impl->window);
    if (impl->kind == RendererKind::Accelerated) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        impl->vsync = impl->renderer != nullptr;
        if (!impl->renderer) {
            impl->kind = RendererKind::Software;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail("cannot draw in the window");

    // The host applied --assets: the renderer finds its fonts there.
    if (!builder) builder.emplace(options, prepare);
    impl->host = builder->Take();
    impl->drawer = std::make_unique<SceneRenderer>(impl->renderer);
    impl->UpdateArea();
    impl->presenter = std::make_unique<Impl::Presenter>(*impl);
    impl->host->AddPresenter(impl->presenter.get());

    SDL_Window* window = impl->window;
    impl->host->device().SetMoveToBackHandler([window] { SDL_MinimizeWindow(window); });
    // A desktop leaves a game by closing it: the next frame reads this as the
    // window being closed.
    impl->host->device().SetLeaveHandler([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    TextInput::SetHandler([](bool on) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    return std::unique_ptr<WindowBackend>(new WindowBackend(std::move(impl)));
}

WindowBackend::WindowBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
WindowBackend::~WindowBackend() = default;

GameHost& WindowBackend::host() { return *_impl->host; }
bool WindowBackend::closed() const { return _impl->closed; }
RendererKind WindowBackend::rendererKind() const { return _impl->kind; }

void WindowBackend::RunFrames(int n) {
    for (int i = 0; i < n && !_impl->closed; ++i) _impl->Step();
}

void WindowBackend::RunFor(double seconds) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    while (!_impl->closed && double(SDL_GetPerformanceCounter() - start) / double(freq) < seconds) _impl->Step();
}

void WindowBackend::Idle() {
    if (!_impl->closed) _impl->Step();
}

ErrorOr<void> WindowBackend::SaveScreenshot(const std::string& file) {
    Impl& m = *_impl;
    m.Render(m.host->scene());
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, m.areaWidth, m.areaHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot != nullptr;
    if (ok) {
        SDL_SetRenderTarget(m.renderer, m.area);
        ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
        SDL_SetRenderTarget(m.renderer, nullptr);
    }
    ErrorOr<void> saved =
        ok ? WritePng(shot, file) : Error("could not read the window's frame for " + file + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    m.needPresent = true;
    return saved;
}

} // namespace ff
