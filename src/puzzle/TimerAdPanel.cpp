/*
 * Fills the time notice from the play clock whenever it is enabled, and sets the clock running
 * again when the player continues. Without a clock the texts stay as they were, and continuing
 * still closes the notice.
 */
#include "puzzle/TimerAdPanel.h"

#include "puzzle/TimerManager.h"

std::string TimerAdPanel::Message(int minute, int second) {
    const std::string ending =
        std::string(second >= 2 ? " seconds" : " second") +
        " for this level. This is higher than the time a good player should take for this level.";
    // Minutes are left out when there are none: (0, 1) reads "1 second", (1, 5) reads "1 minute 5
    // seconds".
    if (minute <= 0) return "You have spend " + std::to_string(second) + ending;
    return "You have spend " + std::to_string(minute) + (minute == 1 ? " minute " : " minutes ") +
           std::to_string(second) + ending;
}

void TimerAdPanel::OnEnable() {
    TimerManager* clock = TimerManager::GetInstance();
    if (!clock) return;
    if (TimerText) TimerText->text = clock->GetTimeText();
    if (MessageText) MessageText->text = Message(clock->GetMinute(), clock->GetSecond());
}

void TimerAdPanel::ContinuePressed() {
    if (TimerManager* clock = TimerManager::GetInstance()) clock->ResumeTimer();
    object().SetActive(false);
}

void TimerAdPanel::RemapRefs(const ff::RefRemapper& map) {
    map(TimerText);
    map(MessageText);
}
