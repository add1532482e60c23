#include "flow/ScreenFadeAndLoadScene.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiHitTester.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

ScreenFadeAndLoadScene* SceneParts::BuildScreenFader(ff::Scene& scene) {
    // A root canvas of its own, drawn above every other, so the image covers
    // the screens and popups whichever opened last.
    Object* root = scene.CreateObject("ScreenFader");
    root->rect.Stretch();
    root->AddComponent<ff::Canvas>()->sortingOrder = kScreenFaderSorting;
    auto* scaler = root->AddComponent<ff::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<ff::UiHitTester>();
    auto* fader = root->AddComponent<ScreenFadeAndLoadScene>();

    // Hidden until a fade shows it; a raycast target, so it takes the taps
    // meant for what it covers while it fades.
    Object* image = Stretch(Node(root, "FaderImage"));
    fader->FaderImage = Fill(image, Style::kFader);
    image->SetActive(false);
    return fader;
}
