#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Starts the analytics service when the scene starts. Nothing waits for it:
// events sent before the service is up are handed to it as they come.
class AnalyticsInitializer : public ff::Behaviour {
    FF_COMPONENT(AnalyticsInitializer)

    void Start() override;
};
