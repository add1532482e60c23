/*
 * Moves the bar one step each time the screen is enabled, then shows the continue control.
 * OnEnable passes the current level to UpdateSlider, which works out the bar's start from it, so
 * no progress is stored here.
 */
#include "rewards/RiddleProgressBarManager.h"

#include "flow/UIController.h"
#include "localization/LocalizationExtention.h"
#include "platform/runtime/Time.h"

void RiddleProgressBarManager::OnEnable() {
    const UIController* ui = UIController::Instance();
    // A routine left from an earlier opening would move the same slider too, and the bar would go
    // too far.
    StopRoutine("UpdateSlider");
    StartRoutine(UpdateSlider(ui ? ui->currentLevel : 1), "UpdateSlider");
}

ff::Routine RiddleProgressBarManager::UpdateSlider(int level) {
    LocalizationExtention::SetLocalizedTextForTag(LoadingRiddleText.get(), "txtLoadingRiddle");
    const int interval = ShowRiddleAfterInterval;
    // With no interval there is no riddle to count towards; the screen still goes on.
    if (interval > 0 && RiddleProgressSlider) {
        const int r = level % interval;
        // Starts one step short of the level's place. With an interval of 7, level 10 goes from 2
        // to 3, and level 14, whose remainder is 0, from 6 to 7.
        RiddleProgressSlider->SetValue(float(r != 0 ? r - 1 : interval - 1));
        for (double t = 0; t < 1;) {
            t += ff::Time::deltaTime;
            // Checked again on each pass, as the slider may have gone while the routine waited for
            // the next frame.
            if (RiddleProgressSlider)
                RiddleProgressSlider->SetValue(RiddleProgressSlider->value() + float(ff::Time::deltaTime));
            co_await ff::NextFrame();
        }
        if (level % interval == 0)
            LocalizationExtention::SetLocalizedTextForTag(LoadingRiddleText.get(), "txtRiddleReady");
    }
    if (ContinueButton) ContinueButton->SetActive(true);
}
