#include "scene/GameScene.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/InputManager.h"
#include "flow/CanvasScaleSetter.h"
#include "flow/TextSizeSetting.h"
#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/services/AutomationState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentManifest.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiInputDispatcher.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelContentCheck.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"
#include "rewards/CurrencyManager.h"
#include "rewards/RiddleList.h"
#include "services/GameManagerOrvane.h"
#include "services/InAppReviewManager.h"

using ff::Object;
using namespace UiKit;

namespace {

// Soft circles on the sky, so the background has some life without a picture.
void BuildBackground(Object& canvas) {
    Object* sky = Stretch(Panel(&canvas, "Background", Style::kSky));
    sky->GetComponent<ff::Image>()->raycastTarget = false;
    // Offsets from the canvas centre, and the diameter. Some circles run off the edge on purpose
    // of their place: the one at x = -460 with size 360 reaches -640, past the left edge at -540.
    const struct {
        float x, y, size;
    } bubbles[] = {{-380, 760, 420}, {430, 420, 300}, {-460, -520, 360}, {470, -820, 460}, {60, -80, 180}};
    int i = 0;
    for (auto& b : bubbles) {
        Object* bubble = Place(Node(sky, "bubble-" + std::to_string(i++)), {0.5f, 0.5f}, {0.5f, 0.5f}, {b.x, b.y},
                               {b.size, b.size});
        // A corner radius of half the size turns the square into a circle.
        Fill(bubble, Style::kBubble, b.size / 2)->raycastTarget = false;
    }
}

void FillAutomationState(nlohmann::json& out) {
    // Reading the state must not change the scene: each look-up may be empty.
    UIController* ui = UIController::Existing();
    LocalizationManager* loc = LocalizationManager::Existing();
    if (!ui || !loc) return;
    out["language"] = loc->currentLangCode;
    out["screenStack"] = ui->screenStack;
    // Whether a tap or a key reaches the game now: the gate shuts for a
    // moment after each press and while a screen is on its way.
    out["input"] = InputManager::isTouchAvailable;
    if (CurrencyManager* wallet = CurrencyManager::Existing()) out["coins"] = wallet->coinBalance;
    out["position"] = {{"episode", ui->currentEpisode}, {"level", ui->currentLevel}, {"overall", ui->currentPlayingLevel}};
    out["progress"] = {{"episode", ui->currentProgressEpisode}, {"level", ui->currentProgressLevel}};
    GamePlay* play = GamePlay::Existing();
    out["answer"] = GamePlay::thisLevel ? nlohmann::json(GamePlay::thisLevel->answer) : nlohmann::json();
    nlohmann::json slots = nlohmann::json::array(), tiles = nlohmann::json::array();
    if (play && play->answerPanel)
        for (const auto& slot : play->answerPanel->answerChars)
            if (slot) slots.push_back(slot->txtChar ? slot->txtChar->text : "");
    if (play && play->inputPanel)
        for (const auto& tile : play->inputPanel->puzzleCharaterButtons)
            if (tile) tiles.push_back(tile->txtChar ? tile->txtChar->text : "");
    out["slots"] = std::move(slots);
    out["tiles"] = std::move(tiles);
    const bool tutorialShowing = play && play->isHelpActive && play->helpPanel && play->helpPanel->activeSelf();
    out["helpStep"] = tutorialShowing ? play->currentHelpStep : 0;
    SceneParts::FillAudioState(out);
    SceneParts::FillSessionState(out);
    SceneParts::FillWheelAndGiftState(out);
    SceneParts::FillDailyState(out);
    SceneParts::FillRiddleState(out);
    SceneParts::FillRemoteAndRemindersState(out);
    SceneParts::FillAdsState(out);
    SceneParts::FillThemeState(out);
    SceneParts::FillFocusState(out);
    if (TextSizeSetting* size = TextSizeSetting::Existing()) out["textSize"] = std::string(ff::TextScale::Name(size->textSize));
}

// Every single-instance component the game calls is in the scene from the
// start, so no look-up ever creates a stray "Controller" for one.
void BuildServiceObjects(ff::Scene& scene) {
    SceneParts::BuildAudio(scene);
    scene.CreateObject("TextSizeSetting")->AddComponent<TextSizeSetting>();
    SceneParts::BuildRewardedVideo(scene);
    scene.CreateObject("GameManagerOrvane")->AddComponent<GameManagerOrvane>();
    scene.CreateObject("InAppReviewManager")->AddComponent<InAppReviewManager>();
    SceneParts::BuildUsageTracking(scene);
    SceneParts::BuildCoinFly(scene);
}

// What the start's look at the manifest found, for the scene built next
// under the same root (looking again would cost as much as the first look).
struct ManifestLook {
    std::filesystem::path root;
    bool matches = false;
};
std::optional<ManifestLook> g_startLook;

bool ManifestMatches(const std::filesystem::path& root) {
    std::optional<ManifestLook> look;
    std::swap(look, g_startLook);
    if (look && look->root == root) return look->matches;
    return ff::ContentManifest::Matches(root);
}

// Content the game relies on is checked once, before anything is shown:
// in full, unless every file is still the one the build checked.
void CheckContent(const UIController& ui, const LocalizationManager& localization) {
    if (ManifestMatches(ff::ResourceLoader::Instance().Root())) return;
    LevelContentCheck::Rules rules;
    rules.totalEpisodes = ui.totalEpisodes;
    rules.levelsPerEpisode = ui.levelsPerEpisode;
    if (const GamePlay* play = GamePlay::Existing(); play && play->inputPanel)
        rules.tileCount = int(play->inputPanel->puzzleCharaterButtons.size());
    for (const Langauge& language : localization.localizationInfo.LanguageList)
        if (language.isAvailable) rules.languageCodes.push_back(language.LangaugeCode);
    for (ff::ErrorOr<void> check : {LevelContentCheck::FirstFault(rules), RiddleList::FirstFault(rules.languageCodes),
                                    LocalizationManager::FirstTableFault(rules.languageCodes)})
        if (check.IsError()) ff::ContentError::Report(check.Error().Message());
}

void BuildGameScene(ff::Scene& scene) {
    SceneParts::ResetForNewScene();

    SceneParts::BuildTheme(scene);
    Object* events = scene.CreateObject("EventSystem");
    auto* dispatcher = events->AddComponent<ff::UiInputDispatcher>();
    events->AddComponent<InputManager>()->eventSystem = dispatcher;

    auto* localization = scene.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    if (auto info = LocalizationInfo::Load("Localization/LanguageList"); info.IsError())
        ff::ContentError::Report(std::move(info).Error().Message());
    else
        localization->localizationInfo = std::move(info).Value();

    auto* ui = scene.CreateObject("UIController")->AddComponent<UIController>();
    // Before the screens: the hint buttons show its prices.
    scene.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();

    Object* canvas = scene.CreateObject("Canvas");
    canvas->rect.Stretch();
    canvas->AddComponent<ff::Canvas>();
    auto* scaler = canvas->AddComponent<ff::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<CanvasScaleSetter>();
    canvas->AddComponent<ff::UiHitTester>();
    ui->UICanvas = canvas;

    BuildBackground(*canvas);
    SceneParts::BuildHomeScreen(*canvas, *ui);
    SceneParts::BuildDailyRewards(*canvas, *ui);
    SceneParts::BuildMainScreens(*canvas, *ui);
    SceneParts::BuildPopups(*canvas, *ui);
    SceneParts::BuildPrivacyConsent(*canvas, *ui);
    BuildServiceObjects(scene);
    SceneParts::BuildRemoteAndReminders(*canvas);
    SceneParts::WireBackKey(*canvas);
    SceneParts::BuildScreenFader(scene);
    SceneParts::BuildFocusRing(scene);
    CheckContent(*ui, *localization);

    ff::AutomationState::SetProvider(FillAutomationState);
}

} // namespace

void StartReadingGameContent(const std::filesystem::path& assets) {
    ff::ResourceLoader::Instance().SetRoot(assets);
    const bool matches = ff::ContentManifest::Matches(assets);
    g_startLook = ManifestLook{ff::ResourceLoader::Instance().Root(), matches};
    if (!matches) LevelContentCheck::StartReading(LevelContentCheck::Rules{}.totalEpisodes);
}

void RegisterGameScene() {
    ff::Scene::RegisterBuilder("Game", BuildGameScene);
    ff::Scene::RegisterRunReset("Game", [] {
        SceneParts::ResetForNewRun();
        // A look at the manifest is for the scene built next in the same run.
        g_startLook.reset();
    });
}
