#include "services/AdRequestHandler.h"

#include "platform/runtime/Time.h"

void AdRequestHandler::Update() {
    LastRewardedAdViewedTime += float(ff::Time::deltaTime);
}
