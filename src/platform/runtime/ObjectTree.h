#pragma once

#include "platform/runtime/LinkGuard.h"

#include <concepts>
#include <type_traits>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace ff {

// Which branches of a subtree a walk goes into.
enum class Branches {
    All,
    SwitchedOn, // not below a descendant whose own active flag is off; the top is always in
};

// An object and its descendants in tree order, listed before anything is done
// to them: callbacks run over the list may destroy what follows (the weak
// references then read empty), and objects added to the subtree meanwhile are
// not in it.
template <class O>
    requires std::same_as<std::remove_const_t<O>, Object>
std::vector<Ref<O>> CollectSubtree(O& top, Branches which) {
    std::vector<Ref<O>> out;
    std::vector<O*> pending{&top};
    while (!pending.empty()) {
        O* o = pending.back();
        pending.pop_back();
        out.emplace_back(o);
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (which == Branches::All || (*it)->activeSelf()) pending.push_back(it->get());
    }
    return out;
}

} // namespace ff
