#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Scene.h"

// Base of every component the game keeps exactly one live instance of. The
// instance resolves lazily: the registered one while it exists, else the
// first one in the scene (inactive objects included, so a screen that starts
// closed is still found), else a new object named "Controller" carrying one.
// Code that only reads (the automation state, checks) asks Existing(), which
// never adds to the scene and may answer empty.
template <class T>
class Singleton : public ff::Behaviour {
public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        ff::Scene* scene = ff::Scene::Current();
        if (!scene) return nullptr;
        T* found = scene->FindObjectOfType<T>(true);
        if (!found) {
            ff::Object* holder = scene->CreateObject("Controller");
            found = holder->AddComponent<T>();
        }
        instance = found;
        return found;
    }

    // The instance there is, found as Instance() finds it, or none: never
    // creates one, and leaves the registered instance as it was.
    static T* Existing() {
        if (T* live = instance.get()) return live;
        ff::Scene* scene = ff::Scene::Current();
        return scene ? scene->FindObjectOfType<T>(true) : nullptr;
    }

    // The creation hook: the first one registers, a duplicate removes its
    // whole object. Classes with a creation step of their own override it.
    void Awake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
        } else if (instance.get() != static_cast<T*>(this)) {
            scene().Destroy(&object());
        }
    }

protected:
    static inline ff::Ref<T> instance;
};
