#include "puzzle/LevelReader.h"

#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/base/TextCase.h"
#include "platform/base/Utf8.h"
#include "platform/services/DeviceLocale.h"
#include "puzzle/GamePlay.h"

namespace {
// Languages the player may pick without answers of their own (a code kept
// from an earlier version) read the English words, as they read English text.
constexpr const char* kFallbackAnswerCode = "EN";
} // namespace

void LevelReader::LoadLevelInfoData() {
    const int episode = UIController::Instance()->currentEpisode;
    if (currentEpisodeInfo && currentEpisodeInfo->episodeNumber == episode) return;
    // An episode that cannot be read stopped the start (the content check).
    currentEpisodeInfo = LevelInfo::Load(episode).ValueOr(nullptr);
}

std::shared_ptr<Level> LevelReader::ReadLevel() {
    LoadLevelInfoData();
    if (!currentEpisodeInfo) return nullptr;
    Level* level = currentEpisodeInfo->FindLevel(UIController::Instance()->currentLevel);
    if (!level) return nullptr;
    const std::string& code = LocalizationManager::Instance()->currentLangCode;
    const LocalizedAnswer* localized = level->AnswerFor(code);
    if (!localized) localized = level->AnswerFor(kFallbackAnswerCode);
    if (!localized) return nullptr;
    // Written into the shared level, so handles given out earlier for the same level see the new
    // language's answer too.
    level->answer = localized->answer;

    if (puzzleGrid) puzzleGrid->PreparePuzzleGrid(level->allPictures);
    GamePlay* play = GamePlay::Instance();
    if (play->inputPanel)
        play->inputPanel->PrepareInputPanel(ff::TextCase::ToUpper(level->answer, ff::DeviceLocale::Current()));
    if (play->answerPanel) {
        if (!play->answerPanel->object().activeSelf()) play->answerPanel->object().SetActive(true);
        play->answerPanel->PrepareAnswerPanel(int(ff::Utf8::Length(level->answer)));
    }
    // Points at an element of allLevels but shares the episode's ownership count; the level is
    // never deleted by itself.
    return std::shared_ptr<Level>(currentEpisodeInfo, level);
}

ff::Routine LevelReader::UnloadLevel() { co_await ff::WaitForSeconds(0.05); }
