#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Opens the list of episodes.
class EpisodeButton : public ff::Behaviour {
    FF_COMPONENT(EpisodeButton)

    void OnEpisodeButtonPressed();
};
