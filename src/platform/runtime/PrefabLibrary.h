#pragma once

#include "platform/runtime/LinkGuard.h"

#include <functional>
#include <string>
#include <string_view>

namespace ff {

class Object;

// Object templates by resource path ("Prefabs/UIScreens/Shop"): each is a
// function that builds a fresh instance under a parent. The scene layer
// registers them; game code asks for them by path.
class PrefabLibrary {
public:
    using Builder = std::function<Object*(Object& parent)>;
    static void Register(std::string path, Builder builder);
    // A new instance under `parent`, or nullptr when no template has that path.
    static Object* Instantiate(std::string_view path, Object& parent);
    static bool Has(std::string_view path);
};

} // namespace ff
