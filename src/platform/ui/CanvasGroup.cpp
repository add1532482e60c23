/*
 * Both answers come from walking up from the object through its parents to the root, reading the
 * enabled CanvasGroups on the way. Nothing is cached, so a changed group counts at the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/runtime/Object.h"

namespace ff {

bool CanvasGroup::AllowsInteraction(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable)
                return false;
    return true;
}

float CanvasGroup::EffectiveAlpha(const Object& object) {
    float alpha = 1;
    for (const Object* o = &object; o; o = o->parent()) {
        // Counts on objects without a group too: animAlpha 0.5 under a group of 0.5 gives 0.25.
        alpha *= o->rect.animAlpha;
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) alpha *= g->alpha;
    }
    return alpha;
}

} // namespace ff
