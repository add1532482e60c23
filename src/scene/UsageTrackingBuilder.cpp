/*
 * Creates the scene objects that carry the analytics, session and returning-player components, and
 * reports the session counts from whichever SessionManager the current scene holds.
 */
#include <nlohmann/json.hpp>

#include "platform/runtime/Scene.h"
#include "scene/SceneParts.h"
#include "services/AnalyticsInitializer.h"
#include "services/PlayersTotalReturns.h"
#include "services/SessionManager.h"

void SceneParts::BuildUsageTracking(ff::Scene& scene) {
    scene.CreateObject("AnalyticsInitializer")->AddComponent<AnalyticsInitializer>();
    scene.CreateObject("SessionManager")->AddComponent<SessionManager>();
    scene.CreateObject("PlayersTotalReturns")->AddComponent<PlayersTotalReturns>();
}

void SceneParts::FillSessionState(nlohmann::json& out) {
    const ff::Scene* scene = ff::Scene::Current();
    const SessionManager* sessions = scene ? scene->FindObjectOfType<SessionManager>(true) : nullptr;
    // With no scene or no SessionManager the "session" key is left out, not written as zeros.
    if (!sessions) return;
    out["session"] = {{"count", sessions->sessionCount}, {"today", sessions->sessionOfDay}};
}
