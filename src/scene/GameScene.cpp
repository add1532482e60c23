#include "scene/GameScene.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/services/AutomationState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/content/ContentError.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiInputDispatcher.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

// Soft circles on the sky, so the background has some life without a picture.
void BuildBackground(Object& canvas) {
    Object* sky = Stretch(Panel(&canvas, "Background", Style::kSky));
    sky->GetComponent<ff::Image>()->raycastTarget = false;
    const struct {
        float x, y, size;
    } bubbles[] = {{-380, 760, 420}, {430, 420, 300}, {-460, -520, 360}, {470, -820, 460}, {60, -80, 180}};
    int i = 0;
    for (auto& b : bubbles) {
        Object* bubble = Place(Node(sky, "bubble-" + std::to_string(i++)), {0.5f, 0.5f}, {0.5f, 0.5f}, {b.x, b.y},
                               {b.size, b.size});
        Fill(bubble, Style::kBubble, b.size / 2)->raycastTarget = false;
    }
}

void FillAutomationState(nlohmann::json& out) {
    UIController* ui = UIController::Instance();
    LocalizationManager* loc = LocalizationManager::Instance();
    if (!ui || !loc) return;
    out["language"] = loc->currentLangCode;
    out["screenStack"] = ui->screenStack;
    out["position"] = {{"episode", ui->currentEpisode}, {"level", ui->currentLevel}, {"overall", ui->currentPlayingLevel}};
    out["progress"] = {{"episode", ui->currentProgressEpisode}, {"level", ui->currentProgressLevel}};
}

void BuildGameScene(ff::Scene& scene) {
    // A new scene starts with the input gate open, as a new game does.
    InputManager::isTouchAvailable = true;

    Object* events = scene.CreateObject("EventSystem");
    auto* dispatcher = events->AddComponent<ff::UiInputDispatcher>();
    events->AddComponent<InputManager>()->eventSystem = dispatcher;

    auto* localization = scene.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    std::string error;
    if (auto info = LocalizationInfo::Load("Localization/LanguageList", &error))
        localization->localizationInfo = *info;
    else
        ff::ContentError::Report(error);

    auto* ui = scene.CreateObject("UIController")->AddComponent<UIController>();

    Object* canvas = scene.CreateObject("Canvas");
    canvas->rect.Stretch();
    canvas->AddComponent<ff::Canvas>();
    auto* scaler = canvas->AddComponent<ff::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<ff::UiHitTester>();
    ui->UICanvas = canvas;

    BuildBackground(*canvas);
    SceneParts::BuildHomeScreen(*canvas, *ui);
    SceneParts::BuildMainScreens(*canvas, *ui);
    SceneParts::BuildPopups(*canvas, *ui);

    ff::AutomationState::SetProvider(FillAutomationState);
}

} // namespace

void RegisterGameScene() { ff::Scene::RegisterBuilder("Game", BuildGameScene); }
