#pragma once

#include "app/LinkGuard.h"

#include <iosfwd>

namespace ff {

class Scene;

// The scene tree as text for --dump-tree: every object, inactive ones too, in
// tree order, one line each: its full path, then its components' type names
// ("Canvas/HomeScreen/btnPlay Image Button Animator").
class SceneTreeDump {
public:
    static void Write(const Scene& scene, std::ostream& out);
};

} // namespace ff
