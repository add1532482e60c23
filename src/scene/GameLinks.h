#pragma once

#include "scene/LinkGuard.h"

// The game's pages outside the game. The consent panel and the settings open
// the same privacy policy, so it is written once.
namespace GameLinks {

inline constexpr const char* kPrivacyPolicy = "https://fourfold.game/privacy";

} // namespace GameLinks
