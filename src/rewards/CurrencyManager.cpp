#include "rewards/CurrencyManager.h"

#include <climits>

#include "platform/services/PrefsStore.h"
#include "services/AdManager.h"

void CurrencyManager::Awake() {
    Singleton<CurrencyManager>::Awake();
    // A negative balance can never be earned or spent into: a stored one is
    // damage, and reads as never stored.
    const int stored = ff::PlayerPrefs()->GetInt(kBalanceKey, InitialCoinBalance);
    coinBalance = stored >= 0 ? stored : InitialCoinBalance;
}

void CurrencyManager::ReadStoredBalance() {
    const int stored = ff::PlayerPrefs()->GetInt(kBalanceKey, InitialCoinBalance);
    coinBalance = stored >= 0 ? stored : InitialCoinBalance;
    if (OnCoinBalanceUpdated.HasSubscribers()) OnCoinBalanceUpdated.Invoke(coinBalance);
}

void CurrencyManager::OnEnable() {
    AdManager::OnRewardedFinishedEvent.Add(this, &CurrencyManager::OnRewardedFinished);
}

void CurrencyManager::OnDisable() {
    AdManager::OnRewardedFinishedEvent.Remove(this, &CurrencyManager::OnRewardedFinished);
}

void CurrencyManager::AddCoinBalance(int coinBalanceToIncrease) {
    // Saturates rather than wrapping: a wallet near the top of the int range
    // stays full instead of turning negative.
    const long long sum = static_cast<long long>(coinBalance) + coinBalanceToIncrease;
    coinBalance = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
    Save();
}

bool CurrencyManager::deductBalance(int coinBalanceToDeduct) {
    if (coinBalanceToDeduct > coinBalance) return false;
    const long long rest = static_cast<long long>(coinBalance) - coinBalanceToDeduct;
    coinBalance = static_cast<int>(rest > INT_MAX ? INT_MAX : rest);
    Save();
    return true;
}

void CurrencyManager::OnRewardedFinished(bool isCompleted) {
    if (isCompleted) AddCoinBalance(watchVideoRewardCoins);
}

void CurrencyManager::Save() {
    ff::PlayerPrefs()->SetInt(kBalanceKey, coinBalance);
    if (OnCoinBalanceUpdated.HasSubscribers()) OnCoinBalanceUpdated.Invoke(coinBalance);
}
