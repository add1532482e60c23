#pragma once

#include "platform/runtime/LinkGuard.h"

#include <string_view>
#include <vector>

namespace ff {

// What a path makes of an empty name, as between the slashes of "a//b".
enum class EmptyNames {
    Skip, // "/a//b/" is "a/b": the look-ups by path (Object::Find, Scene::Find)
    Keep, // "a//b" asks for an object with an empty name between a and b: the
          // automation driver's paths, so a script's stray slash finds nothing
          // rather than being mended
};

// The names of a "/"-separated path of object names, first to last. Nothing
// follows a final "/", so "a/" is "a" under either rule and "" has no names.
// What a leading "/" means is the caller's: Scene::Find always starts at the
// top, the automation driver reads it as "the whole path from the top".
std::vector<std::string_view> SplitPath(std::string_view path, EmptyNames emptyNames);

} // namespace ff
