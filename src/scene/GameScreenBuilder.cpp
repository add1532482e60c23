#include <string>

#include "flow/ButtonAnimation.h"
#include "flow/UIController.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScaleToFit.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Help.h"
#include "puzzle/LevelReader.h"
#include "puzzle/PictureZoom.h"
#include "puzzle/PuzzleGrid.h"
#include "puzzle/TimerManager.h"
#include "rewards/CurrencyManager.h"
#include "puzzle/TypingInput.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using ff::Vec2;
using namespace UiKit;

namespace {

// The play area, top to bottom on the 1080 × 1920 canvas (distances from the
// top). On a taller screen the answer row, the tiles and the hints keep their
// distances from the bottom, and the pictures take the height between.
constexpr float kGridTop = Style::kHeaderHeight + 76;
constexpr float kPicture = 400, kPictureGap = 24, kGridPadding = 28;
constexpr float kGridSize = 2 * kPicture + kPictureGap + 2 * kGridPadding;
constexpr float kAnswerTop = kGridTop + kGridSize + 40, kAnswerHeight = 130;
constexpr float kTilesTop = kAnswerTop + kAnswerHeight + 44;
constexpr float kTile = 146, kTileGapX = 14, kTileGapY = 18;
constexpr int kTileColumns = 6, kTileCount = 12;
constexpr float kTilesWidth = kTileColumns * kTile + (kTileColumns - 1) * kTileGapX;
constexpr float kTilesHeight = 2 * kTile + kTileGapY;
// Below the tiles, a band for the two hint buttons.
constexpr float kHintsTop = kTilesTop + kTilesHeight + 60, kHintHeight = 150;
constexpr float kHintWidth = (kTilesWidth - 2 * kTileGapX) / 2;
constexpr float kReferenceHeight = 1920;
// From the bottom: where a part whose top is `top` from the top of the
// 1920-unit canvas sits.
constexpr float FromBottom(float top) { return kReferenceHeight - top; }

// The title's boxes keep clear of the coin pill on the header's right
// (300 wide, 40 from the edge).
constexpr float kTitleWidth = 400;

Object* BuildHeader(Object* screen, GamePlay& play) {
    HeaderParts parts = Header(screen, "txtLevel");
    ff::AddEnterExitAnimator(*parts.header);
    // "Level" small above, the number large below, both centred.
    parts.title->fontSize = Style::kSmallSize;
    parts.title->fontStyle = ff::FontStyle::Regular;
    // The two boxes keep a gap, so a large text size cannot set one line
    // over the other, and each has room to grow with the text size.
    Place(&parts.title->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 54}, {kTitleWidth, 58});
    ff::Text* number = Label(parts.header, "txtLevel", "", Style::kHeadingSize, Style::kOnColor, ff::FontStyle::Bold);
    Place(&number->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -28}, {kTitleWidth, 100});
    play.header = parts.header;
    play.btnBack = &parts.back->object();
    play.txtLevel = number;
    SceneParts::BuildCoinBalance(parts.header, {1, 0.5f}, {-40, 0});
    parts.back->onClick.AddListener([ref = ff::Ref<GamePlay>(&play)] {
        if (ref) ref->OnBackButtonPressed();
    });
    return parts.header;
}

