/*
 * Maintains the object tree and tells the scene when a change in it switches objects on or off.
 * Parents own their children, and an invisible root holds the top-level objects; parent() and
 * path() hide that root. SetActive and SetParent compare activeInHierarchy before and after the
 * change and call the scene only if it differs.
 */
#include "platform/runtime/Object.h"

#include <algorithm>

#include "platform/runtime/ObjectPath.h"
#include "platform/runtime/ObjectTree.h"
#include "platform/runtime/Scene.h"

namespace ff {

Object::Object(Scene& scene, std::string objectName) : name(std::move(objectName)), _scene(&scene) {}

Object::~Object() {
    // Children first, then our own components, while the scene pointer and
    // this object are still whole.
    _children.clear();
    _components.clear();
}

Object* Object::parent() const { return _parent && !_parent->_sceneRoot ? _parent : nullptr; }

// Every object on the way up must be active and the walk must end at the scene root, so an object
// outside the tree is never active.
bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->_parent) {
        if (o->_sceneRoot) return true;
        if (!o->_activeSelf) return false;
    }
    return false;
}

void Object::SetActive(bool active) {
    if (active == _activeSelf) return;
    const bool was = activeInHierarchy();
    _activeSelf = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent only the flag changes, and it takes effect once the parent becomes
    // active.
    if (was == now) return;
    if (now)
        _scene->Activate(*this);
    else
        _scene->Deactivate(*this);
}

void Object::SetParent(Object* newParent, int index) {
    Object* target = newParent ? newParent : _scene->_root.get();
    if (target == _parent && index < 0) {
        SetAsLastSibling();
        return;
    }
    // The walk starts at the target itself, so making an object its own parent is refused too,
    // without any change.
    for (Object* p = target; p; p = p->_parent)
        if (p == this) return; // cannot move below itself
    const bool was = activeInHierarchy();
    std::unique_ptr<Object> self = TakeOwned(_parent->_children, *this);
    auto& to = target->_children;
    // Worked out after the object has left its old list, because removal shifts positions when
    // both lists are the same. An index past the end means last.
    const auto at = index < 0 || index > static_cast<int>(to.size()) ? to.end() : to.begin() + index;
    to.insert(at, std::move(self));
    _parent = target;
    const bool now = activeInHierarchy();
    if (was != now) {
        if (now)
            _scene->Activate(*this);
        else
            _scene->Deactivate(*this);
    }
}

int Object::siblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    const int from = siblingIndex();
    // The index is the final position: moving A to 2 in A, B, C, D first leaves B, C, D and then
    // gives B, C, A, D.
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()) - 1);
}

Object* Object::CreateChild(std::string childName) { return _scene->CreateObject(std::move(childName), this); }

Object* Object::Find(std::string_view path) const { return Descend(SplitPath(path, EmptyNames::Skip)); }

// Among siblings with the same name the first one wins, and inactive objects are found as well.
// With no names the result is this object.
Object* Object::Descend(std::span<const std::string_view> names) const {
    const Object* at = this;
    for (std::string_view name : names) {
        const Object* next = nullptr;
        for (auto& c : at->_children)
            if (c->name == name) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Object*>(at);
}

// Names need not be unique among siblings, so a path may lead Find to a different object.
std::string Object::path() const {
    if (_sceneRoot) return {};
    const Object* p = parent();
    return p ? p->path() + "/" + name : name;
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    component->_behaviour = dynamic_cast<Behaviour*>(component.get());
    // Taken before the move below empties the pointer. The back pointers are set first so that the
    // component can reach its object and scene by the time the scene hears of it.
    Component& c = *component;
    _components.push_back(std::move(component));
    _scene->ComponentAdded(c);
}

} // namespace ff
