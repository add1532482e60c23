/*
 * Cuts a path at its slashes into names that are views of the caller's text, so they must not
 * outlive it.
 */
#include "platform/runtime/ObjectPath.h"

namespace ff {

std::vector<std::string_view> SplitPath(std::string_view path, EmptyNames emptyNames) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty() || emptyNames == EmptyNames::Keep) names.push_back(name);
        if (slash == std::string_view::npos) break;
        // For "a/" this leaves an empty path, which ends the loop.
        path.remove_prefix(slash + 1);
    }
    return names;
}

} // namespace ff