// Two by two pictures on a card; a tapped picture zooms over the whole card
// from its outer corner. The card is as large as the room between the clock
// and the answer row allows (on a 9:16 screen, its own size).
PuzzleGrid* BuildPictureGrid(Object* screen) {
    Object* board = Node(screen, "board");
    board->rect.anchorMin = {0, 0};
    board->rect.anchorMax = {1, 1};
    const float top = kGridTop, bottom = FromBottom(kAnswerTop - 40);
    board->rect.sizeDelta = {0, -(top + bottom)};
    board->rect.anchoredPosition = {0, (bottom - top) / 2};
    Object* card = Card(board, "puzzleGrid", {0.5f, 0.5f}, {0, 0}, {kGridSize, kGridSize});
    auto* fit = card->AddComponent<ff::ScaleToFit>();
    fit->most = (1080 - 2 * kGridPadding) / kGridSize; // its width is the screen's
    auto* grid = card->AddComponent<PuzzleGrid>();
    const float zoom = (2 * kPicture + kPictureGap) / kPicture;
    const float offset = (kPicture + kPictureGap) / 2;
    for (int i = 0; i < 4; ++i) {
        const float sx = i % 2 == 0 ? -1.0f : 1.0f, sy = i < 2 ? 1.0f : -1.0f;
        Object* cell = Place(Node(card, "pictureCell-" + std::to_string(i)), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {sx * offset, sy * offset}, {kPicture, kPicture});
        ff::Image* picture = PictureFrame(cell, "pictureFrame-" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, kPicture);
        Object* frame = &picture->object();
        Stretch(frame);
        frame->rect.pivot = {sx < 0 ? 0.0f : 1.0f, sy > 0 ? 1.0f : 0.0f};
        picture->raycastTarget = true;
        AddButton(frame);
        ff::AddZoomAnimator(*frame, zoom);
        auto* zoomer = frame->AddComponent<PictureZoom>();
        zoomer->frameParent = cell;
        zoomer->zoomScale = zoom;
        grid->pictureFrames.emplace_back(picture);
    }
    for (const auto& picture : grid->pictureFrames)
        for (const auto& other : grid->pictureFrames)
            if (other != picture)
                picture->GetComponent<PictureZoom>()->otherFrames.emplace_back(&other->object());
    return grid;
}

