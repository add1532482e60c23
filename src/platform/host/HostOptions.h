#pragma once

#include "platform/host/LinkGuard.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/LocalDateTime.h"
#include "platform/services/LocalRewardedVideoService.h"
#include "platform/ui/TextScale.h"

namespace ff {

enum class HostMode { Headless, Window };

// Everything a launch decides before the scene is built: where data and
// content live, and the knobs that make a run repeatable.
struct HostOptions {
    HostMode mode = HostMode::Headless;
    std::filesystem::path dataDir;   // empty: DataDirectory::Default()
    std::filesystem::path assetsDir; // empty: the resource loader's default root
    std::optional<LocalDateTime> clock; // the local wall-clock reading at launch
    std::optional<uint64_t> seed;
    std::string languageName;           // empty: the environment's language
    // The remote values file; empty: remote-config.json in the data directory.
    std::filesystem::path remoteConfigFile;
    bool offline = false;
    bool fromNotification = false;
    // The theme for this launch only ("light", "dark", "high-contrast");
    // empty: the player's stored choice.
    std::string theme;
    RewardedVideoSupply rewardedVideos = RewardedVideoSupply::Local;
    // The text size for this launch only; none: the player's stored choice.
    std::optional<TextSize> textSize;
    // The headless drawable area in pixels; a window ignores it. The default
    // is the reference 9:16 screen; a taller one (1080×2400) stands for the
    // tall phones the interface must also fit.
    int headlessWidth = 1080;
    int headlessHeight = 1920;
    // A script may move the wall clock, so a window then runs a controlled
    // clock even without a start time.
    bool scripted = false;
    // The drawable game area the scene is built for, in pixels; a window
    // sets it to the area it opens with.
    int screenWidth = 1080;
    int screenHeight = 1920;
};

} // namespace ff
