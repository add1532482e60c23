#include "rewards/RiddleController.h"

#include <algorithm>

#include "audio/ProfileManager.h"
#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "platform/runtime/Scene.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/Image.h"
#include "rewards/CoinFlyController.h"
#include "rewards/RiddleList.h"
#include "rewards/RiddleOptionButton.h"

namespace {

RiddleOptionButton* OptionOf(const ff::Ref<ff::Button>& button) {
    return button ? button->GetComponent<RiddleOptionButton>() : nullptr;
}

} // namespace

void RiddleController::Awake() {
    if (!Instance) Instance = this;
}

RiddleController* RiddleController::GetInstance() {
    if (RiddleController* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<RiddleController>(true) : nullptr;
    return Instance.get();
}

// The riddles are read when the first one is asked, not in the first frame.
void RiddleController::Start() {
    _thisAudioSource = GetComponent<ff::AudioSource>();
    // A riddle asked before this first frame keeps its close control.
    if (CloseButton) CloseButton->SetActive(IsOpen());
}

void RiddleController::UseCurrentLanguage() {
    LocalizationManager* localization = LocalizationManager::Instance();
    const std::string code = localization ? localization->currentLangCode : "EN";
    if (code == _riddlesLanguage && !AllRiddles.empty()) return;
    // A language without riddles of its own asks the English ones, as its
    // texts fall back on the English table. Riddles that cannot be read
    // were reported when the game started (RiddleList::FirstFault), which
    // stops it; here they only leave the list empty.
    auto entries = RiddleList::Load(code);
    if (entries.IsError()) entries = RiddleList::Load("EN");
    _riddlesLanguage = code;
    AllRiddles.clear();
    if (!RiddlesListParent || entries.IsError()) return;
    // The old children go at the end of the frame; the list holds only the new ones.
    UIExtentions::ClearAllChild(RiddlesListParent.get());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        RiddleList::Entry& entry = (*entries)[i];
        auto* riddle = RiddlesListParent->CreateChild("riddle-" + std::to_string(i))->AddComponent<Riddle>();
        riddle->Question = std::move(entry.Question);
        riddle->Answers = std::move(entry.Answers);
        riddle->Explaination = std::move(entry.Explaination);
        AllRiddles.emplace_back(riddle);
    }
}

// -1 passes, since the step in ShowRiddle turns it into index 0. Anything lower reads as 0, so a
// stored -7 is followed by riddle 1.
int RiddleController::AskedIndex() {
    const int asked = ff::PlayerPrefs()->GetInt(kAskedKey, 0);
    return asked < -1 ? 0 : asked;
}

bool RiddleController::IsOpen() const {
    return RiddleObject && RiddleObject->activeInHierarchy();
}

void RiddleController::ShowRiddle() {
    UseCurrentLanguage();
    const int count = int(AllRiddles.size());
    if (count == 0 || Buttons.empty()) return;

    // A riddle shown again before the last one's reset starts clean.
    CancelInvoke(&RiddleController::CloseRiddlePressed);
    ResetRiddleWindow();
    // The player may leave before answering, with the mouse as with the back key.
    if (CloseButton) CloseButton->SetActive(true);
    _answered = false;

    // Compared before adding, so a huge stored index cannot overflow.
    const int asked = AskedIndex();
    const int i = asked >= count - 1 ? 0 : asked + 1;
    ff::PlayerPrefs()->SetInt(kAskedKey, i);

    _currentRiddle = AllRiddles[std::size_t(i)];
    const Riddle& riddle = *_currentRiddle;
    if (QuestionText) QuestionText->text = riddle.Question;
    if (ExplainationText) ExplainationText->text = riddle.Explaination;

    std::vector<ff::Ref<ff::Button>> shuffled = Buttons;
    for (auto& button : shuffled)
        if (button)
            if (auto* face = button->GetComponent<ff::Image>()) face->color = DefaultColor;
    UIExtentions::Shuffle(shuffled);
    _correctAnswerIndex = int(std::find(Buttons.begin(), Buttons.end(), shuffled.front()) - Buttons.begin());
    // The right answer is entry 0, so it lands on the first shuffled button.
    for (std::size_t k = 0; k < shuffled.size() && k < riddle.Answers.size(); ++k)
        if (RiddleOptionButton* option = OptionOf(shuffled[k]))
            if (option->OptionText) option->OptionText->text = riddle.Answers[k];
    _correctanswerButtonTransform = shuffled.front() ? &shuffled.front()->object() : nullptr;

    if (RiddleObject && !RiddleObject->activeSelf()) UIExtentions::Activate(RiddleObject.get());
}

