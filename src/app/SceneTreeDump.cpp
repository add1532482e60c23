#include "app/SceneTreeDump.h"

#include <ostream>
#include <string>

#include "platform/runtime/Scene.h"

namespace ff {

void SceneTreeDump::Write(const Scene& scene, std::ostream& out) {
    // Paths grow down the walk instead of being rebuilt for every object.
    std::vector<std::string> prefix;
    std::function<void(const Object&)> visit = [&](const Object& o) {
        const std::string path = prefix.empty() ? o.name : prefix.back() + "/" + o.name;
        out << path;
        for (auto& c : o.components()) out << ' ' << c->TypeName();
        out << '\n';
        prefix.push_back(path);
        for (auto& child : o.children()) visit(*child);
        prefix.pop_back();
    };
    for (Object* root : scene.RootObjects()) visit(*root);
    out.flush();
}

} // namespace ff
