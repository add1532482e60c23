#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

// One riddle of the current language, carried by a child of the riddle
// controller's list. The right answer is always the first; the popup
// shuffles where it shows.
class Riddle : public ff::Component {
    FF_COMPONENT(Riddle)

    std::string Question;
    std::vector<std::string> Answers;
    std::string Explaination; // shown after a wrong answer
};
