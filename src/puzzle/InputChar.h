#pragma once

#include "core/LinkGuard.h"

#include <optional>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Text.h"

// One letter tile. The tiles are fixed in the scene; each level deals every
// tile a letter, which it shows until the letter moves into a slot. An
// empty tile hides its face (the image on its object), so only its place
// shows and the letters left stand out.
class InputChar : public ff::Behaviour {
    FF_COMPONENT(InputChar)

    int characterId = 0; // the tile's identity, its own among the tiles
    ff::Ref<ff::Text> txtChar;
    ff::Ref<ff::Object> highlightParticle; // shown when the tile is removed as an extra letter
    std::optional<char32_t> defaultChar;   // the letter dealt for the current level

    void SetChacter(char32_t c);
    std::optional<char32_t> GetCharacter() const { return defaultChar; }
    void ResetCharacter();
    bool isEmpty() const;
    void SetEmpty();
    // Removed as an extra letter until the next deal: empty for good.
    void Deactivate();
    void Activate();
    bool removed() const { return _removed; }

    void RemapRefs(const ff::RefRemapper& map) override;

private:
    void ShowFace();

    bool _removed = false;
};
