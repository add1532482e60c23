#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace ff {
class StoreReviewService;
struct ReviewInfo;
} // namespace ff

// Decides at each level load whether to ask the store for a review: at the
// level count set from outside (only online), and later at every eighth
// count from 16 on until one review flow has run, never twice in a process.
class InAppReviewManager : public ff::Behaviour {
    FF_COMPONENT(InAppReviewManager)

    static constexpr const char* kHasAskedBeforeKey = "hasIARShownBefore";
    static constexpr const char* kLaunchCountKey = "totalgamesforreview";

    // The registered instance, else the active one in the scene (then
    // registered); nothing is created.
    static InAppReviewManager* GetInstance();
    static inline ff::Ref<InAppReviewManager> Instance;

    // Called by the game screen each time it loads a level, before the level is counted.
    void CheckForRateUs();
    // Starts the review flow at once, whatever the counts (a rate button).
    void AskReviewManually();

    // A new game starts as a new process does: nothing counted or asked yet.
    static void ResetForNewLaunch();

    void Awake() override;
    void Start() override;

private:
    ff::Routine StartReviewProcess();
    // Where a failed flow moves the ask: one count past the last one seen.
    int NextCount() const;

    ff::StoreReviewService* _reviewManager = nullptr;
    std::shared_ptr<const ff::ReviewInfo> _playReviewInfo;
    static inline bool _thisGameCounted = false;
    int _totalgamesPlayed = 0;
    static inline bool _hasAskedReview = false;
    std::string _hasAskedBefore = kHasAskedBeforeKey;
};
