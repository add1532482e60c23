/*
 * Keeps the object tree of a running game and drives its frames. Changes made by callbacks are
 * mostly queued: starts, destructions and scene loads wait in lists that Frame empties at fixed
 * points. Activate, Deactivate and Teardown turn tree changes into hook calls, working from lists
 * of Ref taken beforehand and testing each before use, because a hook may destroy what comes next.
 * The _quiet counter holds waking back while a builder or a copy is still in progress.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <unordered_map>
#include <utility>

#include "platform/runtime/Input.h"
#include "platform/runtime/ObjectPath.h"
#include "platform/runtime/ObjectTree.h"
#include "platform/runtime/Time.h"

namespace ff {

namespace {
Scene* g_current = nullptr;

// A static inside a function is built on first use, so scenes can be registered during static
// initialisation whatever order the source files initialise in.
std::map<std::string, Scene::Builder>& Builders() {
    static std::map<std::string, Scene::Builder> builders;
    return builders;
}

std::map<std::string, std::function<void()>>& RunResets() {
    static std::map<std::string, std::function<void()>> resets;
    return resets;
}
} // namespace

// Both holders carry _sceneRoot, which makes Destroy and DestroyImmediate ignore them. The scene
// becomes current and time is zeroed before the run resets are called, so a reset that reads
// either sees the new run.
Scene::Scene() {
    _root.reset(new Object(*this, "<scene>"));
    _root->_sceneRoot = true;
    _persistent.reset(new Object(*this, "<kept>"));
    _persistent->_sceneRoot = true;
    _previousCurrent = g_current;
    g_current = this;
    Time::Reset();
    for (const auto& [name, reset] : RunResets()) reset();
}

Scene::~Scene() {
    // Components get their OnDisable and OnDestroy as on a scene load, so
    // they let go of what they hold outside the scene.
    std::vector<Ref<Object>> roots;
    for (Object* r : RootObjects()) roots.emplace_back(r);
    for (auto& r : roots)
        if (r) Teardown(*r);
    _tearingDown = true;
    // Routines and delayed calls go while the remaining objects still exist; the two trees are
    // freed after them.
    _routines.DropAll();
    _delayedCalls.Clear();
    _root.reset();
    _persistent.reset();
    if (g_current == this) g_current = _previousCurrent;
}

Scene* Scene::Current() { return g_current; }

// Registering a name again replaces the earlier builder.
void Scene::RegisterBuilder(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }

void Scene::RegisterRunReset(std::string name, std::function<void()> reset) {
    RunResets()[std::move(name)] = std::move(reset);
}

void Scene::LoadScene(const std::string& name) {
    // There is one pending slot, so of several loads asked for in a frame the last one wins. An
    // unknown name is not noticed here but in DoLoadScene, which then leaves the old scene in
    // place.
    if (_inFrame)
        _pendingLoad = name;
    else
        DoLoadScene(name);
}

bool Scene::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        std::fprintf(stderr, "fourfold: no scene named \"%s\" to load\n", name.c_str());
        return false;
    }
    _pendingLoad = name;
    return true;
}

bool Scene::IsRegistered(const std::string& name) { return Builders().count(name) != 0; }

void Scene::DoLoadScene(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        std::fprintf(stderr, "fourfold: no scene named \"%s\" to load\n", name.c_str());
        return;
    }
    std::vector<Ref<Object>> old;
    for (auto& c : _root->_children) old.emplace_back(c.get());
    for (auto& o : old)
        if (o) Teardown(*o);
    // Only the loaded scene's holder is emptied, after every hook has run; objects under
    // _persistent are untouched.
    _root->_children.clear();
    _sceneName = name;
    // Runs a copy, since a builder may register another function under its own name and so replace
    // the stored one while it runs.
    Builder builder = it->second;
    Load(builder);
}

void Scene::Load(const Builder& builder) {
    // A counter rather than a flag, because builds nest: a builder runs at 1, an Instantiate
    // inside it goes to 2 and back to 1, so the Activate at its end still does nothing and waking
    // is left to the loop below.
    ++_quiet;
    builder(*this);
    --_quiet;
    // Kept objects are included because the builder may have moved new ones there. Those already
    // awake are not woken twice: _awoken and _live make the second pass skip them.
    std::vector<Ref<Object>> roots;
    for (auto& c : _root->_children) roots.emplace_back(c.get());
    for (auto& c : _persistent->_children) roots.emplace_back(c.get());
    // Every object wakes before any Start: Starts run in the next frame.
    for (auto& r : roots)
        if (r && r->activeInHierarchy()) Activate(*r);
}

// Links the object in without waking it. The returned pointer survives growth of the children
// vector, which moves the unique_ptr and not the object.
Object* Scene::NewObject(std::string name, Object* parent) {
    Object* holder = parent ? parent : _root.get();
    holder->_children.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name))));
    Object* o = holder->_children.back().get();
    o->_parent = holder;
    return o;
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    Object* o = NewObject(std::move(name), parent);
    if (o->activeInHierarchy()) Activate(*o);
    return o;
}

Object* Scene::CopyObject(const Object& src, Object* dstParent, RefRemapper& map) {
    Object* dst = NewObject(src.name, dstParent);
    dst->tag = src.tag;
    dst->rect = src.rect;
    dst->_activeSelf = src._activeSelf;
    // Records original and copy for the object and each component, so that Instantiate can
    // redirect references once the whole subtree exists.
    map.Map(&src, dst);
    for (auto& c : src._components) {
        auto copy = c->Clone();
        map.Map(c.get(), copy.get());
        copy->_object = dst;
        copy->_behaviour = dynamic_cast<Behaviour*>(copy.get());
        dst->_components.push_back(std::move(copy));
    }
    return dst;
}

Object* Scene::Instantiate(const Object& original, Object* parent) {
    // Listed before the first copy is made: a copy placed under the original,
    // or under one of its descendants, copies the subtree as it was.
    const auto sources = CollectSubtree(original, Branches::All);
    RefRemapper map;
    std::unordered_map<const Object*, Object*> copyOf;
    std::vector<Object*> made;
    ++_quiet;
    for (auto& source : sources) {
        const Object* src = source.get();
        // Needs every parent listed before its children, as at() throws for a parent not copied
        // yet. It also puts the copy of the original first in the list, where made.front() takes
        // it.
        Object* dst = CopyObject(*src, src == &original ? parent : copyOf.at(src->_parent), map);
        copyOf.emplace(src, dst);
        made.push_back(dst);
    }
    --_quiet;
    // A separate pass, because a component may refer to an object copied after its own.
    for (Object* o : made)
        for (auto& c : o->_components) c->RemapRefs(map);
    Object* copy = made.front();
    if (copy->activeInHierarchy()) Activate(*copy);
    return copy;
}

void Scene::Destroy(Object* object) {
    if (!object || object->_destroyPending || object->_sceneRoot) return;
    object->_destroyPending = true;
    // Always at the end of a frame (the next one when called between frames),
    // never under the feet of the code that asked.
    _destroyQueue.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component) return;
    _componentDestroyQueue.emplace_back(component);
}

void Scene::DestroyImmediate(Object* object) {
    if (!object || object->_sceneRoot) return;
    Teardown(*object);
    // TakeOwned hands back the owning pointer and nothing keeps it, so the object is freed at the
    // end of this statement.
    TakeOwned(object->_parent->_children, *object);
}

void Scene::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    if (object->_parent == _persistent.get()) return;
    // The whole top-level tree moves, ownership included, even when a descendant was passed in. No
    // hook runs for the move.
    _persistent->_children.push_back(TakeOwned(object->_parent->_children, *object));
    object->_parent = _persistent.get();
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> out;
    for (auto& c : _root->_children) out.push_back(c.get());
    for (auto& c : _persistent->_children) out.push_back(c.get());
    return out;
}

Object* Scene::Find(std::string_view path) const {
    // Always from a top-level object, so a leading "/" changes nothing.
    const auto names = SplitPath(path, EmptyNames::Skip);
    const std::string_view top = names.empty() ? std::string_view{} : names.front();
    std::span<const std::string_view> below = names;
    if (!below.empty()) below = below.subspan(1);
    // Roots may share a name, so the search goes on after a failed descent: for "a/b" with two
    // roots named a, the second is tried when the first has no b.
    for (Object* r : RootObjects())
        if (r->name == top)
            if (Object* found = r->Descend(below)) return found;
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    Walk([&](Object& o) {
        // Walk cannot be stopped early; once found is set, returning false skips each remaining
        // subtree. Objects switched off are passed over with everything below them.
        if (found || !o.activeSelf()) return false;
        if (o.tag == tag) found = &o;
        return !found;
    });
    return found;
}

void Scene::Walk(const std::function<bool(Object&)>& visit) const {
    std::function<void(Object&)> rec = [&](Object& o) {
        if (!visit(o)) return;
        for (auto& c : o._children) rec(*c);
    };
    for (auto& c : _root->_children) rec(*c);
    for (auto& c : _persistent->_children) rec(*c);
}

// --- lifecycle -------------------------------------------------------------

void Scene::Wake(Behaviour& b) {
    // Set before the call, so that an activation triggered from inside Awake does not run Awake
    // again.
    b._awoken = true;
    b.Awake();
}

void Scene::EnableBehaviour(Behaviour& b) {
    if (b._live || !b._enabled) return;
    b._live = true;
    b.OnEnable();
    // Being switched off and on before the first Start must not queue it twice, which _startQueued
    // prevents.
    if (!b._started && !b._startQueued) {
        b._startQueued = true;
        _pendingStarts.emplace_back(&b);
    }
}

void Scene::DisableBehaviour(Behaviour& b) {
    if (!b._live) return;
    b._live = false;
    b.OnDisable();
}

void Scene::ComponentAdded(Component& c) {
    if (_quiet > 0 || !c._object->activeInHierarchy()) return;
    if (!c._behaviour) {
        c._awoken = true;
        return;
    }
    Wake(*c._behaviour);
    // Awake may have switched the object off or asked for its destruction, so both are checked
    // again before OnEnable.
    if (c._object->activeInHierarchy() && !c._object->_destroyPending) EnableBehaviour(*c._behaviour);
}

void Scene::Activate(Object& object) {
    if (_quiet > 0) return;
    for (auto& ref : CollectSubtree(object, Branches::SwitchedOn)) {
        // Earlier callbacks may have deactivated or destroyed what follows.
        for (std::size_t i = 0; ref && i < ref->_components.size(); ++i) {
            if (!ref->activeInHierarchy()) break;
            Component& c = *ref->_components[i];
            if (!c._awoken) {
                if (c._behaviour)
                    Wake(*c._behaviour);
                else
                    c._awoken = true;
            }
            if (c._behaviour && ref && ref->activeInHierarchy() && !ref->_destroyPending)
                EnableBehaviour(*c._behaviour);
        }
    }
}

void Scene::Deactivate(Object& object) {
    if (_quiet > 0) return;
    // The subtree as it was active before this object was switched off.
    for (auto& ref : CollectSubtree(object, Branches::SwitchedOn)) {
        for (std::size_t i = 0; ref && i < ref->_components.size(); ++i)
            if (Behaviour* b = ref->_components[i]->_behaviour) DisableBehaviour(*b);
        if (ref) _routines.StopAllOn(*ref);
    }
}

// Works in two passes, so every OnDisable in the subtree comes before the first OnDestroy. It
// frees nothing itself; the caller removes the object afterwards.
void Scene::Teardown(Object& object) {
    const auto objects = CollectSubtree(object, Branches::All);
    for (auto& ref : objects) {
        if (!ref) continue;
        ref->_destroyPending = true;
        for (std::size_t i = 0; ref && i < ref->_components.size(); ++i)
            if (Behaviour* b = ref->_components[i]->_behaviour) DisableBehaviour(*b);
        if (ref) _routines.StopAllOn(*ref);
    }
    for (auto& ref : objects)
        for (std::size_t i = 0; ref && i < ref->_components.size(); ++i) {
            Component& c = *ref->_components[i];
            if (c._behaviour && c._awoken) {
                // Behaviours that never woke get no OnDestroy, and clearing the flag first keeps a
                // nested Teardown from calling it twice.
                c._awoken = false;
                c._behaviour->OnDestroy();
            }
        }
}

void Scene::FlushDestroyed() {
    // Hooks may queue further destructions. Each round moves the queues out before walking them,
    // and the loop ends once a round adds nothing.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto comps = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            if (c->_behaviour) {
                DisableBehaviour(*c->_behaviour);
                if (c->_awoken) c->_behaviour->OnDestroy();
            }
            TakeOwned(c->_object->_components, *c);
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects)
            if (ref) Teardown(*ref);
        for (auto& ref : objects)
            if (Object* o = ref.get()) TakeOwned(o->_parent->_children, *o);
    }
}

// --- frame -----------------------------------------------------------------

void Scene::AddSystem(SceneSystem* system) { _systems.push_back(system); }
void Scene::RemoveSystem(SceneSystem* system) { std::erase(_systems, system); }

void Scene::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    // Gathered before any call, since fn may change the tree being walked. A behaviour enabled by
    // fn waits for the next pass; one disabled by it is skipped.
    std::vector<Behaviour*> list;
    Walk([&](Object& o) {
        if (!o._activeSelf) return false;
        for (auto& c : o._components)
            if (c->_behaviour && c->_behaviour->_live) list.push_back(c->_behaviour);
        return true;
    });
    // Destruction waits for the end of the frame, so these stay valid.
    for (Behaviour* b : list)
        if (b->_live) fn(*b);
}

void Scene::RunPendingStarts() {
    // Repeats until empty, so what a Start creates gets its own Start in the same call.
    while (!_pendingStarts.empty()) {
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared even when the behaviour is off, so that enabling it later can queue it
            // again.
            b->_startQueued = false;
            if (b->_live && !b->_started) {
                b->_started = true;
                b->Start();
            }
        }
    }
}

void Scene::FixedStep() {
    const double frameDelta = Time::deltaTime;
    Time::inFixedStep = true;
    // Code in the fixed step reads the fixed length as deltaTime; the frame's own value is put
    // back at the end.
    Time::deltaTime = Time::fixedDeltaTime;
    ForEachLiveBehaviour([](Behaviour& b) {
        if (b._started) b.FixedUpdate();
    });
    // Iterates over a copy, so a system may add or remove systems during its call.
    for (auto* s : std::vector(_systems)) s->FixedStep(*this);
    _routines.Sweep(WaitKind::FixedStep);
    Time::fixedTime += Time::fixedDeltaTime;
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
}

void Scene::Frame(double realDeltaSeconds) {
    _inFrame = true;
    Input::BeginFrame();
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDeltaSeconds;
    Time::unscaledTime += realDeltaSeconds;
    // With 0.5 real seconds, a maximum of 1/3 and a timeScale of 0.5, game time advances by about
    // 0.167 while unscaledTime advances by 0.5.
    Time::deltaTime = std::min(realDeltaSeconds, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    // The remainder carries over: at a step of 0.02, a 0.05 frame runs two steps and leaves 0.01
    // for the next.
    _fixedAccumulator += Time::deltaTime;

    RunPendingStarts();
    // A small tolerance keeps 1/60 s frames from drifting a step late.
    while (_fixedAccumulator + 1e-9 >= Time::fixedDeltaTime) {
        _fixedAccumulator -= Time::fixedDeltaTime;
        FixedStep();
    }
    for (auto* s : std::vector(_systems)) s->DispatchInput(*this);
    ForEachLiveBehaviour([](Behaviour& b) {
        // Something created during this pass has not had its Start, so its first Update comes in
        // the next frame.
        if (b._started) b.Update();
    });
    _delayedCalls.RunDue();
    _routines.Sweep(WaitKind::NextFrame);
    ForEachLiveBehaviour([](Behaviour& b) {
        if (b._started) b.LateUpdate();
    });
    for (auto* s : std::vector(_systems)) s->Present(*this);
    _routines.Sweep(WaitKind::EndOfFrame);
    FlushDestroyed();
    _inFrame = false;
    if (!_pendingLoad.empty()) {
        // Moved out and cleared before loading, so a load requested by the new scene's Awake stays
        // pending for the next frame.
        std::string name = std::move(_pendingLoad);
        _pendingLoad.clear();
        DoLoadScene(name);
    }
}

void Scene::SendApplicationPause(bool paused) {
    // There is no _started check here, so behaviours still waiting for their Start are told too.
    ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

} // namespace ff
