#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Math.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/Riddle.h"

// Asks the riddles: a question, its four answers on shuffled buttons and,
// after an answer, the outcome in colours and a line below. A right first
// answer pays 10 coins, so a riddle shown pays at most once. The riddles
// come in a fixed rotation that is kept across launches; they are the
// current language's, read when the controller starts and again when the
// language has changed since.
class RiddleController : public ff::Behaviour {
    FF_COMPONENT(RiddleController)

    // Where this instance lives: on the home screen the popup closes by
    // itself after an answer; over the game it stays, reset, until closed.
    enum class Scene { Home = 0, Gameplay = 1 };

    static constexpr const char* kAskedKey = "riddlesAsked";
    static constexpr int kReward = 10;
    static constexpr float kRewardFlightDelay = 1;
    static constexpr double kResetDelay = 4;
    static constexpr const char* kCorrectTag = "txtRiddleCorrect";

    static inline ff::Ref<RiddleController> Instance;

    // The registered instance, else the first one in the scene (then
    // registered); nothing is created.
    static RiddleController* GetInstance();

    ff::Ref<ff::Text> QuestionText, ExplainationText;
    ff::Ref<ff::Object> ExplainationObject;
    // In screen order; each carries a RiddleOptionButton.
    std::vector<ff::Ref<ff::Button>> Buttons;
    std::vector<ff::Ref<Riddle>> AllRiddles;
    ff::Ref<ff::Object> RiddlesListParent;
    ff::Ref<ff::Object> RiddleObject, WinObject, CloseButton;
    std::shared_ptr<const ff::AudioClip> WrongAnswerClip, CorrectAnswerClip;
    ff::Color CorrectColor{0.24f, 0.86f, 0.52f, 1};
    ff::Color WrongColor{1, 0.42f, 0.42f, 1};
    ff::Color DefaultColor{1, 1, 1, 1};
    // What a reset puts back: the ring round an answer and its words as they
    // were before any answer (white unless the scene's palette says otherwise).
    ff::Color RestingBorderColor{1, 1, 1, 1};
    ff::Color RestingTextColor{1, 1, 1, 1};
    Scene ThisScene = Scene::Gameplay;

    void ShowRiddle();
    void OptionPressed(int index);
    void CorrectAnswerPressed();
    void WrongAnswerPressed(int pressedIndex);
    void CloseRiddlePressed();
    void ResetRiddleWindow();
    // The close control: leaves the riddle in either setting.
    void OnCloseButtonPressed();

    // The stored rotation: the index of the riddle asked last; 0 when none
    // was, or what is stored cannot be one.
    static int AskedIndex();
    // Whether the popup is showing.
    bool IsOpen() const;
    // The position in Buttons of the one showing the right answer.
    int CorrectAnswerIndex() const { return _correctAnswerIndex; }

    void Awake() override;
    void Start() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // Builds the list for the current language unless it is the one built.
    void UseCurrentLanguage();
    void LockButtons();
    void Paint(int index, ff::Color color);
    void PlayClip(const std::shared_ptr<const ff::AudioClip>& clip);
    // Ends the answer: the line below, the reset later.
    void ShowOutcome();
    void HidePopup();
    void PayReward();

    int _correctAnswerIndex = 0;
    ff::Ref<Riddle> _currentRiddle;
    ff::Ref<ff::AudioSource> _thisAudioSource;
    ff::Ref<ff::Object> _correctanswerButtonTransform;
    std::string _riddlesLanguage; // the language AllRiddles were built for
    bool _answered = false;       // since the riddle now showing was shown
};