// A slot: a pale socket that shows a letter and shakes, tinted red, when
// the row is wrong.
Object* BuildSlotTemplate(Object* area, GamePlay& play) {
    Object* slot = Place(Node(area, "answerButtonTemplate"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                         {AnswerPanel::kFullSize, AnswerPanel::kFullSize});
    Fill(slot, Style::kSlot, 24);
    AddButton(slot);
    auto* answerChar = slot->AddComponent<AnswerChar>();
    answerChar->animator = ff::AddShakeAnimator(*slot);
    ff::Text* letter = Label(slot, "txtChar", "", 72, Style::kInk, ff::FontStyle::Bold);
    letter->growsWithTextSize = false; // already as large as its slot
    letter->bestFit = true;
    letter->minFontSize = 40;
    Stretch(&letter->object(), 6);
    answerChar->txtChar = letter;
    SceneParts::AddRevealRing(slot);
    // A cross on the slot's corner while the row is wrong.
    Object* cross = Place(Node(slot, "wrongMark"), {1, 1}, {0.5f, 0.5f}, {-6, -6}, {48, 48});
    ff::Image* crossImage = Fill(cross, Style::kPicture);
    crossImage->sprite = SignSprites::Cross();
    crossImage->raycastTarget = false;
    cross->SetActive(false);
    answerChar->wrongMark = cross;
    answerChar->onTap = [ref = ff::Ref<GamePlay>(&play)](AnswerChar* tapped) {
        if (ref) ref->RemoveCharacterFromAnswer(tapped);
    };
    slot->SetActive(false);
    return slot;
}

AnswerPanel* BuildAnswerRow(Object* screen, GamePlay& play) {
    Object* area =
        Place(Node(screen, "answerArea"), {0.5f, 0}, {0.5f, 1}, {0, FromBottom(kAnswerTop)}, {1000, kAnswerHeight});
    Object* row = Stretch(Node(area, "answerPanel"));
    auto* layout = row->AddComponent<ff::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = ff::TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* panel = row->AddComponent<AnswerPanel>();
    panel->answerPanel = row;
    panel->answerButtonTemplate = BuildSlotTemplate(area, play);
    return panel;
}

InputPanel* BuildTiles(Object* screen, GamePlay& play) {
    Object* tiles = Place(Node(screen, "inputPanel"), {0.5f, 0}, {0.5f, 1}, {0, FromBottom(kTilesTop)},
                          {kTilesWidth, kTilesHeight});
    auto* grid = tiles->AddComponent<ff::GridLayoutGroup>();
    grid->cellSize = {kTile, kTile};
    grid->spacing = {kTileGapX, kTileGapY};
    grid->constraint = ff::GridConstraint::FixedColumnCount;
    grid->constraintCount = kTileColumns;
    auto* panel = tiles->AddComponent<InputPanel>();
    const auto paintLetters = [](InputPanel& p) {
        p.textDefaultColor = Style::Colour(Style::kInk);
        p.textHighlightColor = Style::Colour(Style::kInkAccent);
    };
    paintLetters(*panel);
    // The tutorial colours the letters itself; a change of theme keeps what
    // each one shows.
    SceneParts::OnRepaint([ref = ff::Ref<InputPanel>(panel), paintLetters](Style::Theme from, Style::Theme to) {
        InputPanel* p = ref.get();
        if (!p) return;
        paintLetters(*p);
        for (const auto& tile : p->puzzleCharaterButtons)
            if (InputChar* t = tile.get())
                if (!SceneParts::RepaintIfShowing(t->txtChar.get(), Style::kInk, from, to))
                    SceneParts::RepaintIfShowing(t->txtChar.get(), Style::kInkAccent, from, to);
    });
    for (int k = 0; k < kTileCount; ++k) {
        Object* cell = Node(tiles, "tileCell-" + std::to_string(k));
        cell->rect.sizeDelta = {kTile, kTile};
        Object* lip = Stretch(Panel(cell, "lip", Style::kShadow, 30));
        lip->rect.anchoredPosition = {0, -10};
        lip->GetComponent<ff::Image>()->raycastTarget = false;
        Object* tile = Stretch(Panel(cell, "tile-" + std::to_string(k), Style::kCard, 30));
        // The letter is the tile's first child: the tutorial colours it.
        ff::Text* letter = Label(tile, "txtChar", "", 84, Style::kInk, ff::FontStyle::Bold);
        Unthemed(letter); // the panel's repaint keeps a highlighted letter highlighted
        letter->growsWithTextSize = false; // already as large as its tile
        Stretch(&letter->object());
        auto* button = AddButton(tile);
        // The tile's action answers every tap itself: the letter's sound, or a click.
        tile->GetComponent<ButtonAnimation>()->clicks = false;
        ff::AddPressAnimator(*tile);
        auto* inputChar = tile->AddComponent<InputChar>();
        inputChar->characterId = k;
        inputChar->txtChar = letter;
        button->onClick.AddListener([ref = ff::Ref<GamePlay>(&play), tileRef = ff::Ref<InputChar>(inputChar)] {
            if (ref && tileRef) ref->AddCharacterToAnswer(tileRef.get());
        });
        panel->puzzleCharaterButtons.emplace_back(inputChar);
    }
    return panel;
}

// One step of the tutorial: what to do, on a card over the pictures, and a
// hand pointing at where to do it.
Object* HelpStep(Object* overlay, int step, Vec2 handAt) {
    Object* content = Stretch(Node(overlay, "helpContent_" + std::to_string(step)));
    // Over the middle of the pictures, wherever a tall screen puts them.
    const float boardMiddle = (FromBottom(kAnswerTop - 40) - kGridTop) / 2;
    Object* card = Card(content, "card", {0.5f, 0.5f}, {0, boardMiddle}, {900, 300});
    ff::Text* text = LocalizedLabel(card, "txtHelp", "txtHelpStep" + std::to_string(step), Style::kHeadingSize,
                                    Style::kInk);
    text->wrap = true;
    Stretch(&text->object(), 48);
    ff::Text* hand = Label(content, "hand", "👇", 120, Style::kPicture);
    hand->growsWithTextSize = false;
    Place(&hand->object(), {0.5f, 0}, {0.5f, 0.5f}, {handAt.x, kReferenceHeight + handAt.y}, {160, 160});
    content->SetActive(false);
    return content;
}

Object* BuildHelp(Object* screen, InputPanel& tiles) {
    Object* overlay = Stretch(Panel(screen, "helpPanel", Style::kDim)); // a raycast target: only what is raised gets taps
    FadeInWhenShown(overlay);
    auto* help = overlay->AddComponent<Help>();
    help->firstInputChar = &tiles.puzzleCharaterButtons.front()->object();
    const float firstTileX = -kTilesWidth / 2 + kTile / 2;
    help->helpContent_1 = HelpStep(overlay, 1, {firstTileX, -(kTilesTop - 62)});
    help->helpContent_2 = HelpStep(overlay, 2, {0, -(kAnswerTop - 60)});
    help->helpContent_3 = HelpStep(overlay, 3, {firstTileX + kTile + kTileGapX, -(kTilesTop - 62)});
    overlay->SetActive(false);
    return overlay;
}

// A hint: what it does, and its price on a coin tag at the corner.
ff::Button* HintButton(Object* screen, const std::string& name, const std::string& tag, float x, int price) {
    ff::Button* button = ActionButton(screen, name, tag, ButtonKind::Secondary, {0.5f, 0},
                                      {x, FromBottom(kHintsTop + kHintHeight / 2)}, {kHintWidth, kHintHeight});
    Object* face = button->object().Find("face");
    // The words keep clear of the price tag: a long one (German) is set smaller.
    Object* label = Place(face->Find("label"), {0, 0}, {0, 0}, {16, 0}, {kHintWidth - 194, kHintHeight - Style::kButtonEdge});
    if (auto* words = label->GetComponent<ff::Text>()) {
        words->bestFit = true;
        // Set below the box's limit, so a larger text size shows here too.
        words->fontSize = Style::kBodySize * 1.1f;
        words->minFontSize = Style::kBodySize * 0.6f;
    }
    Object* badge = Place(Node(face, "price"), {1, 0.5f}, {1, 0.5f}, {-18, 0}, {140, 84});
    Fill(badge, Style::kCoin, 42)->raycastTarget = false;
    ff::Text* amount = Label(badge, "txtPrice", std::to_string(price), Style::kBodySize, Style::kOnAccent, ff::FontStyle::Bold);
    Stretch(&amount->object());
    button->object().AddComponent<ff::CanvasGroup>();
    return button;
}

void BuildHints(Object* screen, InputPanel& tiles) {
    const auto* wallet = screen->scene().FindObjectOfType<CurrencyManager>(true);
    const float x = (kHintWidth + 2 * kTileGapX) / 2;
    ff::Button* reveal = HintButton(screen, "btnRevealLetter", "txtRevealLetter", -x, wallet->revealLetterCoinPrice);
    ff::Button* remove = HintButton(screen, "btnRemoveLetters", "txtRemoveLetters", x, wallet->removeExtraLetterCoinPrice);
    SceneParts::OnTap(reveal, &tiles, &InputPanel::OnRevealLetterButtonPressed);
    SceneParts::OnTap(remove, &tiles, &InputPanel::OnRemoveExtraLetterButtonPressed);
    tiles.btnRemoveLetters = remove;
}

// The play clock, small in the gap between the header and the pictures.
void BuildClock(Object* screen) {
    ff::Text* clock = Label(screen, "TimerText", "00:00", Style::kSmallSize, Style::kOnColor, ff::FontStyle::Bold,
                            ff::TextAnchor::MiddleLeft);
    Place(&clock->object(), {0, 1}, {0, 0.5f}, {(1080 - kGridSize) / 2 + 10, -(Style::kHeaderHeight + 38)}, {300, 60});
    screen->AddComponent<TimerManager>()->TimerText = clock;
}

} // namespace

void SceneParts::BuildGameScreen(Object& canvas, UIController& ui) {
    // The screen has no background of its own: it is open only above the
    // sky of the canvas, and hides its parts until a level is loaded into
    // them (its canvas group).
    Object* screen = Stretch(Node(&canvas, "GameScreen"));
    screen->AddComponent<ff::CanvasGroup>();
    auto* play = screen->AddComponent<GamePlay>();
    screen->AddComponent<TypingInput>()->gamePlay = play;

    BuildHeader(screen, *play);
    PuzzleGrid* grid = BuildPictureGrid(screen);
    // The answer row's area comes before the tiles: when the tutorial
    // overlay, last of all, moves just below that area, both rise above it.
    play->answerPanel = BuildAnswerRow(screen, *play);
    play->inputPanel = BuildTiles(screen, *play);
    BuildHints(screen, *play->inputPanel);
    play->helpPanel = BuildHelp(screen, *play->inputPanel);
    BuildClock(screen);

    Object* readerHolder = canvas.scene().CreateObject("LevelReader");
    auto* reader = readerHolder->AddComponent<LevelReader>();
    reader->puzzleGrid = grid;
    play->levelReader = reader;

    screen->SetActive(false);
    ui.gameScreen = screen;
}
