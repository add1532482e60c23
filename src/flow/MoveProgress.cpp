#include "flow/MoveProgress.h"

#include <utility>

#include "audio/ProfileManager.h"
#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "platform/runtime/Time.h"
#include "platform/services/PrefsStore.h"
#include "rewards/CoinFlyController.h"
#include "rewards/CurrencyManager.h"
#include "rewards/ThreeHoursGiftManager.h"

namespace {

bool GateOpen() {
    InputManager* gate = InputManager::Instance();
    return gate && gate->canInput(0.25f, true);
}

std::string Localized(const std::string& tag, const std::vector<SpecialTagReplacer>& replacers) {
    LocalizationManager* loc = LocalizationManager::Instance();
    const std::string text = loc ? loc->GetLocalizedTextForTag(tag).value_or("") : std::string();
    return LocalizationExtention::ReplaceSpecialTags(text, replacers);
}

const char* ProblemTag(ProgressFile::Problem problem) {
    switch (problem) {
    case ProgressFile::Problem::Missing: return "txtImportMissing";
    case ProgressFile::Problem::Unreadable: return "txtImportUnreadable";
    case ProgressFile::Problem::Foreign: return "txtImportForeign";
    case ProgressFile::Problem::Newer: return "txtImportNewer";
    case ProgressFile::Problem::Damaged:
    case ProgressFile::Problem::None: break;
    }
    return "txtImportDamaged";
}

} // namespace

void MoveProgress::OnEnable() {
    _path = file.empty() ? ProgressFile::DefaultFile() : file;
    _awaitingConfirmation.reset();
    if (confirmPanel) confirmPanel->SetActive(false);
    if (txtFilePath) txtFilePath->text = _path.string();
    if (txtStatus) txtStatus->text.clear();
    if (txtInfo) txtInfo->SetActive(true);
}

void MoveProgress::OnExportButtonPressed() {
    if (!GateOpen()) return;
    // The gift's time is kept in memory while the game runs; it is stored
    // first, as when the game is left, so the file has it to the second.
    if (ThreeHoursGiftManager* gift = ThreeHoursGiftManager::GetInstance()) {
        gift->SaveExitTime();
        gift->CalculateLastPlayedTime();
    }
    const SpecialTagReplacer where("#FILE#", _path.string());
    // The player is told it failed; the file's name says where to look.
    if (ProgressFile::Write(*ff::PlayerPrefs(), _path).IsError())
        ShowStatus("txtExportFailed", {where});
    else
        ShowStatus("txtExportDone", {where});
}

void MoveProgress::OnImportButtonPressed() {
    if (!GateOpen()) return;
    ProgressFile::ReadResult read = ProgressFile::Read(_path);
    if (!read.contents) {
        ShowStatus(ProblemTag(read.problem), {{"#FILE#", _path.string()}});
        return;
    }
    const auto losses = ProgressFile::Losses(*ff::PlayerPrefs(), *read.contents);
    if (losses.empty()) {
        Import(std::move(*read.contents));
        return;
    }
    std::string lines;
    for (const auto& loss : losses) lines += (lines.empty() ? "" : "\n") + LossLine(loss);
    if (txtLosses) txtLosses->text = lines;
    _awaitingConfirmation = std::move(read.contents);
    if (confirmPanel) confirmPanel->SetActive(true);
}

void MoveProgress::OnConfirmImportPressed() {
    if (!GateOpen() || !_awaitingConfirmation) return;
    if (confirmPanel) confirmPanel->SetActive(false);
    auto contents = std::move(*_awaitingConfirmation);
    _awaitingConfirmation.reset();
    Import(std::move(contents));
}

void MoveProgress::OnCancelImportPressed() {
    if (!GateOpen()) return;
    _awaitingConfirmation.reset();
    if (confirmPanel) confirmPanel->SetActive(false);
}

void MoveProgress::OnCloseButtonPressed() {
    if (!GateOpen()) return;
    UIExtentions::Deactivate(&object());
}

void MoveProgress::Import(ProgressFile::Contents contents) {
    if (CoinFlyController::CoinsOnTheWay())
        StartRoutine(ImportOnceCoinsLanded(std::move(contents)));
    else
        ImportNow(contents);
}

ff::Routine MoveProgress::ImportOnceCoinsLanded(ProgressFile::Contents contents) {
    // A flight takes a second or two; one that can no longer land (its
    // routine stopped) belongs to the progress being replaced, and is dropped.
    for (double waited = 0; CoinFlyController::CoinsOnTheWay() && waited < kLongestFlightSeconds;
         waited += ff::Time::deltaTime)
        co_await ff::NextFrame();
    ImportNow(contents);
}

void MoveProgress::ImportNow(const ProgressFile::Contents& contents) {
    const SpecialTagReplacer where("#FILE#", _path.string());
    if (ProgressFile::Apply(*ff::PlayerPrefs(), contents).IsError()) {
        ShowStatus("txtImportFailed", {where});
        return;
    }
    ShowTheGameTheStore();
    ShowStatus("txtImportDone", {where});
}

// Every part of the game that holds what the store now says takes it again:
// the wallet (and the coins the file had in flight, paid as a start pays
// them), the switches, the gift's time, and the language with its progress,
// which redraws the screens as a change of language does.
void MoveProgress::ShowTheGameTheStore() {
    if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->ReadStoredBalance();
    CoinFlyController::PayOwedCoins();
    if (ProfileManager* switches = ProfileManager::Instance()) switches->ReadStoredSwitches();
    if (ThreeHoursGiftManager* gift = ThreeHoursGiftManager::GetInstance()) gift->CalculateLastPlayedTime();
    LocalizationManager* loc = LocalizationManager::Instance();
    if (!loc) return;
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    if (prefs->HasKey(LocalizationManager::kPrefsKey))
        loc->SetLanguage(prefs->GetString(LocalizationManager::kPrefsKey, loc->currentLangCode));
    else
        // No language chosen in the file: this run keeps its own, the next
        // start takes the device's.
        LocalizationManager::OnLanguageChangedEvent.Invoke(loc->currentLangCode);
}

void MoveProgress::ShowStatus(const std::string& tag, std::vector<SpecialTagReplacer> replacers) {
    if (txtStatus) txtStatus->text = Localized(tag, replacers);
    if (txtInfo) txtInfo->SetActive(!txtStatus || txtStatus->text.empty());
}

std::string MoveProgress::LossLine(const ProgressFile::Loss& loss) const {
    const std::vector<SpecialTagReplacer> numbers = {{"#FROM#", std::to_string(loss.from)},
                                                     {"#TO#", std::to_string(loss.to)}};
    if (loss.language.empty()) return Localized("txtLossCoins", numbers);
    std::string name = loss.language;
    if (LocalizationManager* loc = LocalizationManager::Instance())
        for (const auto& language : loc->localizationInfo.LanguageList)
            if (language.LangaugeCode == loss.language) name = language.LanguageName;
    auto replacers = numbers;
    replacers.emplace_back("#LANGUAGE#", name);
    return Localized("txtLossLevel", replacers);
}

void MoveProgress::RemapRefs(const ff::RefRemapper& map) {
    map(txtFilePath);
    map(txtStatus);
    map(txtInfo);
    map(confirmPanel);
    map(txtLosses);
}
