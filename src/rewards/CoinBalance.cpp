/*
 * Shows the wallet's balance in a text and counts it up when it grows. Each balance update
 * replaces the running count-up with a new one, which starts from the number read back out of the
 * text, so the text is the only record of what is shown. Enabling and ShowBalanceNow write the
 * wallet's balance without counting.
 */
#include "rewards/CoinBalance.h"

#include <algorithm>
#include <charconv>

#include "audio/AudioController.h"
#include "rewards/CurrencyManager.h"

namespace {
constexpr const char* kRoutine = "SetCoinBalance";
constexpr int kSteps = 50;
constexpr int kShortSteps = 10;
} // namespace

std::string CoinBalance::FormatBalance(int coinBalance) {
    if (coinBalance < 1) return "0";
    const std::string digits = std::to_string(coinBalance);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left make whole threes: 1234567 gets one with 6 left
        // and one with 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

void CoinBalance::OnEnable() {
    CurrencyManager::OnCoinBalanceUpdated.Add(this, &CoinBalance::OnCoinBalanceUpdated);
    // Shown at once as well, so the display is never drawn blank or stale
    // while the screen opens.
    UpdateCoinBalance();
    Invoke(&CoinBalance::UpdateCoinBalance, 0.1);
}

void CoinBalance::OnDisable() {
    CurrencyManager::OnCoinBalanceUpdated.Remove(this, &CoinBalance::OnCoinBalanceUpdated);
    ShowEffect(false);
}

void CoinBalance::UpdateCoinBalance() {
    if (CurrencyManager* wallet = CurrencyManager::Instance()) Show(wallet->coinBalance);
}

void CoinBalance::ShowBalanceNow() {
    // Stopped first, or its next frame would write a partial count over the balance. A stopped
    // routine never reaches its own ShowEffect(false), hence the call below.
    StopRoutine(kRoutine);
    ShowEffect(false);
    UpdateCoinBalance();
}

void CoinBalance::OnCoinBalanceUpdated(int coinBalance) {
    // Only the newest count-up runs, from what the display shows now: an
    // older one left running would write its stale total last.
    StopRoutine(kRoutine);
    StartRoutine(SetCoinBalance(coinBalance), kRoutine);
}

ff::Routine CoinBalance::SetCoinBalance(int target) {
    int shown = Shown();
    if (target <= shown) {
        // A count-up stopped for this update may have left the effect on.
        ShowEffect(false);
        Show(target);
        co_return;
    }
    ShowEffect(true);
    if (AudioController* audio = AudioController::Instance()) audio->PlayCoinRewardSound();
    int count = kSteps;
    // From 100 to 220 the step is 120 / 50 = 2; 49 passes reach 198 and the last Show jumps to
    // 220. A gain under 50 gives 0 and takes the short count instead.
    int step = int((static_cast<long long>(target) - shown) / kSteps);
    if (step < 1) {
        count = kShortSteps;
        step = 1;
    }
    for (int index = 1; index < count; ++index) {
        // A small gain takes ten steps of one; it stops at the total rather than passing it.
        shown = int(std::min<long long>(static_cast<long long>(shown) + step, target));
        Show(shown);
        co_await ff::EndOfFrame();
    }
    Show(target);
    ShowEffect(false);
}

int CoinBalance::Shown() const {
    if (!txtCoinBalance) return 0;
    std::string digits = txtCoinBalance->text;
    // Undoes FormatBalance's grouping, so "1,250" reads as 1250.
    std::erase(digits, ',');
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number that fits an int; leftover characters make it 0.
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

void CoinBalance::Show(int coinBalance) {
    if (txtCoinBalance) txtCoinBalance->text = FormatBalance(coinBalance);
}

void CoinBalance::ShowEffect(bool shown) {
    if (coinParticle) coinParticle->SetActive(shown);
}

const ff::CallTable* CoinBalance::Callables() const {
    static const ff::CallTable table =
        ff::CallTable::Of<CoinBalance>({{"UpdateCoinBalance", &CoinBalance::UpdateCoinBalance}});
    return &table;
}

void CoinBalance::RemapRefs(const ff::RefRemapper& map) {
    map(txtCoinBalance);
    map(coinParticle);
}
