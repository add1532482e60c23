/*
 * Draws one item of the level list, which LevelScreen fills again for each episode it prepares.
 * SetLevelUI sets the pictures and InitializeLevel the state, so what one episode left on the item
 * has to be overwritten for the next.
 */
#include "flow/LevelContent.h"

#include "flow/EpisodeScreen.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "puzzle/Level.h"

void LevelContent::SetLevelUI(const Level* thisLevel) {
    // Without a level the frames keep the pictures they already have.
    if (!thisLevel) return;
    for (std::size_t i = 0; i < pictureFrames.size() && i < thisLevel->allPictures.size(); ++i)
        if (pictureFrames[i]) pictureFrames[i]->sprite = ff::Sprite::Reduced(thisLevel->allPictures[i], EpisodeScreen::kThumbnailSide);
}

void LevelContent::InitializeLevel(bool isLocked, bool isLastUnlockedLevel) {
    if (auto* group = GetComponent<ff::CanvasGroup>()) group->alpha = isLocked ? lockedOpacity : 1.0f;
    if (imgLock) imgLock->SetActive(isLocked);
    if (imgSign) {
        imgSign->SetActive(!isLocked);
        EpisodeScreen* episodes = EpisodeScreen::Instance();
        // Both open states set the sprite: an item that had the arrow in one episode may need the
        // check mark in another.
        if (auto* sign = imgSign->GetComponent<ff::Image>(); sign && !isLocked)
            sign->sprite = isLastUnlockedLevel ? episodes->imgRightArrow : episodes->imgCheckMark;
    }
    if (auto* button = GetComponent<ff::Button>()) button->interactable = !isLocked;
    if (txtLevel)
        txtLevel->text = LocalizationManager::Instance()->GetLocalizedTextForTag("txtLevel").value_or("") + " " +
                         std::to_string(levelNumber);
}

void LevelContent::RemapRefs(const ff::RefRemapper& map) {
    for (auto& frame : pictureFrames) map(frame);
    map(imgLock);
    map(imgSign);
    map(txtLevel);
}
