#pragma once

#include "scene/LinkGuard.h"

#include "services/PrivacyPolicyAddress.h"

// The game's pages outside the game. The consent panel and the settings open
// the same privacy policy, so it is written once: the release's address, or
// empty for the statement the game ships (services/PrivacyPage.h).
namespace GameLinks {

inline constexpr const char* kPrivacyPolicy = PrivacyPolicyAddress::kRelease;

} // namespace GameLinks
