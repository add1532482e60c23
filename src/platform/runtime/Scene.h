#pragma once

#include "platform/runtime/LinkGuard.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/DelayedCalls.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/RoutineScheduler.h"

namespace ff {

class Scene;

// A runtime service with its own slots in the frame: physics after the fixed
// updates, UI input dispatch before Update, presentation (layout, animation,
// render) after LateUpdate. Systems are owned elsewhere and outlive the frame.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(Scene&) {}
    virtual void DispatchInput(Scene&) {}
    virtual void Present(Scene&) {}
};

// The runtime of one running game: the tree of objects, the frame loop and
// the lifecycle; it owns the delayed calls and the routines and gives each its
// place in the frame. The only code that calls lifecycle hooks. One scene is
// current at a time (the newest one constructed).
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    // Scenes by name, built by a function that creates their objects.
    static void RegisterBuilder(std::string name, Builder builder);
    // Values a game keeps outside the scene for one run (static flags, a
    // cooldown in memory) go back to how a new process has them: each reset
    // registered here, by name, is called by every new Scene before anything
    // is built in it, so no run starts with what an earlier one left.
    static void RegisterRunReset(std::string name, std::function<void()> reset);
    // Replaces the loaded scene's objects (objects kept across loads stay).
    // Inside a frame the load happens at the end of that frame.
    void LoadScene(const std::string& name);
    // Replaces the loaded scene at the end of the current frame (between
    // frames, of the next one), so the frame that asks still finishes in the
    // old scene. False, and nothing is scheduled, when no scene of that name
    // is registered.
    bool LoadSceneAsync(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // Builds objects with the given function, then wakes them all in tree
    // order before any Start runs.
    void Load(const Builder& builder);
    const std::string& sceneName() const { return _sceneName; }

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Copies a template's subtree with every component's state; references
    // inside the copy are redirected to the copies.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Destroys at once, with OnDisable/OnDestroy; for teardown and tools.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);

    // Top-level objects, in order: the loaded scene's, then those kept across loads.
    std::vector<Object*> RootObjects() const;
    // The look-ups below all find an object marked for destruction until the
    // end of the frame, as they find any other.

    // The object at a full "/"-separated path from a top-level object; empty
    // names are skipped, as in Object::Find.
    Object* Find(std::string_view path) const;
    Object* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        Walk([&](Object& o) {
            if (found) return false;
            if (!includeInactive && !o.activeInHierarchy()) return false;
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk([&](Object& o) {
            if (!includeInactive && !o.activeInHierarchy()) return false;
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Depth-first in tree order; the visitor returns false to skip the subtree.
    void Walk(const std::function<bool(Object&)>& visit) const;

    // One frame of the frame order, given the real seconds since the last.
    void Frame(double realDeltaSeconds);
    bool inFrame() const { return _inFrame; }

    void AddSystem(SceneSystem* system);
    void RemoveSystem(SceneSystem* system);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    std::size_t runningRoutineCount() const { return _routines.runningCount(); }

private:
    friend class Object;
    friend class Behaviour;
    friend struct Routine::ChildAwaiter;

    // Scheduling, used through Behaviour.
    DelayedCalls& delayedCalls() { return _delayedCalls; }
    RoutineScheduler& routines() { return _routines; }

    Object* NewObject(std::string name, Object* parent);
    void Activate(Object& object);   // object became active in the hierarchy
    void Deactivate(Object& object); // object stopped being active in the hierarchy
    void Wake(Behaviour& b);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void ComponentAdded(Component& c);
    void RunPendingStarts();
    void FixedStep();
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn);
    void FlushDestroyed();
    void Teardown(Object& object);
    void DoLoadScene(const std::string& name);
    // One object and its components, without its children.
    Object* CopyObject(const Object& src, Object* dstParent, RefRemapper& map);

    std::unique_ptr<Object> _root;       // the loaded scene's top-level objects
    std::unique_ptr<Object> _persistent; // kept across scene loads
    std::string _sceneName;
    std::vector<SceneSystem*> _systems;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    DelayedCalls _delayedCalls;
    RoutineScheduler _routines;
    std::string _pendingLoad;
    int _quiet = 0; // while building, objects wake only when the build is done
    bool _inFrame = false;
    bool _tearingDown = false;
    double _fixedAccumulator = 0;
    Scene* _previousCurrent = nullptr;
};

} // namespace ff
