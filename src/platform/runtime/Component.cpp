/*
 * Connects a behaviour to the scene that runs its delayed calls and routines, and keeps the table
 * of methods that may be called by name. Scheduling, stopping and querying all go through the
 * scene of the owning object, so they need the behaviour to be attached first.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Object.h"
#include "platform/base/ProgrammingError.h"
#include "platform/runtime/Scene.h"

namespace ff {

Scene& Component::scene() const { return _object->scene(); }

const CallTable::Method* CallTable::Find(std::string_view name) const {
    for (const Entry& entry : _methods)
        if (entry.name == name) return &entry.method;
    return nullptr;
}

// Names have to be unique because Find returns the first match, and a second entry would never be
// reached.
void CallTable::Add(std::string name, Method method, std::any pointer) {
    if (Find(name)) ProgrammingError("method \"" + name + "\" registered twice for delayed calls");
    _methods.push_back({std::move(name), std::move(method), std::move(pointer)});
}

Behaviour::~Behaviour() {
    // An unattached behaviour has no scene to ask. Otherwise its pending calls and routines are
    // withdrawn, so none is left referring to a destroyed behaviour.
    if (_object && !_object->scene()._tearingDown) {
        _object->scene().delayedCalls().Cancel(*this);
        _object->scene().routines().StopAll(*this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the object check, so a choice made while unattached is kept.
    _enabled = enabled;
    if (!_object) return;
    // Disabling is passed on unconditionally, while enabling waits for a behaviour that is awake,
    // on an active object not about to be destroyed.
    if (!enabled)
        scene().DisableBehaviour(*this);
    else if (_awoken && _object->activeInHierarchy() && !_object->destroyPending())
        scene().EnableBehaviour(*this);
}

void Behaviour::Invoke(std::string_view method, double seconds) {
    const CallTable* table = Callables();
    // Checked when scheduling, so a misspelt name shows at the call that used it, not when the
    // delay runs out.
    if (!table || !table->Find(method))
        ProgrammingError(std::string(TypeName()) + " has no method \"" + std::string(method) +
                         "\" registered for delayed calls");
    scene().delayedCalls().Schedule(*this, method, seconds);
}
void Behaviour::NotRegistered() const {
    ProgrammingError(std::string(TypeName()) + " has a method called by pointer that is not registered for delayed calls");
}

bool Behaviour::IsInvoking(std::string_view method) const { return scene().delayedCalls().IsPending(*this, method); }
bool Behaviour::IsInvoking() const { return scene().delayedCalls().IsPending(*this); }
void Behaviour::CancelInvoke(std::string_view method) { scene().delayedCalls().Cancel(*this, method); }
void Behaviour::CancelInvoke() { scene().delayedCalls().Cancel(*this); }

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    return scene().routines().Start(*this, std::move(routine), std::move(name));
}
void Behaviour::StopRoutine(std::string_view name) { scene().routines().Stop(*this, name); }
void Behaviour::StopRoutine(const RoutineHandle& handle) { scene().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { scene().routines().StopAll(*this); }

} // namespace ff
