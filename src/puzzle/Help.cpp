/*
 * Runs the tutorial as one method, ShowHelp, that swaps the content shown and moves the lifted
 * object from tile to slot. Enabling the overlay starts step 1; later steps come from outside and
 * rely on the one before: step 2 lowers the tile that step 1 raised, and step 3 lowers the slot
 * that step 2 stored in firstAnswerChar. Step 3 also records the tutorial as shown and schedules
 * the overlay's own switch-off.
 */
#include "puzzle/Help.h"

#include "platform/runtime/Scene.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTester.h"
#include "puzzle/GamePlay.h"

namespace {
void Show(const ff::Ref<ff::Object>& content, bool shown) {
    if (content) content->SetActive(shown);
}
} // namespace

void Help::OnEnable() { ShowHelp(1); }

void Help::Raise(ff::Object* target) {
    // A target with a canvas is left as it is, so raising the same tile again on a later visit
    // adds no second one.
    if (!target || target->GetComponent<ff::Canvas>()) return;
    auto* canvas = target->AddComponent<ff::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 1;
    target->AddComponent<ff::UiHitTester>();
}

void Help::Lower(ff::Object* target) {
    if (!target) return;
    if (auto* tester = target->GetComponent<ff::UiHitTester>()) scene().Destroy(tester);
    if (auto* canvas = target->GetComponent<ff::Canvas>()) scene().Destroy(canvas);
}

void Help::ShowHelp(int helpStep) {
    switch (helpStep) {
    case 1:
        // The overlay can open again on a later visit that left it mid-way.
        Show(helpContent_2, false);
        Show(helpContent_3, false);
        Show(helpContent_1, true);
        Raise(firstInputChar.get());
        return;
    case 2: {
        Show(helpContent_1, false);
        Lower(firstInputChar.get());
        Show(helpContent_2, true);
        GamePlay* play = GamePlay::Instance();
        ff::Object* row = play->answerPanel ? play->answerPanel->answerPanel.get() : nullptr;
        // Looked up only now and kept in the member, because step 3 needs the same slot to lower
        // it. Without a row it is null, which Raise and Lower both accept.
        firstAnswerChar = row ? row->child(0) : nullptr;
        Raise(firstAnswerChar.get());
        return;
    }
    case 3:
        Show(helpContent_2, false);
        Lower(firstAnswerChar.get());
        Show(helpContent_3, true);
        // The answer row's part of the screen (and the tiles after it) now draw above the overlay.
        if (GamePlay* play = GamePlay::Instance(); play->answerPanel)
            if (ff::Object* area = play->answerPanel->object().parent()) object().SetSiblingIndex(area->siblingIndex());
        // Written at the last step only: leaving earlier keeps the key unset, so PrepareInputPanel
        // goes on dealing the answer unshuffled.
        ff::PlayerPrefs()->SetInt(GamePlay::kHelpShownKey, 1);
        Invoke(&Help::DisableHelp, kLastStepSeconds);
        return;
    default: return;
    }
}

void Help::DisableHelp() { object().SetActive(false); }

const ff::CallTable* Help::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<Help>({{"DisableHelp", &Help::DisableHelp}});
    return &table;
}

void Help::RemapRefs(const ff::RefRemapper& map) {
    map(firstInputChar);
    map(helpContent_1);
    map(helpContent_2);
    map(helpContent_3);
    map(firstAnswerChar);
}
