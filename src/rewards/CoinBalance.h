#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Text.h"

// A balance display. A gain counts up over about fifty frames with the coin
// effect and its sound; a loss shows at once.
class CoinBalance : public ff::Behaviour {
    FF_COMPONENT(CoinBalance)

    ff::Ref<ff::Text> txtCoinBalance;
    ff::Ref<ff::Object> coinParticle; // shown while the display counts up

    // Digits grouped in threes with commas; anything below 1 reads "0".
    static std::string FormatBalance(int coinBalance);

    void UpdateCoinBalance();
    // Ends a running count-up on the wallet's balance at once: when a coin
    // flight has landed, the display reads what the wallet holds.
    void ShowBalanceNow();
    void OnCoinBalanceUpdated(int coinBalance);
    ff::Routine SetCoinBalance(int coinBalance);

    void OnEnable() override;
    void OnDisable() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // The number the display shows now; 0 when its text is not one.
    int Shown() const;
    void Show(int coinBalance);
    void ShowEffect(bool shown);
};
