#pragma once

#include "platform/runtime/LinkGuard.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Ref.h"

namespace ff {

class Object;
class Scene;
class Behaviour;

// Declares the boilerplate every concrete component needs: its type name (for
// the scene dump) and a state-copying clone (for copying templates).
#define FF_COMPONENT(T)                                                                    \
public:                                                                                    \
    static constexpr std::string_view kTypeName = #T;                                      \
    std::string_view TypeName() const override { return kTypeName; }                       \
    std::unique_ptr<::ff::Component> Clone() const override { return std::make_unique<T>(*this); }

// A component belongs to exactly one object, which owns it.
class Component : public Trackable {
public:
    Component() = default;
    Component(const Component& other) : Trackable(other) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists every Ref field once so copies of a template can be rewired.
    virtual void RemapRefs(const RefRemapper&) {}

    Object& object() const { return *_object; }
    Scene& scene() const;

    template <class T>
    T* GetComponent() const;

private:
    friend class Object;
    friend class Scene;
    friend class Behaviour;
    Object* _object = nullptr;
    Behaviour* _behaviour = nullptr; // this, when it is a behaviour
    bool _awoken = false;
};

class Behaviour;

// Methods a behaviour class makes callable by name (delayed calls). Built once
// per class; a duplicate name is a programming error caught at registration.
class CallTable {
public:
    using Method = std::function<void(Behaviour&)>;

    template <class T>
    static CallTable Of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
        CallTable table;
        for (auto& [name, method] : methods) {
            auto m = method;
            table.Add(name, [m](Behaviour& b) { (static_cast<T&>(b).*m)(); });
        }
        return table;
    }
    const Method* Find(std::string_view name) const;

private:
    void Add(std::string name, Method method);
    std::vector<std::pair<std::string, Method>> _methods;
};

class Routine;
class RoutineHandle;

// A component with lifecycle callbacks, an enabled flag, delayed calls by
// name and routines.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return _live; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics trigger callbacks (the other collider's object).
    virtual void OnTriggerEnter2D(Object& /*other*/) {}
    virtual void OnTriggerExit2D(Object& /*other*/) {}

    // Delayed calls of this behaviour's own registered methods, in game time.
    void Invoke(std::string_view method, double seconds);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;
    void CancelInvoke(std::string_view method);
    void CancelInvoke();

    // Routines hosted by this behaviour; they run the first step at once.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual const CallTable* Callables() const { return nullptr; }

private:
    friend class Scene;
    friend class Object;
    bool _enabled = true;
    bool _live = false;      // OnEnable has run and OnDisable has not since
    bool _started = false;
    bool _startQueued = false;
};

} // namespace ff
