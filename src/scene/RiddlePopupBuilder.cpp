/*
 * Builds the riddle popup and the RiddleController that runs it, and reports the riddle state as
 * JSON. The controller sits on its own scene object and is given the question, four answer
 * buttons, explanation, sounds and outcome colours. A tap on an answer goes to OptionPressed with
 * the button's index, and the controller works on the parts stored in it here. Since outcomes
 * recolour the buttons while the game plays, those parts are kept out of normal theming and
 * repainted by a callback that looks at the colour each one shows.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "audio/SoundNames.h"
#include "flow/UIController.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Scene.h"
#include "rewards/RiddleController.h"
#include "rewards/RiddleOptionButton.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kContentWidth = Style::kPopupWidth - 120;
constexpr float kOptionHeight = 124;
// The 26 between answers also holds two outcome rings of 8, so 10 stays visible between
// neighbouring rings.
constexpr float kOptionStep = kOptionHeight + 26;
constexpr float kRing = 8; // how far the outcome ring shows around a button
// The question ends 490 below the card's top, 30 above this line.
constexpr float kOptionsTop = -520;
// The fourth answer ends at 520 + 3 * 150 + 124 = 1094 from the top. The explanation is 200 high
// and stands 70 above the bottom, so it starts at 1130. That leaves 36, of which the last ring
// takes 8; larger answers need a taller card.
constexpr float kCardHeight = 1400;

// Answer button k: a dark face with its letter and answer, over a ring that
// only shows once the outcome colours it.
ff::Button* BuildOption(Object* options, int k, RiddleController& riddles) {
    Object* cell = Place(Node(options, "optionCell-" + std::to_string(k)), {0.5f, 1}, {0.5f, 1},
                         {0, -kOptionStep * float(k)}, {kContentWidth, kOptionHeight});
    // The negative inset makes the ring reach 8 beyond the cell on each side. It is created before
    // the face so that the face covers its middle and just the rim is seen.
    Object* border = Stretch(Node(cell, "Border"), -kRing);
    // The corner radius grows by the same 8, which keeps the rim equally wide around the corners.
    ff::Image* ring = Fill(border, Style::kCard, Style::kButtonRadius + kRing);
    ring->raycastTarget = false;
    Unthemed(ring); // the outcome colours it

    Object* face = Stretch(Node(cell, "option-" + std::to_string(k)));
    Fill(face, Style::kOptionFace, Style::kButtonRadius);
    auto* button = AddButton(face);
    ff::AddPressAnimator(*face);
    // The outcome is told by colour, so a locked button keeps its own.
    button->disabledColor = {1, 1, 1, 1};

    auto* option = face->AddComponent<RiddleOptionButton>();
    option->Border = border->GetComponent<ff::Image>();
    // A one-letter, zero-terminated string: k = 0 gives "A" and k = 3 gives "D".
    const char letter[] = {char('A' + k), 0};
    option->NumberingText =
        Label(face, "NumberingText", letter, Style::kButtonSize, Style::kOnColor, ff::FontStyle::Bold);
    Unthemed(option->NumberingText.get());
    Place(&option->NumberingText->object(), {0, 0.5f}, {0, 0.5f}, {28, 0}, {70, kOptionHeight});
    ff::Text* answer = Label(face, "OptionText", "", Style::kBodySize, Style::kOnColor, ff::FontStyle::Bold,
                             ff::TextAnchor::MiddleLeft);
    answer->bestFit = true;
    answer->minFontSize = Style::kSmallSize * 0.8f;
    // The answer starts 14 after the letter's box, which ends at 28 + 70 = 98. It stops 108 before
    // the right edge, and the mark takes up the stretch from 84 to 20 before it, so long answers
    // do not run under the tick or cross.
    Place(&answer->object(), {0, 0.5f}, {0, 0.5f}, {112, 0}, {kContentWidth - 220, kOptionHeight - 16});
    option->OptionText = answer;
    // A tick or a cross at the button's end tells the outcome without colour.
    const auto mark = [&](const char* name, std::shared_ptr<ff::Sprite> sprite) {
        Object* o = Place(Node(face, name), {1, 0.5f}, {1, 0.5f}, {-20, 0}, {64, 64});
        ff::Image* image = Fill(o, Style::kPicture);
        image->sprite = std::move(sprite);
        image->raycastTarget = false;
        // Both marks start hidden, so an unanswered riddle gives nothing away.
        o->SetActive(false);
        return o;
    };
    option->CorrectMark = mark("CorrectMark", SignSprites::CheckMark());
    option->WrongMark = mark("WrongMark", SignSprites::Cross());
    // An outcome may colour the answer text, so the ordinary theme repaint must leave it alone.
    Unthemed(answer);

    // The Ref makes a tap do nothing once the controller is gone, and k is captured by value so
    // that each button keeps its own index.
    button->onClick.AddListener([ref = ff::Ref<RiddleController>(&riddles), k] {
        if (RiddleController* r = ref.get()) r->OptionPressed(k);
    });
    return button;
}

} // namespace

void SceneParts::BuildRiddlePopup(Object& canvas, UIController& ui) {
    // The controller lives beside the popup, so a riddle can be asked (and
    // its list read) while the popup is closed.
    Object* host = canvas.scene().CreateObject("RiddleController");
    auto* riddles = host->AddComponent<RiddleController>();
    host->AddComponent<ff::AudioSource>();
    riddles->CorrectAnswerClip = ff::AudioClip::Load(SoundNames::Path(SoundNames::kLevelUp));
    riddles->WrongAnswerClip = ff::AudioClip::Load(SoundNames::Path(SoundNames::kWrong));
    riddles->RiddlesListParent = host->CreateChild("RiddlesList");
    riddles->ThisScene = RiddleController::Scene::Gameplay;
    // Copies the current theme's colours into the controller. It runs once now and again on each
    // theme change, so the next outcome uses the new palette.
    const auto paintOutcomes = [](RiddleController& r) {
        r.DefaultColor = Style::Colour(Style::kOptionFace);
        r.CorrectColor = Style::Colour(Style::kCorrect);
        r.WrongColor = Style::Colour(Style::kDanger);
        r.RestingBorderColor = Style::Colour(Style::kCard);
        r.RestingTextColor = Style::Colour(Style::kOnColor);
    };
    paintOutcomes(*riddles);
    // An answer already coloured keeps its outcome in the new theme.
    SceneParts::OnRepaint([ref = ff::Ref<RiddleController>(riddles), paintOutcomes](Style::Theme from, Style::Theme to) {
        RiddleController* r = ref.get();
        if (!r) return;
        // Refreshed first, for outcomes still to come; the loop then deals with what is already on
        // screen.
        paintOutcomes(*r);
        for (RiddleOptionButton* option : r->scene().FindObjectsOfType<RiddleOptionButton>(true)) {
            // A border shows one of three roles: right, wrong or resting. Stopping at the first
            // match keeps a freshly painted border from being matched again against another role's
            // old colour.
            for (Style::Paint role : {Style::kCorrect, Style::kDanger, Style::kCard})
                if (SceneParts::RepaintIfShowing(option->Border.get(), role, from, to)) break;
            // Text not coloured by an outcome is white in every theme.
            for (ff::Graphic* g : {static_cast<ff::Graphic*>(option->OptionText.get()),
                                   static_cast<ff::Graphic*>(option->NumberingText.get())})
                if (!SceneParts::RepaintIfShowing(g, Style::kCorrect, from, to))
                    SceneParts::RepaintIfShowing(g, Style::kDanger, from, to);
        }
    });

    auto [popup, card, close] = Popup(&canvas, "RiddlePopup", "txtRiddle", kCardHeight);
    riddles->RiddleObject = popup;
    // Handed over as an object, not as a button, so the controller can show or hide it whole.
    riddles->CloseButton = &close->object();
    ui.riddlePopup = popup;
    SceneParts::OnTap(close, riddles, &RiddleController::OnCloseButtonPressed);

    ff::Text* question =
        Label(card, "QuestionText", "", Style::kBodySize * 1.05f, Style::kInk, ff::FontStyle::Bold);
    question->wrap = true;
    question->bestFit = true;
    question->minFontSize = Style::kSmallSize;
    Place(&question->object(), {0.5f, 1}, {0.5f, 1}, {0, -190}, {kContentWidth, 300});
    riddles->QuestionText = question;

    Object* options = Place(Node(card, "options"), {0.5f, 1}, {0.5f, 1}, {0, kOptionsTop},
                            {kContentWidth, kOptionStep * 4});
    // Buttons are added in index order, so Buttons[k] is the one that calls OptionPressed(k).
    for (int k = 0; k < 4; ++k)
        riddles->Buttons.emplace_back(BuildOption(options, k, *riddles));

    Object* explanation =
        Place(Node(card, "ExplainationObject"), {0.5f, 0}, {0.5f, 0}, {0, 70}, {kContentWidth, 200});
    Fill(explanation, Style::kCardSoft, Style::kCardRadius / 2)->raycastTarget = false;
    ff::Text* line = Label(explanation, "ExplainationText", "", Style::kSmallSize, Style::kInk);
    line->wrap = true;
    line->bestFit = true;
    line->minFontSize = Style::kSmallSize * 0.75f;
    Stretch(&line->object(), 24);
    riddles->ExplainationObject = explanation;
    riddles->ExplainationText = line;
    // Hidden from the start, with its text still empty.
    explanation->SetActive(false);
}

void SceneParts::FillRiddleState(nlohmann::json& out) {
    RiddleController* riddles = RiddleController::GetInstance();
    // The index is static and can be read without a controller; "open" is false when there is
    // none.
    out["riddle"] = {{"index", RiddleController::AskedIndex()}, {"open", riddles && riddles->IsOpen()}};
}
