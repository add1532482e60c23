/*
 * Keeps one table of builder functions by path for the whole process; registering fills it, and
 * instantiating looks a path up and calls what it finds.
 */
#include "platform/runtime/PrefabLibrary.h"

#include <map>

namespace ff {

namespace {
// Made on first use, so a registration during static initialisation finds it ready.
std::map<std::string, PrefabLibrary::Builder, std::less<>>& Templates() {
    static std::map<std::string, PrefabLibrary::Builder, std::less<>> templates;
    return templates;
}
} // namespace

// Registering a path again replaces its builder.
void PrefabLibrary::Register(std::string path, Builder builder) { Templates()[std::move(path)] = std::move(builder); }

Object* PrefabLibrary::Instantiate(std::string_view path, Object& parent) {
    auto it = Templates().find(path);
    return it == Templates().end() ? nullptr : it->second(parent);
}

bool PrefabLibrary::Has(std::string_view path) { return Templates().find(path) != Templates().end(); }

} // namespace ff
