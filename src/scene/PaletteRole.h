#pragma once

#include "scene/LinkGuard.h"

#include "platform/runtime/Component.h"

// Which colour roles of the palette paint the image and the text on this
// object (and the stretches of the text marked <color=accent>), so that a
// change of theme can paint them anew. Copies of a template keep their
// roles. A role of -1 leaves that graphic alone (its colour is set by the
// game as it plays).
class PaletteRole : public ff::Component {
    FF_COMPONENT(PaletteRole)

public:
    int imageRole = -1;
    int textRole = -1;
    int accentRole = -1;

    PaletteRole() = default;
    PaletteRole(const PaletteRole&) = default;
};
