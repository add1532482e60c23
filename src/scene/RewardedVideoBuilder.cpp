#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiHitTester.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"
#include "services/AdManager.h"
#include "services/AdRequestHandler.h"
#include "services/BaseAdManager.h"
#include "services/RewardedVideoOverlay.h"

using ff::Object;
using namespace UiKit;

namespace {

// Above every canvas of the game, popups and coin displays included: a video
// covers the whole game while it plays.
constexpr int kVideoSortingOrder = 1000;
constexpr float kRing = 420;

// The desktop video's screen: its own root canvas, so nothing of the game
// can draw over it or take its taps.
void BuildVideoOverlay(ff::Scene& scene) {
    Object* root = scene.CreateObject("RewardedVideoCanvas");
    root->rect.Stretch();
    root->AddComponent<ff::Canvas>()->sortingOrder = kVideoSortingOrder;
    auto* scaler = root->AddComponent<ff::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<ff::UiHitTester>();
    auto* overlay = root->AddComponent<RewardedVideoOverlay>();

    Object* screen = Stretch(Node(root, "videoScreen"));
    Stretch(Panel(screen, "backdrop", Style::kVideoBackdrop)); // a raycast target: shields the game
    ff::Text* title = LocalizedLabel(screen, "txtVideoTitle", "txtRewardedVideo", Style::kTitleSize,
                                     Style::kOnColor, ff::FontStyle::Bold);
    Place(&title->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 520}, {900, 130});
    ff::Text* clapper = Label(screen, "icon", "🎬", 150, Style::kOnColor);
    Place(&clapper->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 330}, {220, 200});

    Object* countdown =
        Place(Node(screen, "countdown"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {kRing, kRing});
    ff::Image* track = Fill(Stretch(Node(countdown, "track")), Style::kVideoTrack);
    track->sprite = SignSprites::Ring();
    track->raycastTarget = false;
    ff::Image* ring = Fill(Stretch(Node(countdown, "imgCountdownRing")), Style::kCoin);
    ring->sprite = SignSprites::Ring();
    ring->type = ff::ImageType::Filled;
    ring->fillAmount = 0;
    ring->raycastTarget = false;
    ff::Text* seconds = Label(countdown, "txtCountdown", "", 180, Style::kOnColor, ff::FontStyle::Bold);
    Place(&seconds->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kRing - 120, 220});
    ff::Image* done =
        Fill(Place(Node(countdown, "imgVideoDone"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}),
             Style::kSecondary);
    done->sprite = SignSprites::CheckMark();
    done->raycastTarget = false;
    done->object().SetActive(false);

    ff::Button* close =
        IconButton(screen, "btnCloseVideo", "✕", Style::kDanger, {1, 1},
                   {-Style::kMargin - Style::kRoundButton / 2, -Style::kMargin - Style::kRoundButton / 2});
    SceneParts::OnTap(close, overlay, &RewardedVideoOverlay::OnCloseVideoPressed);
    screen->SetActive(false);

    overlay->videoScreen = screen;
    overlay->txtCountdown = seconds;
    overlay->imgCountdownRing = ring;
    overlay->imgVideoDone = &done->object();
    overlay->btnCloseVideo = close;
}

} // namespace

void SceneParts::BuildRewardedVideo(ff::Scene& scene) {
    scene.CreateObject("AdManager")->AddComponent<AdManager>();
    scene.CreateObject("BaseAdManager")->AddComponent<BaseAdManager>();
    // It waits for the age question's answer (the first launch asks it)
    // before it starts the service.
    scene.CreateObject("AdRequestHandler")->AddComponent<AdRequestHandler>();
    BuildVideoOverlay(scene);
}

void SceneParts::FillAdsState(nlohmann::json& out) {
    AdRequestHandler* handler = AdRequestHandler::GetInstance();
    if (!handler) return;
    const auto childDirected = handler->childDirected();
    out["ads"] = {
        {"initialised", handler->initialised()},
        {"childDirected", childDirected ? nlohmann::json(*childDirected) : nlohmann::json()},
        {"available", handler->HasRewardAdLoaded()},
        {"showing", handler->showingVideo()},
        {"paused", handler->paused()},
        // Milliseconds are all a reader needs, and they print the same on every run.
        {"lastRewardedAdViewedTime",
         std::round(double(AdRequestHandler::LastRewardedAdViewedTime) * 1000) / 1000},
    };
}
