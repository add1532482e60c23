#pragma once

#include "core/LinkGuard.h"

#include <string>

// The privacy statement the consent panel and the settings open: the web
// address a release sets (FF_PRIVACY_POLICY_URL), or else the game's own
// page among its installed files (Privacy/privacy-xx.html), in the language
// being played, English where that language has none.
namespace PrivacyPage {

// `releaseAddress` empty: the own page's file:// address (empty when the
// content has no statement at all).
std::string Address(const std::string& releaseAddress);

} // namespace PrivacyPage
