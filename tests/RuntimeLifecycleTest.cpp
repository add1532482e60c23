/*
 * Checks in which order a Scene calls the hooks of its behaviours, and how objects are destroyed,
 * replaced on a load, looked up and copied. Recorder behaviours write each hook to the shared
 * g_log; a table of cases runs a short script on a fresh scene and compares the whole log, so an
 * extra call fails a case just as a missing one does. The tests after the table build their own
 * scene and check what look-ups, refs and copies return. g_log outlives every scene, so a test
 * that reads it has to clear it first.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

using namespace ff;

namespace {

// Lives outside the scene, so what an object logged can still be read after that object is
// destroyed.
std::vector<std::string> g_log;

// Appends "object:Hook" on every lifecycle notification.
class Recorder : public Behaviour {
    FF_COMPONENT(Recorder)
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    bool logUpdates = true;

private:
    // Asks the object for its name on each call, so object() must still work inside OnDestroy.
    void Note(const char* hook) { g_log.push_back(object().name + ":" + hook); }
};

// The active state is set before the Recorder is added. Outside a load, AddComponent wakes a
// behaviour on an active object at once, so the other order would log Awake and OnEnable even for
// objects meant to start inactive.
Object* Make(Scene& s, const char* name, Object* parent = nullptr, bool active = true) {
    Object* o = s.CreateObject(name, parent);
    o->SetActive(active);
    o->AddComponent<Recorder>();
    return o;
}

// Destroys its victim in its first Update and notes whether it is still found.
struct Killer : Behaviour {
    FF_COMPONENT(Killer)
    Ref<Object> victim;
    // Acts once: the victim is reset at the end and the check at the top returns from then on. The
    // look-up uses the fixed name "K", so the victim must be called that.
    void Update() override {
        if (!victim) return;
        scene().Destroy(victim.get());
        g_log.push_back(scene().Find("K") ? "still found" : "gone");
        victim.reset();
    }
};

// A case may clear g_log inside act to drop its set-up entries, or push "--" to mark a moment that
// the expected list can refer to.
struct LifecycleCase {
    const char* what;
    std::function<void(Scene&)> act;
    std::vector<std::string> expected;
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallsHooksInOrder) {
    Scene scene;
    g_log.clear();
    GetParam().act(scene);
    // Compared while the scene is still alive, so hooks that run during its teardown are not part
    // of the expected lists.
    EXPECT_EQ(g_log, GetParam().expected) << GetParam().what;
}

const double kFrame = 1.0 / 60;

INSTANTIATE_TEST_SUITE_P(
    Runtime, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"scene load wakes everything in tree order before any Start",
                      [](Scene& s) {
                          s.Load([](Scene& s) {
                              Object* a = Make(s, "A");
                              Make(s, "A1", a);
                              Make(s, "B");
                              // Has no entry in the expected list: neither the load nor the frame
                              // wakes an inactive object.
                              Make(s, "Off", nullptr, false);
                          });
                          // Separates what Load does by itself from what waits for the first
                          // frame: Awake and OnEnable fall before the mark, and all three Starts
                          // come after it, ahead of the first Update.
                          g_log.push_back("--");
                          s.Frame(kFrame);
                      },
                      {"A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable", "B:Awake", "B:OnEnable", "--",
                       "A:Start", "A1:Start", "B:Start", "A:Update", "A1:Update", "B:Update"}},
        LifecycleCase{"an object created inactive wakes only when activated",
                      [](Scene& s) {
                          Object* o = Make(s, "X", nullptr, false);
                          // This frame must leave no trace, which is why the expected list begins
                          // with the mark.
                          s.Frame(kFrame);
                          g_log.push_back("--");
                          o->SetActive(true);
                          s.Frame(kFrame);
                      },
                      {"--", "X:Awake", "X:OnEnable", "X:Start", "X:Update"}},
        LifecycleCase{"deactivating a parent disables children; reactivating does not wake or start again",
                      [](Scene& s) {
                          Object* p = Make(s, "P");
                          Make(s, "C", p);
                          s.Frame(kFrame);
                          g_log.clear();
                          p->SetActive(false);
                          // A frame spent inactive logs no Update. Start ran in the frame before
                          // the clear, so it must not show up again after reactivation.
                          s.Frame(kFrame);
                          p->SetActive(true);
                          s.Frame(kFrame);
                      },
                      {"P:OnDisable", "C:OnDisable", "P:OnEnable", "C:OnEnable", "P:Update", "C:Update"}},
        LifecycleCase{"a disabled behaviour gets no Start until it is enabled",
                      [](Scene& s) {
                          Object* o = s.CreateObject("D");
                          auto* r = o->AddComponent<Recorder>();
                          // The behaviour has already woken and been enabled inside AddComponent,
                          // so this logs OnDisable. Only Start is held back, until the frame after
                          // it is enabled again.
                          r->SetEnabled(false);
                          s.Frame(kFrame);
                          g_log.push_back("--");
                          r->SetEnabled(true);
                          s.Frame(kFrame);
                      },
                      {"D:Awake", "D:OnEnable", "D:OnDisable", "--", "D:OnEnable", "D:Start", "D:Update"}},
        LifecycleCase{"destruction waits for the end of the frame",
                      [](Scene& s) {
                          Object* o = Make(s, "K");
                          s.Frame(kFrame);
                          g_log.clear();
                          // Created after K, so K still gets its Update before the Killer's runs.
                          // This object has no Recorder and adds only the look-up result to the
                          // log.
                          Object* k = s.CreateObject("Killer");
                          k->AddComponent<Killer>()->victim = o;
                          s.Frame(kFrame);
                          g_log.push_back(s.Find("K") ? "still found" : "gone");
                      },
                      {"K:Update", "still found", "K:OnDisable", "K:OnDestroy", "gone"}},
        LifecycleCase{"pause and quit reach every live behaviour",
                      [](Scene& s) {
                          Make(s, "A");
                          Make(s, "Off", nullptr, false);
                          g_log.clear();
                          // No frame has run, so A is awake but not started, and the notices reach
                          // it all the same. Off never woke and gets none.
                          s.SendApplicationPause(true);
                          s.SendApplicationPause(false);
                          s.SendApplicationQuit();
                      },
                      {"A:Pause", "A:Resume", "A:Quit"}},
        LifecycleCase{"an object moved under an inactive parent is disabled",
                      [](Scene& s) {
                          Object* off = s.CreateObject("Off");
                          off->SetActive(false);
                          Object* o = Make(s, "M");
                          g_log.clear();
                          // M itself is never deactivated. The state of its parents alone disables
                          // it, and the move back out enables it, both without a frame in between.
                          o->SetParent(off);
                          o->SetParent(nullptr);
                      },
                      {"M:OnDisable", "M:OnEnable"}}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(Runtime, LoadSceneReplacesObjectsButKeepsThoseKeptAcrossLoads) {
    Scene scene;
    Scene::RegisterBuilder("First", [](Scene& s) {
        Make(s, "Stay");
        Make(s, "Go");
    });
    Scene::RegisterBuilder("Second", [](Scene& s) { Make(s, "New"); });
    scene.LoadScene("First");
    // Has to come after the first load, which creates Stay, and before the second, which would
    // destroy it.
    scene.DontDestroyOnLoad(scene.Find("Stay"));
    g_log.clear();
    scene.LoadScene("Second");
    // The old objects are gone before the new ones wake. Stay logs nothing at all: it is not
    // disabled, destroyed or woken a second time.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Go:OnDisable", "Go:OnDestroy", "New:Awake", "New:OnEnable"}));
    EXPECT_NE(scene.Find("Stay"), nullptr);
    EXPECT_EQ(scene.Find("Go"), nullptr);
    EXPECT_EQ(scene.sceneName(), "Second");
}

TEST(Runtime, RefsReadEmptyOnceTheTargetIsDestroyed) {
    Scene scene;
    Object* o = scene.CreateObject("T");
    Ref<Object> obj(o);
    Ref<Recorder> comp(o->AddComponent<Recorder>());
    scene.Frame(kFrame);
    scene.Destroy(o); // between frames: at the end of the next one
    EXPECT_TRUE(obj);
    scene.Frame(kFrame);
    EXPECT_FALSE(obj);
    // Only the object was destroyed by name; its components go with it, so refs to them empty as
    // well.
    EXPECT_FALSE(comp);
}

// --- look-ups ---------------------------------------------------------------

TEST(Runtime, LooksUpByPathTagAndType) {
    Scene scene;
    Object* canvas = scene.CreateObject("Canvas");
    Object* home = canvas->CreateChild("HomeScreen");
    Object* play = home->CreateChild("btnPlay");
    play->tag = "Play";
    Object* hidden = canvas->CreateChild("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();

    EXPECT_EQ(scene.Find("Canvas/HomeScreen/btnPlay"), play);
    // Each part of the path must match. Canvas exists, but the missing child makes the result
    // null, not Canvas.
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(play->path(), "Canvas/HomeScreen/btnPlay");
    EXPECT_EQ(scene.FindWithTag("Play"), play);
    // The only Recorder sits on an inactive object, which the search skips unless true is passed.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), hidden->GetComponent<Recorder>());
}

TEST(Runtime, SiblingOrderMovesWithSetAsLastSibling) {
    Scene scene;
    Object* p = scene.CreateObject("P");
    Object* a = p->CreateChild("a");
    p->CreateChild("b");
    p->CreateChild("c");
    a->SetAsLastSibling();
    std::vector<std::string> names;
    for (auto& c : p->children()) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));
    // Counted from zero, so 2 is the last of three.
    EXPECT_EQ(a->siblingIndex(), 2);
}

// --- copies -----------------------------------------------------------------

class Linker : public Behaviour {
    FF_COMPONENT(Linker)
    Ref<Object> inside;
    Ref<Object> outside;
    Ref<Linker> self;
    int value = 0;
    // Offers each Ref to the map, which redirects those that point into the copied tree and leaves
    // others, such as outside, alone. A Ref not passed here gets no chance to be redirected; plain
    // values such as value need no entry.
    void RemapRefs(const RefRemapper& map) override {
        map(inside);
        map(outside);
        map(self);
    }
};

TEST(Runtime, CopyRedirectsInnerReferencesAndKeepsOuterOnes) {
    Scene scene;
    Object* outside = scene.CreateObject("Outside");
    Object* templ = scene.CreateObject("Template");
    templ->SetActive(false);
    Object* part = templ->CreateChild("part");
    auto* link = templ->AddComponent<Linker>();
    link->inside = part;
    link->outside = outside;
    link->self = link;
    link->value = 7;
    templ->rect.anchoredPosition = {3, 4};

    // outside is both the parent of the copy and the target of one of its refs, so that ref must
    // survive even though the copy ends up beneath it.
    Object* copy = scene.Instantiate(*templ, outside);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->inside.get(), copy->Find("part"));
    EXPECT_NE(copied->inside.get(), part);
    EXPECT_EQ(copied->outside.get(), outside);
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copy->rect.anchoredPosition, (Vec2{3, 4}));
    // The parent is active, so this can only come from the template's own flag, copied along with
    // the rest.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), outside);
}

} // namespace
