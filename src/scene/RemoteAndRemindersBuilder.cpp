/*
 * Creates the update prompt, the rating dialog and the scene objects for remote configuration and
 * push notifications, and writes their state to JSON. The state can be filled in without those
 * objects: what is missing becomes null or an empty list.
 */
#include <nlohmann/json.hpp>

#include "platform/runtime/Scene.h"
#include "platform/base/CaughtError.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/NotificationService.h"
#include "scene/SceneParts.h"
#include "services/PushNotificationManager.h"
#include "services/RemoteConfigValues.h"

void SceneParts::BuildRemoteAndReminders(ff::Object& canvas) {
    BuildUpdatePrompt(canvas);
    BuildRatingDialog(canvas);
    ff::Scene& scene = canvas.scene();
    scene.CreateObject("RemoteConfigValues")->AddComponent<RemoteConfigValues>();
    scene.CreateObject("PushNotificationManager")->AddComponent<PushNotificationManager>();
}

void SceneParts::FillRemoteAndRemindersState(nlohmann::json& out) {
    const ff::Scene* scene = ff::Scene::Current();
    // Only the two app versions need the component; the other remote values are static and are
    // reported even without a scene.
    const RemoteConfigValues* values = scene ? scene->FindObjectOfType<RemoteConfigValues>() : nullptr;
    out["remote"] = {
        {"AskReviewAtLevel", RemoteConfigValues::AskForReviewAtLevel},
        {"UpdateCompulsary", RemoteConfigValues::UpdateAppCompulsory},
        {"ShowBannerAd", RemoteConfigValues::ToShowBannerAd},
        {"InterstitialAdTimeGap", RemoteConfigValues::ShowInterstitialAfterSeconds},
        {"CurrentAppVersion", values ? nlohmann::json(values->CurrentAppVersion) : nlohmann::json()},
        {"LatestAppVersion", values ? nlohmann::json(values->LatestAppVersion) : nlohmann::json()},
    };
    // Starts as an array so that having no reminders gives [] and not null.
    nlohmann::json reminders = nlohmann::json::array();
    // A failure to read the schedule is logged here and does not stop the rest of the state from
    // being written.
    try {
        for (const auto& sent : ff::NotificationService::Current().ScheduledNotifications())
            reminders.push_back(ff::DateTimeCode::Format(sent.notification.fireTime));
    } catch (...) {
        ff::LogCaught("reading the scheduled reminders", "the state lists none");
    }
    out["reminders"] = std::move(reminders);
}
