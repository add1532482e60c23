/*
 * Sells the hint that reveals a letter, with the price put into the message each time the popup is
 * enabled. Unlike the removal of extra letters it has no once-a-deal check, so each confirmed yes
 * is a new purchase.
 */
#include "puzzle/RevealLetter.h"

#include <string>

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationExtention.h"
#include "puzzle/GamePlay.h"
#include "puzzle/GetMoreCoins.h"
#include "rewards/CurrencyManager.h"

void RevealLetter::OnEnable() {
    if (!txtMessage) return;
    const int price = CurrencyManager::Instance()->revealLetterCoinPrice;
    LocalizationExtention::SetLocalizedTextForTag(txtMessage.get(), kMessageTag,
                                                  {{"#PRICE#", std::to_string(price)}});
}

void RevealLetter::OnYesButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    CurrencyManager* wallet = CurrencyManager::Instance();
    UIController* ui = UIController::Instance();
    // Read again here rather than kept from OnEnable, so the wallet's present price decides.
    if (wallet->coinBalance < wallet->revealLetterCoinPrice) {
        GetMoreCoins::Open(CoinUsePurpose::REVEAL_LETTER);
    } else if (wallet->deductBalance(wallet->revealLetterCoinPrice)) {
        // Reached only when deductBalance reports success, so a refused deduction reveals nothing.
        // The reveal follows half a second later, after the popup has been told to close.
        if (InputPanel* tiles = GamePlay::Instance()->inputPanel.get()) tiles->RevealLetterAfterDelay(0.5f);
    }
    UIExtentions::Deactivate(ui->revealLetterPopup.get());
}

void RevealLetter::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(UIController::Instance()->revealLetterPopup.get());
}
