#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Input.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiInputDispatcher.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace ff::test {

constexpr double kFrame = 1.0 / 60;

// A screen with a button, and above it a popup: a full-screen dimming overlay
// (a raycast target with no button) and the popup's own button. The screen's
// button sits low, clear of the popup button; the popup button is central.
struct PopupScene {
    Scene scene;
    UiSystem ui{scene};
    std::vector<std::string> clicks;
    Object *canvas = nullptr, *screen = nullptr, *btnScreen = nullptr, *popup = nullptr, *overlay = nullptr,
           *btnPopup = nullptr;
    UiInputDispatcher* dispatcher = nullptr;

    PopupScene() {
        Input::Reset();
        scene.Load([this](Scene& s) {
            canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<CanvasScaler>();
            canvas->AddComponent<UiHitTester>();
            dispatcher = s.CreateObject("EventSystem")->AddComponent<UiInputDispatcher>();

            screen = Panel(s, canvas, "Screen");
            btnScreen = MakeButton(s, screen, "btnScreen", {0, -600});
            popup = Panel(s, canvas, "Popup");
            overlay = Panel(s, popup, "overlay");
            btnPopup = MakeButton(s, popup, "btnPopup", {0, 0});
        });
    }
    ~PopupScene() { Input::Reset(); }

    static Object* Panel(Scene& s, Object* parent, const char* name) {
        Object* o = s.CreateObject(name, parent);
        o->rect.Stretch();
        o->AddComponent<Image>()->color = Color::Rgb(0x000000, 0.5f);
        return o;
    }
    Object* MakeButton(Scene& s, Object* parent, const char* name, Vec2 at) {
        Object* o = s.CreateObject(name, parent);
        o->rect.anchoredPosition = at;
        o->rect.sizeDelta = {400, 160};
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
        Object* label = s.CreateObject("label", o);
        label->rect.Stretch();
        label->AddComponent<Text>()->text = name;
        return o;
    }
    // A canvas of its own, nested in the screen (so below the popup in tree
    // order), drawn at a higher sorting order, with a button over btnScreen.
    Object* Raise(bool withHitTester) {
        Object* raised = scene.CreateObject("raised", screen);
        raised->rect.Stretch();
        auto* c = raised->AddComponent<Canvas>();
        c->overrideSorting = true;
        c->sortingOrder = 10;
        if (withHitTester) raised->AddComponent<UiHitTester>();
        return MakeButton(scene, raised, "btnRaised", {0, -600});
    }

    void Tap(Vec2 pixel) {
        Input::QueuePointer({PointerPhase::Down, pixel, 0});
        Input::QueuePointer({PointerPhase::Up, pixel, 0});
        scene.Frame(kFrame);
    }
    void Tap(const Object& o) { Tap(ScreenRectOf(o).Center()); }
    std::string Tapped() const { return ui.lastTapTarget() ? ui.lastTapTarget()->name : "none"; }
};


} // namespace ff::test
