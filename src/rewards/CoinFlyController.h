#pragma once

#include "core/LinkGuard.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Math.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"

// Pays rewards with a flight of coins: up to ten coin sprites leave a point
// on screen one after another towards the balance display, and the coins are
// credited as they leave. One instance lives for the whole game.
//
// A flight's coins are promised to the player the moment it is asked for:
// the ones not credited yet are kept in the store, so a game quit or killed
// mid-flight credits them at its next start, and never twice.
class CoinFlyController : public ff::Behaviour {
    FF_COMPONENT(CoinFlyController)

    // The coins of flights not yet credited.
    static constexpr const char* kOwedKey = "coinsInFlight";
    static constexpr int kMaxSprites = 10;
    static constexpr double kLaunchInterval = 0.075;

    static inline ff::Ref<CoinFlyController> Instance;
    // True from the first launch of a flight until its routine ends.
    static inline bool IsRubyFlying = false;

    ff::Ref<ff::Object> FlyingObject; // the coin template, inactive
    ff::Ref<ff::Object> _currentObject;
    ff::Vec2 _destinationPos; // the balance display, in screen pixels
    ff::Ref<ff::AudioSource> _thisAudioSource;

    // The registered instance, else the first one in the scene (then registered).
    static CoinFlyController* GetInstance();

    // Flies `count` coins from the middle of `SourceTransform` after `delay`
    // seconds and credits exactly `count` coins. Nothing for 0 or less.
    void FlyRubies(ff::Object* SourceTransform, int count, float delay);
    void PlayFinishSound();
    // Credits at once the coins the store says are owed, as a start does;
    // for progress taken from elsewhere while no flight of this run is left.
    static void PayOwedCoins();
    // Coins a reward will pay a moment from now, kept in the store with
    // the flights' own (in the caller's batch, with what earned them), so a
    // close before they are paid credits them at the next start.
    static void Promise(int coins);
    // Pays `coins` of those promised now; never more than are still owed, so
    // coins a start or an import has paid meanwhile are not paid twice.
    static void PayPromised(int coins);
    // A flight of this run has coins still to credit, launched or waiting for its delay.
    static bool CoinsOnTheWay() { return IsRubyFlying || Owed() > 0; }

    void Awake() override;
    void Start() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    ff::Routine Flight(int count, ff::Ref<ff::Object> target, ff::Vec2 destination, ff::Vec2 source,
                       float delay);
    void Credit(int coins);
    void LaunchCoin(ff::Vec2 source, ff::Vec2 destination);
    static int Owed();
    static void SetOwed(int coins);
};
