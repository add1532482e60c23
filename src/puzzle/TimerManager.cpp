/*
 * Adds up frame time into whole minutes and a float of seconds, and writes the label every frame,
 * running or not. Start sets the clock going by itself; stopping only clears the running flag, so
 * the time reached is kept until ResetTime. GetInstance also works before Awake has registered
 * anyone, by searching the scene.
 */
#include "puzzle/TimerManager.h"

#include <climits>

#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

void TimerManager::Awake() {
    // The first one registered stays; a later clock does not replace it.
    if (!Instance) Instance = this;
}

TimerManager* TimerManager::GetInstance() {
    if (TimerManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<TimerManager>(true) : nullptr;
    return Instance.get();
}

std::string TimerManager::FormatTime(int minute, int second) {
    const std::string seconds = (second < 10 ? ":0" : ":") + std::to_string(second);
    return (minute < 10 ? "0" : "") + std::to_string(minute) + seconds;
}

void TimerManager::Start() {
    if (TimerText) {
        TimerText->SetEnabled(false);
        TimerText->SetEnabled(true);
    }
    _timerRunning = true;
}

void TimerManager::Update() {
    if (_timerRunning) {
        _totalTime += float(ff::Time::deltaTime);
        // The fraction past the full minute is dropped, as the clock always has.
        if (int(_totalTime) > 59) {
            // At 59.99 s a frame of 0.03 s gives 60.02, which becomes one minute and 0 s. The
            // minute count stops at INT_MAX instead of overflowing.
            _totalTime = 0;
            if (_minute < INT_MAX) ++_minute;
        }
    }
    if (TimerText) TimerText->text = GetTimeText();
}

void TimerManager::StartTimer() {
    if (TimerText) TimerText->SetEnabled(true);
    _timerRunning = true;
}

void TimerManager::StopTimer() {
    _timerRunning = false;
}

void TimerManager::ResumeTimer() {
    _timerRunning = true;
}

// Leaves the running flag alone: a running clock goes straight on from 00:00.
void TimerManager::ResetTime() {
    _minute = 0;
    _totalTime = 0;
}

void TimerManager::TimerLimitCrossed() {
    StopTimer();
    if (!TimerAdPanel) return;
    TimerAdPanel->SetActive(true);
    // Not a screen of the stack, yet it must cover whatever opened last.
    TimerAdPanel->SetAsLastSibling();
}

void TimerManager::RemapRefs(const ff::RefRemapper& map) {
    map(TimerText);
    map(TimerAdPanel);
}
