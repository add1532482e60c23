#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Text.h"
#include "puzzle/AnswerPanel.h"
#include "puzzle/InputPanel.h"
#include "puzzle/Level.h"
#include "puzzle/LevelReader.h"

// The game screen: loads the current level, moves letters between the tiles
// and the slots as they are tapped, checks a full row against the answer and
// hands a solved level to the screen controller. On the very first level it
// runs the three-step tutorial.
class GamePlay : public Singleton<GamePlay> {
    FF_COMPONENT(GamePlay)

    // Present once the tutorial has reached its last step; only its presence counts.
    static constexpr const char* kHelpShownKey = "HelpShown";
    // How long the screen takes to hand over to the home screen when left.
    static constexpr double kUnloadToHomeSeconds = 0.2;

    ff::Ref<ff::Object> btnBack, header; // both leave with the "Exit" trigger
    ff::Ref<LevelReader> levelReader;
    ff::Ref<AnswerPanel> answerPanel;
    ff::Ref<InputPanel> inputPanel;
    // The level being played, its answer in the current language.
    static inline std::shared_ptr<Level> thisLevel;
    ff::Ref<ff::Object> helpPanel; // the tutorial overlay, with its Help
    ff::Ref<ff::Text> txtLevel;
    bool isHelpActive = false;
    bool isHelpLevel = false;
    int currentHelpStep = 0;

    // The back key has already passed the input gate when it gets here;
    // asking again in the same frame would always be refused.
    enum class Gate { Ask, AlreadyPassed };

    void LoadLevel();
    void AddCharacterToAnswer(InputChar* inputChar);
    void RemoveCharacterFromAnswer(AnswerChar* answerChar);
    void VerifyAnswer();
    void OnBackButtonPressed(Gate gate = Gate::Ask);
    void CheckForHelp();
    ff::Routine DisableGamePlayScreen();
    void ActivateHomeScreen();
    void OnLevelComplete();

    // The level on screen is played again in the new language, at the
    // position the screen controller has just read for it.
    void OnLanguageChanged(std::string languageCode);

    void OnEnable() override;
    void OnDisable() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // Until a level is loaded into it, the screen shows nothing of its own
    // and takes no taps; it opens empty and fills 0.1 s later.
    void ShowBoard(bool shown);
};
