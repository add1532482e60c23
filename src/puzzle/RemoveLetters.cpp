/*
 * Sells the hint that removes the extra letters. Enabling the popup writes the current price into
 * its message; yes then either opens the coin popup, or deducts the price and schedules the
 * removal on the input panel. A yes or close that passes the input gate ends by hiding the popup.
 */
#include "puzzle/RemoveLetters.h"

#include <string>

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationExtention.h"
#include "puzzle/GamePlay.h"
#include "puzzle/GetMoreCoins.h"
#include "rewards/CurrencyManager.h"

void RemoveLetters::OnEnable() {
    if (!txtMessage) return;
    const int price = CurrencyManager::Instance()->removeExtraLetterCoinPrice;
    LocalizationExtention::SetLocalizedTextForTag(txtMessage.get(), kMessageTag,
                                                  {{"#PRICE#", std::to_string(price)}});
}

void RemoveLetters::OnYesButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    CurrencyManager* wallet = CurrencyManager::Instance();
    UIController* ui = UIController::Instance();
    InputPanel* tiles = GamePlay::Instance()->inputPanel.get();
    // Once a deal: a popup opened again before the hint has run sells nothing.
    const bool alreadyBought = tiles && tiles->ExtraLettersRemoved();
    // A balance equal to the price is enough: at a price of 50, 49 coins open the coin popup and
    // 50 buy. A hint already bought skips both branches and only closes.
    if (!alreadyBought && wallet->coinBalance < wallet->removeExtraLetterCoinPrice) {
        GetMoreCoins::Open(CoinUsePurpose::REMOVE_LETTERS);
    } else if (!alreadyBought && wallet->deductBalance(wallet->removeExtraLetterCoinPrice)) {
        if (tiles) tiles->RemoveExtraLettersAfterDelay(0.5f);
    }
    UIExtentions::Deactivate(ui->removeLettersPopup.get());
}

void RemoveLetters::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(UIController::Instance()->removeLettersPopup.get());
}
