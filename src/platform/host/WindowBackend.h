#pragma once

#include "platform/host/LinkGuard.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/host/Backend.h"
#include "platform/host/HostOptions.h"
#include "platform/base/Math.h"

namespace ff {

enum class RendererKind { Software, Accelerated };

// The game in a desktop window: 540×960 by default, resizable, the 9:16 game
// area centred with bars around it. Frames follow real time, paced to the
// game's target frame rate; the scene is drawn only when something changed.
class WindowBackend : public Backend {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // An error saying why when no window can be had: no video
    // system, or only one that shows nothing (SDL's offscreen and dummy
    // drivers, which it falls back to without a display).
    //
    // `prepare` runs on a worker thread with the new host while the window
    // and its renderer open, so building the scene does not wait for the
    // display; it must leave SDL's video side and the audio device alone
    // (the device opens once the window is up). It has finished when Open
    // returns, whether a window could be had or not.
    static ErrorOr<std::unique_ptr<WindowBackend>> Open(HostOptions options,
                                                        const std::function<void(GameHost&)>& prepare = {});
    ~WindowBackend() override;

    GameHost& host() override;
    void RunFrames(int n) override;
    void RunFor(double seconds) override;
    void Idle() override;
    ErrorOr<void> SaveScreenshot(const std::string& file) override;
    bool closed() const override;

    RendererKind rendererKind() const;

    // The centred 9:16 area inside a drawable of the given pixel size.
    static Rect GameArea(int width, int height);
    // A machine without a GPU render node (or told to render in software)
    // gets the software renderer: it starts faster and smaller there.
    static RendererKind ChooseRenderer();

private:
    struct Impl;
    explicit WindowBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace ff
