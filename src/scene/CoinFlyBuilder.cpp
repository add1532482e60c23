/*
 * Builds the overlay canvas on which reward coins fly, with its controller, arrival sound and one
 * hidden coin. The controller receives the sound source and the coin by reference, so both must be
 * assigned here.
 */
#include "audio/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "rewards/CoinFlyController.h"
#include "rewards/FlyingRubyOrvane.h"
#include "scene/CoinSprites.h"
#include "scene/SceneParts.h"

using ff::Object;

void SceneParts::BuildCoinFly(ff::Scene& scene) {
    // A canvas of its own above every screen and popup, so the coins are
    // seen whatever opens or closes while they fly; it takes no taps.
    Object* root = scene.CreateObject("CoinFlyController");
    root->rect.Stretch();
    auto* canvas = root->AddComponent<ff::Canvas>();
    canvas->sortingOrder = kCoinFlightSortingOrder;
    auto* scaler = root->AddComponent<ff::CanvasScaler>();
    // Coin sizes and positions are in units of this 1080 by 1920 layout, not in screen pixels.
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    auto* controller = root->AddComponent<CoinFlyController>();
    auto* arrival = root->AddComponent<ff::AudioSource>();
    // The same clip as AudioController's coinRewardSound but on another source, so plays from here
    // are not in the "played" counts of FillAudioState.
    arrival->clip = ff::AudioClip::Load(SoundNames::Path(SoundNames::kCoinReward));
    controller->_thisAudioSource = arrival;

    Object* coin = scene.CreateObject("FlyingObject", root);
    // Both anchors on one corner give the coin a fixed size and a position measured from that
    // corner.
    coin->rect.anchorMin = coin->rect.anchorMax = {0, 0};
    coin->rect.sizeDelta = {96, 96};
    auto* image = coin->AddComponent<ff::Image>();
    image->sprite = CoinSprites::Coin();
    image->raycastTarget = false;
    coin->AddComponent<FlyingRubyOrvane>();
    // The template itself must not show on the canvas.
    coin->SetActive(false);
    controller->FlyingObject = coin;
}
