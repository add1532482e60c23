/*
 * Clones the wheel's templates into segments, dividers, pegs and labelled items, and keeps the
 * coin texts in the current language. Start builds the parts once and stores each item's text in
 * _amountLabels, which ShowAmounts later fills from the WheelRewardResult on the same object.
 * OnEnable and OnDisable bracket the language subscription, so a hidden wheel is not rewritten and
 * catches up when it is enabled again.
 */
#include "rewards/WheelCharacteristics.h"

#include <string>

#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Text.h"
#include "rewards/WheelRewardResult.h"

// Keeps the found wheel in Insance and searches the current scene again only when that reference
// no longer resolves. Returns null without a scene or a wheel, so callers must check.
WheelCharacteristics* WheelCharacteristics::GetInstance() {
    if (WheelCharacteristics* live = Insance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Insance = scene ? scene->FindObjectOfType<WheelCharacteristics>(true) : nullptr;
    return Insance.get();
}

// The copy takes its rotation from the caller and is switched on here, because the templates
// themselves stay inactive.
ff::Object* WheelCharacteristics::CloneUnder(const ff::Object& original, ff::Object* parent, float rotation) {
    ff::Object* copy = scene().Instantiate(original, parent);
    copy->rect.localRotation = rotation;
    copy->SetActive(true);
    return copy;
}

void WheelCharacteristics::Start() {
    const int n = NumberOfItems;
    if (n <= 0) return;
    // The layout step is whole degrees; the result step (WheelRewardResult)
    // is not, so a count that does not divide 360 drifts by design.
    const float a = float(360 / n);

    // Copy k fills 1 - k/n of the circle: with 8 segments the first is full, the second 0.875 and
    // the last 0.125. Each smaller copy leaves one band of the one before it visible, so the order
    // of creation matters.
    if (FillImage) {
        const ff::Object& fill = FillImage->object();
        for (int k = 0; k < n; ++k) {
            ff::Object* copy = CloneUnder(fill, fill.parent(), fill.rect.localRotation);
            copy->name = "segment-" + std::to_string(k);
            auto* image = copy->GetComponent<ff::Image>();
            if (k < int(Colors.size())) image->color = Colors[std::size_t(k)];
            image->fillAmount = k == 0 ? 1.0f : 1.0f - (1.0f / float(n)) * float(k);
        }
    }
    if (PartitionObject)
        for (int i = 1; i <= n; ++i)
            CloneUnder(*PartitionObject, PartitionObject->parent(), a * float(i))->name =
                "partition-" + std::to_string(i);
    if (OuterRing) CloneUnder(*OuterRing, OuterRing->parent(), OuterRing->rect.localRotation);
    // Pegs go under the dividers' parent and use the same angles, so each one lines up with its
    // divider.
    if (SmallDots && PartitionObject)
        for (int i = 1; i <= n; ++i)
            CloneUnder(*SmallDots, PartitionObject->parent(), a * float(i))->name =
                "peg-" + std::to_string(i);
    if (RewardItem)
        for (int k = 0; k < n; ++k) {
            // Half a step puts the item in the middle of its segment: with 8 segments item 0 sits
            // at 22.5 degrees and item 5 at 247.5.
            ff::Object* item = CloneUnder(*RewardItem, RewardItem->parent(), a / 2 + a * float(k));
            item->name = "rewardItem-" + std::to_string(k);
            if (auto* image = item->GetComponentInChildren<ff::Image>(true);
                image && k < int(ItemsImages.size()))
                image->sprite = ItemsImages[std::size_t(k)];
            // Added even when no text is found, so that position k still belongs to segment k.
            _amountLabels.emplace_back(item->GetComponentInChildren<ff::Text>(true));
        }
    // An enabling before this point had no labels to fill, so the amounts are written here too.
    ShowAmounts();
}

void WheelCharacteristics::OnEnable() {
    LocalizationManager::OnLanguageChangedEvent.Add(this, &WheelCharacteristics::OnLanguageChanged);
    ShowAmounts();
}

void WheelCharacteristics::OnDisable() {
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &WheelCharacteristics::OnLanguageChanged);
}

void WheelCharacteristics::OnLanguageChanged(std::string) { ShowAmounts(); }

// Each segment's coins, the number over the money's word.
void WheelCharacteristics::ShowAmounts() {
    const WheelRewardResult* result = GetComponent<WheelRewardResult>();
    if (!result) return;
    // Stops at the shorter list, so a label without a reward keeps its text.
    for (std::size_t k = 0; k < _amountLabels.size() && k < result->AllRewards.size(); ++k)
        LocalizationExtention::SetLocalizedTextForTag(
            _amountLabels[k].get(), "txtWheelCoins",
            {{"#COINS#", std::to_string(result->AllRewards[k].NumberOfRubies)}});
}

void WheelCharacteristics::RemapRefs(const ff::RefRemapper& map) {
    map(FillImage);
    map(PartitionObject);
    map(OuterRing);
    map(SmallDots);
    map(RewardItem);
    // The labels made in Start are references as well and must be remapped with the templates.
    for (auto& label : _amountLabels)
        map(label);
}
