#pragma once

#include "platform/runtime/LinkGuard.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/RectTransform.h"
#include "platform/runtime/Ref.h"

namespace ff {

class Scene;

// A node of the scene tree: name, tag, active flag, ordered children (later
// siblings draw on top) and components. The tree owns objects; objects own
// their children and components.
class Object : public Trackable {
public:
    std::string name;
    std::string tag;
    RectTransform rect;

    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& scene() const { return *_scene; }
    Object* parent() const;
    const std::vector<std::unique_ptr<Object>>& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    Object* child(std::size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Marked for destruction at the end of this frame.
    bool destroyPending() const { return _destroyPending; }

    // Moves this object under another (nullptr: a top-level object), at the
    // given sibling index or last.
    void SetParent(Object* newParent, int index = -1);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // A new child object; it wakes at once when this object is active.
    Object* CreateChild(std::string childName);
    // The descendant at a "/"-separated path of names below this object;
    // empty names are skipped, so "a//b/" is "a/b" and "" is this object.
    Object* Find(std::string_view path) const;
    // Names from the top-level object down to this one, "/"-separated.
    std::string path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object and its descendants, depth first in tree order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& c : _children)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Behaviour;
    explicit Object(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    // The descendant reached by following child names from here.
    Object* Descend(std::span<const std::string_view> names) const;

    Scene* _scene;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _sceneRoot = false; // the invisible holder of top-level objects
};

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

} // namespace ff
