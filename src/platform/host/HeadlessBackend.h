#pragma once

#include "platform/host/LinkGuard.h"

#include <memory>

#include "platform/host/Backend.h"
#include "platform/host/HostOptions.h"

namespace ff {

// No window and no audio device: a 1080×1920 drawable area, time that moves
// only when the driver runs frames, pictures drawn only for screenshots.
class HeadlessBackend : public Backend {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    // Forces the headless mode on the options.
    explicit HeadlessBackend(HostOptions options);
    ~HeadlessBackend() override;

    GameHost& host() override { return *_host; }
    void RunFrames(int n) override;
    void RunFor(double seconds) override;
    void Idle() override {}
    bool SaveScreenshot(const std::string& file, std::string* error) override;
    bool closed() const override { return false; }

    // Frames that `seconds` of game time take (rounded up, none for <= 0).
    static int FramesFor(double seconds);

private:
    std::unique_ptr<GameHost> _host;
};

} // namespace ff
