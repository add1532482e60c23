#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>

namespace ff {

// The player's home directory: where files meant for the player to carry
// elsewhere (a copy of the saved game) are put, since a desktop game has no
// file picker. $HOME, else the account's home; empty when neither is known.
class HomeDirectory {
public:
    static std::filesystem::path Path();
};

} // namespace ff
