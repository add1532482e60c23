#include "rewards/CoinFlyController.h"

#include <algorithm>
#include <climits>

#include "audio/ProfileManager.h"
#include "platform/runtime/Scene.h"
#include "platform/services/PrefsStore.h"
#include "rewards/CoinBalance.h"
#include "rewards/CurrencyManager.h"
#include "rewards/FlyingRubyOrvane.h"

namespace {

// The balance display the coins aim at: the one the player sees now.
ff::Object* ActiveBalanceDisplay(const ff::Scene& scene) {
    ff::Object* found = nullptr;
    scene.Walk([&](ff::Object& o) {
        if (found || !o.activeInHierarchy()) return false;
        if (o.tag == "RubyBalance") found = &o;
        return found == nullptr;
    });
    return found;
}

} // namespace

CoinFlyController* CoinFlyController::GetInstance() {
    if (CoinFlyController* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<CoinFlyController>(true) : nullptr;
    return Instance.get();
}

void CoinFlyController::Awake() {
    if (Instance && Instance.get() != this) {
        scene().Destroy(&object());
        return;
    }
    Instance = this;
    IsRubyFlying = false;
    // Coins an earlier run promised but did not get to credit; paid before
    // anything starts, so no flight of this run is mistaken for one of them.
    PayOwedCoins();
}

void CoinFlyController::PayOwedCoins() {
    if (const int owed = Owed(); owed > 0) {
        // Out of the air and into the balance in one commit: a kill between
        // the two writes would lose them.
        ff::PrefsStore::Batch together(ff::PlayerPrefs());
        SetOwed(0);
        if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->AddCoinBalance(owed);
    }
}

void CoinFlyController::Promise(int coins) {
    if (coins <= 0) return;
    SetOwed(int(std::min<long long>(static_cast<long long>(Owed()) + coins, INT_MAX)));
}

void CoinFlyController::PayPromised(int coins) {
    ff::PrefsStore::Batch together(ff::PlayerPrefs());
    const int paid = std::min(coins, Owed());
    if (paid <= 0) return;
    SetOwed(Owed() - paid);
    if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->AddCoinBalance(paid);
}

void CoinFlyController::Start() {
    scene().DontDestroyOnLoad(&object());
    Instance = this;
    if (!_thisAudioSource) _thisAudioSource = GetComponent<ff::AudioSource>();
}

int CoinFlyController::Owed() {
    const int owed = ff::PlayerPrefs()->GetInt(kOwedKey, 0);
    return owed > 0 ? owed : 0;
}

void CoinFlyController::SetOwed(int coins) {
    if (coins > 0)
        ff::PlayerPrefs()->SetInt(kOwedKey, coins);
    else
        ff::PlayerPrefs()->DeleteKey(kOwedKey);
}

void CoinFlyController::FlyRubies(ff::Object* SourceTransform, int count, float delay) {
    if (count <= 0) return;
    const long long owed = static_cast<long long>(Owed()) + count;
    SetOwed(int(std::min<long long>(owed, INT_MAX)));
    ff::Object* target = ActiveBalanceDisplay(scene());
    // No display in sight: the coins are paid all the same, only unseen.
    const bool withSprites = target && SourceTransform && FlyingObject;
    const ff::Vec2 destination = target ? FlyingRubyOrvane::ScreenCentre(*target) : ff::Vec2{};
    const ff::Vec2 source = SourceTransform ? FlyingRubyOrvane::ScreenCentre(*SourceTransform) : ff::Vec2{};
    _destinationPos = destination;
    StartRoutine(Flight(count, withSprites ? target : nullptr, destination, source, delay));
}

ff::Routine CoinFlyController::Flight(int count, ff::Ref<ff::Object> target, ff::Vec2 destination,
                                      ff::Vec2 source, float delay) {
    const bool withSprites = bool(target);
    // No delay launches the first coin at once, in the frame it was asked for.
    if (delay > 0) co_await ff::WaitForSeconds(delay);
    IsRubyFlying = true;
    if (!withSprites) {
        Credit(count);
        IsRubyFlying = false;
        co_return;
    }
    const int sprites = std::min(count, kMaxSprites);
    for (int i = 0; i < sprites; ++i) {
        LaunchCoin(source, destination);
        Credit(1);
        co_await ff::WaitForSeconds(kLaunchInterval);
    }
    if (count > kMaxSprites) Credit(count - kMaxSprites);
    IsRubyFlying = false;
    // Once the last coin has landed the display shows the whole payment,
    // however far its count-up has got.
    const ff::Ref<ff::Object> last = _currentObject;
    while (last && last->activeInHierarchy())
        co_await ff::NextFrame();
    if (ff::Object* display = target.get())
        if (auto* balance = display->GetComponent<CoinBalance>()) balance->ShowBalanceNow();
}

void CoinFlyController::LaunchCoin(ff::Vec2 source, ff::Vec2 destination) {
    ff::Object* coin = scene().Instantiate(*FlyingObject, FlyingObject->parent());
    coin->name = "flyingCoin";
    if (ff::Object* parent = coin->parent())
        coin->rect.anchoredPosition = FlyingRubyOrvane::ScreenToLocal(*parent, source);
    if (auto* flying = coin->GetComponent<FlyingRubyOrvane>()) flying->DestScreenPos = destination;
    coin->SetActive(true);
    _currentObject = coin;
}

void CoinFlyController::Credit(int coins) {
    ff::PrefsStore::Batch together(ff::PlayerPrefs());
    SetOwed(Owed() - coins);
    if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->AddCoinBalance(coins);
}

void CoinFlyController::PlayFinishSound() {
    if (!ProfileManager::EffectsAudible()) return;
    if (ff::AudioSource* source = _thisAudioSource.get()) source->Play();
}

void CoinFlyController::RemapRefs(const ff::RefRemapper& map) {
    map(FlyingObject);
    map(_currentObject);
    map(_thisAudioSource);
}
