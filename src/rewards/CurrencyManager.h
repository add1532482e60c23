#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/runtime/Event.h"

// The coin wallet: owns the balance, keeps it in the preferences store,
// holds the prices of the hints and the video reward, and tells every
// listener when the balance changes.
class CurrencyManager : public Singleton<CurrencyManager> {
    FF_COMPONENT(CurrencyManager)

    static constexpr const char* kBalanceKey = "coinBalance";

    // Raised with the new balance after every change made through the wallet.
    static inline ff::Event<int> OnCoinBalanceUpdated;

    int InitialCoinBalance = 100;
    int coinBalance = 0;
    int revealLetterCoinPrice = 50;
    int removeExtraLetterCoinPrice = 100;
    int watchVideoRewardCoins = 50;

    int GetCoinBalance() const { return coinBalance; }
    void AddCoinBalance(int coinBalanceToIncrease);
    bool deductBalance(int coinBalanceToDeduct);
    void OnRewardedFinished(bool isCompleted);
    // Takes the balance from the store again (progress replaced from a file)
    // and tells every listener.
    void ReadStoredBalance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Save();
};
