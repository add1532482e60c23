#pragma once

#include "platform/host/LinkGuard.h"

#include <memory>

#include "platform/host/Backend.h"
#include "platform/host/HostOptions.h"

namespace ff {

// No window and no audio device: a drawable area of the options' size
// (1080×1920 unless asked), time that moves only when the driver runs
// frames, pictures drawn only for screenshots. Leaving the game (the quit
// question's yes) ends it as closing a window does: the quit notifications
// go out after that frame and no further frame runs.
class HeadlessBackend : public Backend {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    // Larger areas would only cost screenshot memory; smaller ones cannot lay
    // the screens out.
    static constexpr int kMinSide = 240, kMaxSide = 8192;

    // Forces the headless mode on the options.
    explicit HeadlessBackend(HostOptions options);
    ~HeadlessBackend() override;

    GameHost& host() override { return *_host; }
    void RunFrames(int n) override;
    void RunFor(double seconds) override;
    void Idle() override {}
    ErrorOr<void> SaveScreenshot(const std::string& file) override;
    bool closed() const override;
    int width() const { return _width; }
    int height() const { return _height; }

    // Frames that `seconds` of game time take (rounded up, none for <= 0).
    static int FramesFor(double seconds);

private:
    std::unique_ptr<GameHost> _host;
    int _width = kWidth, _height = kHeight;
    bool _leaveAsked = false;
};

} // namespace ff
