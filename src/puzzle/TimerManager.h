#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Text.h"

// The play clock, minutes and seconds. It runs from the moment it starts
// and is never reset by a level change; whoever decides that the player is
// taking too long calls TimerLimitCrossed, which stops it and shows the
// time notice.
class TimerManager : public ff::Behaviour {
    FF_COMPONENT(TimerManager)

    static inline ff::Ref<TimerManager> Instance;

    ff::Ref<ff::Text> TimerText;
    ff::Ref<ff::Object> TimerAdPanel;

    // The registered instance, else the first one in the scene (then registered).
    static TimerManager* GetInstance();
    // "05:07"; minutes go on past 99.
    static std::string FormatTime(int minute, int second);

    void StartTimer();
    void StopTimer();
    void ResumeTimer();
    void ResetTime();
    int GetMinute() const { return _minute; }
    int GetSecond() const { return int(_totalTime); }
    std::string GetTimeText() const { return FormatTime(_minute, GetSecond()); }
    void TimerLimitCrossed();

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    bool _timerRunning = false;
    float _totalTime = 0; // seconds within the current minute
    int _minute = 0;
};
