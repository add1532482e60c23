/*
 * Credits the wallet directly, or through a routine the wallet runs when there is a delay.
 */
#include "rewards/RewardCoins.h"

#include "platform/runtime/Routine.h"
#include "rewards/CurrencyManager.h"

namespace {

ff::Routine CreditAfter(int count, double delay) {
    co_await ff::WaitForSeconds(delay);
    // Looked up again, as the wallet may have changed or gone during the wait.
    if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->AddCoinBalance(count);
}

} // namespace

void PayRewardCoins(ff::Object* /*source*/, int count, double delay) {
    if (count <= 0) return;
    CurrencyManager* wallet = CurrencyManager::Instance();
    if (!wallet) return;
    if (delay <= 0) {
        wallet->AddCoinBalance(count);
        return;
    }
    wallet->StartRoutine(CreditAfter(count, delay));
}
