/*
 * Fills one episode item and matches its look to the player's progress. SetEpisodeUI stores the
 * number, the name and the thumbnails; OnEnable then works out the locked, open or completed state
 * from UIController whenever the item is enabled. A press passes the input gate and goes to
 * EpisodeScreen, which opens the levels.
 */
#include "flow/EpisodeContent.h"

#include "core/InputManager.h"
#include "flow/EpisodeScreen.h"
#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "puzzle/Level.h"

void EpisodeContent::Awake() {
    if (auto* button = GetComponent<ff::Button>())
        button->onClick.AddListener([self = ff::Ref<EpisodeContent>(this)] {
            if (self) self->OnOpenEpisodeButtoPressed();
        });
}

void EpisodeContent::SetEpisodeUI(int _episodeNumber, const std::string& episodeName, const Level* thisLevel) {
    if (thisLevel)
        for (std::size_t i = 0; i < pictureFrames.size() && i < thisLevel->allPictures.size(); ++i)
            if (pictureFrames[i]) pictureFrames[i]->sprite = ff::Sprite::Reduced(thisLevel->allPictures[i], EpisodeScreen::kThumbnailSide);
    if (txtEpisodeName) txtEpisodeName->text = episodeName;
    isInitialized = true;
    episodeNumber = _episodeNumber;
}

void EpisodeContent::OnEnable() {
    // Until SetEpisodeUI has run, episodeNumber is -1, and a progress of 1 would give the item a
    // check mark.
    if (!isInitialized) return;
    const int progress = UIController::Instance()->currentProgressEpisode;
    // With progress at 3, episodes 1 and 2 get the check mark, 3 is open with its own sign, and 4
    // is locked.
    const bool locked = progress < episodeNumber;
    if (auto* group = GetComponent<ff::CanvasGroup>()) group->alpha = locked ? lockedOpacity : 1.0f;
    if (imgLock) imgLock->SetActive(locked);
    if (imgSign) imgSign->SetActive(!locked);
    if (auto* button = GetComponent<ff::Button>()) button->interactable = !locked;
    // The current episode's sign keeps the picture it was made with.
    if (!locked && episodeNumber < progress && imgSign)
        if (auto* sign = imgSign->GetComponent<ff::Image>()) sign->sprite = EpisodeScreen::Instance()->imgCheckMark;
    // Looked up again at each enabling, in place of the name from SetEpisodeUI, so the label uses
    // the text the localization gives now.
    if (txtEpisodeName)
        txtEpisodeName->text = LocalizationManager::Instance()->GetLocalizedTextForTag("txtEpisode").value_or("") +
                               " " + std::to_string(episodeNumber);
}

void EpisodeContent::OnOpenEpisodeButtoPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    EpisodeScreen::Instance()->OpenLevelScreen(episodeNumber);
}

void EpisodeContent::RemapRefs(const ff::RefRemapper& map) {
    for (auto& frame : pictureFrames) map(frame);
    map(txtEpisodeName);
    map(imgLock);
    map(imgSign);
}
