/*
 * Start looks up the Text on its own object; Update writes the balance there and leaves the label
 * alone while either is missing.
 */
#include "rewards/UpdateCoinText.h"

#include <string>

#include "rewards/CurrencyManager.h"

void UpdateCoinText::Start() {
    _thisTextMesh = GetComponent<ff::Text>();
}

void UpdateCoinText::Update() {
    if (!_thisTextMesh) return;
    if (CurrencyManager* wallet = CurrencyManager::Instance())
        _thisTextMesh->text = std::to_string(wallet->coinBalance);
}
