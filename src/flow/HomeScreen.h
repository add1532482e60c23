#pragma once

#include "core/LinkGuard.h"

#include <array>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The home screen: title, the card with the player's current level, and the
// play button that leads to the game screen. The card's pictures come from
// the level content; until a level is found they keep the scene's pictures.
class HomeScreen : public ff::Behaviour {
    FF_COMPONENT(HomeScreen)

    // From Play to the game screen: the time the parts take to leave.
    static constexpr double kExitSeconds = 0.5;

    ff::Ref<ff::Object> titleImage, progressContent, btnPlay, header;
    ff::Ref<ff::Text> txtLevel;
    std::array<ff::Ref<ff::Image>, 4> pictureFrames;

    void OnEnable() override;
    void OnDisable() override;

    void OnPlayButtonPressed();
    void DisableHomeScreen();
    void ActivateGamePlay();
    void SetCurrentLevelUIOnHomeScreen();
    void OnLanguageChanged(std::string languageCode);

    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
