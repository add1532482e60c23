#include <nlohmann/json.hpp>

#include "platform/runtime/Scene.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "rewards/ThreeHoursGiftObject.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

void SceneParts::BuildGift(Object& screen) {
    // The timer and the countdown live beside the screens: they count on
    // while a level is played, not only while the home screen shows.
    Object* host = screen.scene().CreateObject("ThreeHoursGift");
    host->AddComponent<ThreeHoursGiftManager>();
    auto* display = host->AddComponent<ThreeHoursGiftObject>();

    // Bottom right of the home screen, across from the wheel's button.
    Object* entry = Place(Node(&screen, "giftEntry"), {1, 0}, {0.5f, 0.5f}, {-120, 150}, {200, 230});
    Object* glow =
        Place(Panel(entry, "GlowObject", Style::kCoin, 88), {0.5f, 1}, {0.5f, 0.5f}, {0, -90}, {176, 176});
    glow->GetComponent<ff::Image>()->raycastTarget = false;
    ff::Button* button = IconButton(entry, "btnGift", "", Style::kCard, {0.5f, 1}, {0, -90}, 150);
    // The gift itself shows once the countdown is known; the round button stays.
    Object* gift = button->object().Find("icon");
    gift->name = "GiftObject";
    gift->GetComponent<ff::Text>()->text = "🎁";
    ff::Text* label = Label(entry, "TimerText", "", Style::kSmallSize, Style::kOnColor, ff::FontStyle::Bold);
    Place(&label->object(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {200, 50});
    OnTap(button, display, &ThreeHoursGiftObject::GiftClaim);
    display->TimerText = label;
    display->GiftObject = gift;
    display->GiftButton = button;
    display->GlowObject = glow;
}

void SceneParts::FillGiftState(nlohmann::json& out) {
    const ThreeHoursGiftManager* gift = ThreeHoursGiftManager::GetInstance();
    if (!gift) return;
    const bool ready = ThreeHoursGiftManager::Is3HoursGiftReady;
    out["gift"] = {{"secondsLeft", ready ? 0.0 : gift->RemainingTimeInSecs}, {"ready", ready}};
}
