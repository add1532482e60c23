#pragma once

#include "platform/runtime/LinkGuard.h"

#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
// Code names a method by its member pointer, which the table turns into the
// registered name; a name as text is for names that come as data.
class CallTable {
public:
    using Method = std::function<void(Behaviour&)>;

    template <class T>
    static CallTable Of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
        CallTable table;
        for (auto& [name, method] : methods) {
            auto m = method;
            table.Add(name, [m](Behaviour& b) { (static_cast<T&>(b).*m)(); }, std::any(m));
        }
        return table;
    }
    const Method* Find(std::string_view name) const;
    // The name `method` is registered under; empty when it is not in the table.
    template <class T>
    std::string_view NameOf(void (T::*method)()) const {
        for (const Entry& entry : _methods)
            if (const auto* registered = std::any_cast<void (T::*)()>(&entry.pointer); registered && *registered == method)
                return entry.name;
        return {};
    }

private:
    struct Entry {
        std::string name;
        Method method;
        std::any pointer; // the member pointer it was registered with
    };
    void Add(std::string name, Method method, std::any pointer);
    std::vector<Entry> _methods;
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
    // The same by member pointer, so a method that is not there does not
    // build; one not registered for delayed calls is a programming error.
    template <class T>
    void Invoke(void (T::*method)(), double seconds) {
        Invoke(RegisteredName(method), seconds);
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvoking(RegisteredName(method));
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvoke(RegisteredName(method));
    }

    // Routines hosted by this behaviour; they run the first step at once.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual const CallTable* Callables() const { return nullptr; }

private:
    template <class T>
    std::string_view RegisteredName(void (T::*method)()) const {
        static_assert(std::is_base_of_v<Behaviour, T>, "a delayed call is of a behaviour's own method");
        const CallTable* table = Callables();
        const std::string_view name = table ? table->NameOf(method) : std::string_view();
        if (name.empty()) NotRegistered();
        return name;
    }
    [[noreturn]] void NotRegistered() const;

    friend class Scene;
    friend class Object;
    bool _enabled = true;
    bool _live = false;      // OnEnable has run and OnDisable has not since
    bool _started = false;
    bool _startQueued = false;
};

} // namespace ff
