/*
 * Each setter does nothing without its widget, while ShowRubyFly still starts the flight, with a
 * null origin when there is no picture.
 */
#include "rewards/WinAnimationController.h"

#include "rewards/CoinFlyController.h"

void WinAnimationController::SetImageSprite(std::shared_ptr<ff::Sprite> thissprite) {
    if (ItemImage) ItemImage->sprite = std::move(thissprite);
}

void WinAnimationController::SetAmountText(const std::string& s) {
    if (AmountText) AmountText->text = s;
}

void WinAnimationController::ShowRubyFly(int count) {
    if (CoinFlyController* flight = CoinFlyController::GetInstance())
        flight->FlyRubies(ItemImage ? &ItemImage->object() : nullptr, count, 0.5f);
}
