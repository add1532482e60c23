#pragma once

#include "platform/Component.h"

// Opens the list of episodes.
class EpisodeButton : public ff::Behaviour {
    FF_COMPONENT(EpisodeButton)

    void OnEpisodeButtonPressed();
};
