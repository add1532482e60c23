#pragma once

#include "platform/runtime/LinkGuard.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace ff {

class Trackable;

// The shared cell a weak reference reads through; its target is cleared when
// the tracked thing is destroyed.
struct Anchor {
    Trackable* target = nullptr;
};

// Base of everything a Ref can point at (objects and components).
class Trackable {
public:
    Trackable() : _anchor(std::make_shared<Anchor>(Anchor{this})) {}
    // A copy is a new thing with its own identity.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { _anchor->target = nullptr; }

    const std::shared_ptr<Anchor>& anchor() const { return _anchor; }

private:
    std::shared_ptr<Anchor> _anchor;
};

// A weak handle to a scene object or component: reads as empty once its
// target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _anchor(target ? static_cast<const Trackable*>(target)->anchor() : nullptr) {}

    T* get() const {
        if (!_anchor || !_anchor->target) return nullptr;
        return static_cast<T*>(_anchor->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { _anchor.reset(); }
    const std::shared_ptr<Anchor>& anchor() const { return _anchor; }

private:
    template <class>
    friend class Ref;
    friend class RefRemapper;
    std::shared_ptr<Anchor> _anchor;
};

// Redirects references into a copied subtree to the copies; references that
// point outside the copy are kept.
class RefRemapper {
public:
    void Map(const Trackable* original, const Trackable* copy) { _map[original] = copy; }

    template <class T>
    void operator()(Ref<T>& ref) const {
        if (!ref._anchor || !ref._anchor->target) return;
        auto it = _map.find(ref._anchor->target);
        if (it != _map.end()) ref._anchor = it->second->anchor();
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) (*this)(r);
    }

private:
    std::unordered_map<const Trackable*, const Trackable*> _map;
};

} // namespace ff
