/*
 * Looks up the home directory, treating an empty HOME as unset and falling back to the real user's
 * account entry.
 */
#include "platform/services/HomeDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace ff {

std::filesystem::path HomeDirectory::Path() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return account->pw_dir;
    return {};
}

} // namespace ff
