#pragma once

#include "platform/runtime/LinkGuard.h"

#include <algorithm>
#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace ff {

// Takes an object out of its parent's child list, or a component out of its
// object's list, and hands it to the caller: dropping the result frees it,
// only once the list is whole again, so nothing it does on its way out meets
// a list in mid-shift. Empty when the item is not in the list.
template <class T>
std::unique_ptr<T> TakeOwned(std::vector<std::unique_ptr<T>>& list, const T& item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &item; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<T> taken = std::move(*it);
    list.erase(it);
    return taken;
}

// Which branches of a subtree a walk goes into.
enum class Branches {
    All,
    SwitchedOn, // leaves out each descendant whose own active flag is off, with all
                // below it; the top is always in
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
