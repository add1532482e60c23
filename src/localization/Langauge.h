#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>

#include "platform/content/Sprite.h"

// One language the player may pick on the language screen.
struct Langauge {
    std::string LanguageName; // in the language itself, as the player reads it
    std::string LangaugeCode;
    std::shared_ptr<ff::Sprite> imgFlag;
    bool isAvailable = false;
};
