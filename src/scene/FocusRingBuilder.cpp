#include <nlohmann/json.hpp>

#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FocusDefault.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/UiSystem.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

// Above the video and the fader: whatever is on top, its focus shows.
constexpr int kFocusRingSortingOrder = 2000;
constexpr float kEdge = 4;  // the ink lines each side of the band
constexpr float kBand = 10; // the coloured band

// Where each screen's focus starts when it comes on top: its main action.
// A safe answer where a slip of the key would cost something (leaving the
// game, a one-star review); the others start on their first control.
constexpr const char* kMainActions[] = {
    "Canvas/HomeScreen/btnPlay",
    "Canvas/GameScreen/inputPanel/tileCell-0/tile-0",
    // A bonus offered on the level-complete screen comes before Continue.
    "Canvas/LevelComplete/rewardProgress/rewardTrack/ClaimButton",
    "Canvas/LevelComplete/btnContinue",
    "Canvas/RevealCharacterPopup/card/btnYes",
    "Canvas/RemoveLettersPopup/card/btnYes",
    "Canvas/GetMoreCoins/card/btnWatchVideo",
    "Canvas/Shop/card/btnWatchVideo",
    "Canvas/AdStartsShowingPanel/card/btnOk",
    "Canvas/TimerAdPanel/card/btnOk",
    "Canvas/QuitGame/card/btnNo",
    "Canvas/DailyRewardTable/card/btnClaim",
    "Canvas/AgeAskerPanelParent/PrivacyPolicyPanel/btnAccept",
    "Canvas/AgeAskerPanelParent/AgeAskerPanel/AgeSlider",
    "Canvas/UpdatePanel/card/buttons/btnUpdate",
    "Canvas/ReviewDialog/card/btnNotNow",
    "Canvas/WheelPopup/card/btnSpin",
};

// One frame of four bars `inset` inside the ring's rect.
void Frame(Object* ring, const std::string& name, Style::Paint color, float inset, float thickness) {
    Object* frame = Stretch(Node(ring, name));
    const struct {
        const char* side;
        ff::Vec2 anchorMin, anchorMax, pivot, pos, size;
    } bars[] = {
        {"top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {-2 * inset, thickness}},
        {"bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {-2 * inset, thickness}},
        {"left", {0, 0}, {0, 1}, {0, 0.5f}, {inset, 0}, {thickness, -2 * inset}},
        {"right", {1, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {thickness, -2 * inset}},
    };
    for (const auto& b : bars) {
        Object* bar = Node(frame, b.side);
        bar->rect.anchorMin = b.anchorMin;
        bar->rect.anchorMax = b.anchorMax;
        bar->rect.pivot = b.pivot;
        bar->rect.anchoredPosition = b.pos;
        bar->rect.sizeDelta = b.size;
        Fill(bar, color)->raycastTarget = false;
    }
}

} // namespace

void SceneParts::BuildFocusRing(ff::Scene& scene) {
    // Its own canvas without a hit tester: drawn over everything, never
    // in the way of a tap.
    Object* root = scene.CreateObject("FocusRingCanvas");
    root->rect.Stretch();
    root->AddComponent<ff::Canvas>()->sortingOrder = kFocusRingSortingOrder;
    auto* scaler = root->AddComponent<ff::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto* focusRing = root->AddComponent<ff::FocusRing>();

    Object* ring = Node(root, "focusRing");
    // Dark lines in every theme: the ring is the same on light and dark screens.
    Frame(ring, "outerEdge", Style::kOnAccent, 0, kEdge);
    Frame(ring, "band", Style::kFocusRing, kEdge, kBand);
    Frame(ring, "innerEdge", Style::kOnAccent, kEdge + kBand, kEdge);
    ring->SetActive(false);
    focusRing->ring = ring;
    focusRing->padding = kEdge + kBand / 2;

    for (const char* path : kMainActions)
        if (Object* action = scene.Find(path)) action->AddComponent<ff::FocusDefault>();
}

void SceneParts::FillFocusState(nlohmann::json& out) {
    ff::UiSystem* ui = ff::UiSystem::Current();
    const Object* focused = ui ? ui->focus().target() : nullptr;
    out["focus"] = focused ? nlohmann::json(focused->path()) : nlohmann::json();
}