// `index` is a place in `Buttons`, the same numbering as `_correctAnswerIndex`. A press that the
// input manager refuses is dropped without locking anything.
void RiddleController::OptionPressed(int index) {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (index == _correctAnswerIndex)
        CorrectAnswerPressed();
    else
        WrongAnswerPressed(index);
}

void RiddleController::CorrectAnswerPressed() {
    LockButtons();
    Paint(_correctAnswerIndex, CorrectColor);
    PlayClip(CorrectAnswerClip);
    LocalizationExtention::SetLocalizedTextForTag(ExplainationText.get(), kCorrectTag);
    // Over the game the popup is answerable again after its reset, but only
    // the first answer counts: a wrong one has shown the right one by then.
    if (!_answered) PayReward();
    ShowOutcome();
}

void RiddleController::WrongAnswerPressed(int pressedIndex) {
    LockButtons();
    Paint(_correctAnswerIndex, CorrectColor);
    Paint(pressedIndex, WrongColor);
    PlayClip(WrongAnswerClip);
    // A right answer before the reset left its own line there.
    if (ExplainationText && _currentRiddle) ExplainationText->text = _currentRiddle->Explaination;
    ShowOutcome();
}

// The sound switch governs the riddle's own sounds as it does every effect.
void RiddleController::PlayClip(const std::shared_ptr<const ff::AudioClip>& clip) {
    if (!ProfileManager::EffectsAudible()) return;
    if (_thisAudioSource && clip) _thisAudioSource->PlayOneShot(clip);
}

void RiddleController::ShowOutcome() {
    _answered = true;
    if (ExplainationObject) ExplainationObject->SetActive(true);
    Invoke(&RiddleController::CloseRiddlePressed, kResetDelay);
}

// The coins fly to the balance from the right answer's button, once the
// player has seen it turn green.
void RiddleController::PayReward() {
    if (CoinFlyController* flight = CoinFlyController::GetInstance())
        flight->FlyRubies(_correctanswerButtonTransform.get(), kReward, kRewardFlightDelay);
}

// Runs from the delayed call. Over the game the buttons open again and the close control stays
// visible, because the reset does not touch it.
void RiddleController::CloseRiddlePressed() {
    ResetRiddleWindow();
    if (ThisScene == Scene::Home) HidePopup();
}

void RiddleController::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    CancelInvoke(&RiddleController::CloseRiddlePressed);
    ResetRiddleWindow();
    HidePopup();
}

void RiddleController::HidePopup() {
    if (IsOpen()) UIExtentions::Deactivate(RiddleObject.get());
    if (WinObject) WinObject->SetActive(false);
}

void RiddleController::ResetRiddleWindow() {
    for (std::size_t k = 0; k < Buttons.size(); ++k) {
        Paint(int(k), RestingTextColor);
        if (RiddleOptionButton* option = OptionOf(Buttons[k]))
            if (option->Border) option->Border->color = RestingBorderColor;
        if (Buttons[k]) Buttons[k]->interactable = true;
    }
    if (ExplainationObject) ExplainationObject->SetActive(false);
}

void RiddleController::LockButtons() {
    for (const auto& button : Buttons)
        if (button) button->interactable = false;
}

void RiddleController::Paint(int index, ff::Color color) {
    // WrongAnswerPressed hands on the pressed index unchecked, so one without a button ends here.
    if (index < 0 || index >= int(Buttons.size())) return;
    RiddleOptionButton* option = OptionOf(Buttons[std::size_t(index)]);
    if (!option) return;
    if (option->Border) option->Border->color = color;
    if (option->OptionText) option->OptionText->color = color;
    if (option->NumberingText) option->NumberingText->color = color;
    // The marks follow from the colour, so painting white hides both as long as neither outcome
    // colour is white itself. If the two outcome colours are set equal, only the right mark shows.
    if (option->CorrectMark) option->CorrectMark->SetActive(color == CorrectColor);
    if (option->WrongMark) option->WrongMark->SetActive(color == WrongColor && !(color == CorrectColor));
}

const ff::CallTable* RiddleController::Callables() const {
    // The delayed call goes by this name, which ShowOutcome schedules and two other methods
    // cancel; all the spellings must stay the same.
    static const ff::CallTable table = ff::CallTable::Of<RiddleController>({
        {"CloseRiddlePressed", &RiddleController::CloseRiddlePressed},
    });
    return &table;
}

void RiddleController::RemapRefs(const ff::RefRemapper& map) {
    map(QuestionText);
    map(ExplainationText);
    map(ExplainationObject);
    for (auto& button : Buttons)
        map(button);
    for (auto& riddle : AllRiddles)
        map(riddle);
    map(RiddlesListParent);
    map(RiddleObject);
    map(WinObject);
    map(CloseButton);
    map(_currentRiddle);
    map(_thisAudioSource);
    map(_correctanswerButtonTransform);
}
