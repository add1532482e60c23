#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "puzzle/AnswerChar.h"
#include "puzzle/InputChar.h"

// The letter tiles. Each deal gives the tiles the answer's letters plus
// extra letters from the alphabet, shuffled once the tutorial is behind the
// player; on the tutorial level the tiles spell the answer from the first
// tile on, so the tutorial can point at them.
class InputPanel : public ff::Behaviour {
    FF_COMPONENT(InputPanel)

    std::vector<ff::Ref<InputChar>> puzzleCharaterButtons; // the tiles, in dealing order
    ff::Color textDefaultColor;
    ff::Color textHighlightColor;
    ff::Ref<ff::Button> btnRemoveLetters; // the remove-extra-letters hint, when the scene has it
    // The pool of extra letters; shuffled in place at every deal, so its
    // order carries over from level to level.
    std::vector<char32_t> characterSet = Alphabet();
    std::string thisLevelAnswer; // the last deal's answer, upper case

    static std::vector<char32_t> Alphabet();

    void PrepareInputPanel(const std::string& answer);
    void ResetInputChar(int characterId);
    void HightlightForHelp();
    void ResetHelp();

    // The hints: the buttons open their confirmation popups; a confirmed
    // purchase runs the hint after a delay, once the popup is closing.
    void OnRevealLetterButtonPressed();
    void OnRemoveExtraLetterButtonPressed();
    void RevealLetterAfterDelay(float delay);
    void RemoveExtraLettersAfterDelay(float delay);
    void RevealLetter();
    void RemoveExtraLetters();
    // Bought for this deal already (it may still be on its way).
    bool ExtraLettersRemoved() const { return _extraLettersRemoved; }

    // What was bought for a level stays with it until it is solved, across
    // leaving it, another language and another start: the letters revealed
    // and whether the extra letters went, kept per language and level.
    // Stored as bits: 1 for the extra letters, 2 << i for the letter of slot i.
    static std::string BoughtHintsKey(const std::string& languageCode, int level);
    // After a deal, with the slots in place: the level's bought hints again,
    // as they were, without their sounds.
    void RestoreBoughtHints();
    // The level is solved: its hints are used up, and one still on its way
    // is paid back.
    void LevelSolved();

    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // A hint paid for and waiting to run, with the deal it was bought for.
    struct BoughtHint {
        bool reveal;
        int price;
        int deal;
    };

    bool _extraLettersRemoved = false;
    int _deal = 0;             // counts the deals, and the solving of one
    std::string _boughtKey;    // the stored hints of the level dealt
    std::vector<BoughtHint> _bought; // in the order they were bought

    void Buy(bool reveal, int price, double delay);
    // Runs the hint bought first, or pays it back when its level is gone.
    void RunBoughtHint();
    // One letter revealed; false when no slot could take one.
    bool RevealOneLetter();
    void PlaceRevealedLetter(AnswerChar& slot, InputChar& tile, char32_t letter);
    void ClearExtraLetters();
    void StoreBought(int bits);

    // The tile to take a revealed letter from: one that still shows it, else
    // one whose letter sits in another open slot (which gives it up).
    InputChar* TileForReveal(char32_t letter, const AnswerChar* target);
    // The first tiles, one per letter of the level's answer.
    void ColourAnswerTiles(ff::Color color);
};
