/*
 * Adds a coin-coloured ring to a slot, reaching 8 beyond its edges, that takes no taps and starts
 * hidden.
 */
#include "platform/ui/Image.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

void SceneParts::AddRevealRing(Object* slot) {
    Object* ring = Stretch(Node(slot, "ring-reveal"), -8);
    ff::Image* image = Fill(ring, Style::kCoin);
    image->sprite = SignSprites::Ring();
    image->raycastTarget = false;
    ring->SetActive(false);
}
