#include "platform/ui/Canvas.h"
#include "rewards/CoinBalance.h"
#include "rewards/CoinBalanceVisibility.h"
#include "rewards/UpdateCoinText.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

Object* SceneParts::BuildCoinBalance(Object* parent, ff::Vec2 anchor, ff::Vec2 pos) {
    Object* pill = Place(Node(parent, "coinDisplay"), anchor, {1, 0.5f}, pos, {300, 104});
    // The coin flight aims at whichever display carries this tag.
    pill->tag = "RubyBalance";
    Fill(pill, Style::kCoinPill, 52)->raycastTarget = false;
    // Its own canvas raises it above the shop while the shop is open; at
    // other times it is drawn with its header, so a screen or a popup's dim
    // above the header covers it too.
    auto* canvas = pill->AddComponent<ff::Canvas>();
    canvas->overrideSorting = false;
    canvas->sortingOrder = CoinBalanceVisibility::kNormal;
    pill->AddComponent<CoinBalanceVisibility>()->thisCanvas = canvas;

    ff::Text* icon = Label(pill, "icon", "🪙", 64, Style::kOnColor);
    Place(&icon->object(), {0, 0.5f}, {0, 0.5f}, {14, 0}, {84, 84});
    Object* sparkle = Place(Node(pill, "coinParticle"), {0, 0.5f}, {0.5f, 0.5f}, {56, 0}, {150, 150});
    const struct {
        float x, y, size;
    } sparks[] = {{-46, 44, 44}, {50, 38, 34}, {-40, -48, 30}, {44, -44, 40}};
    int i = 0;
    for (const auto& s : sparks) {
        ff::Text* spark = Label(sparkle, "spark-" + std::to_string(i++), "✨", s.size, Style::kPicture);
        Place(&spark->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {s.x, s.y}, {s.size * 1.4f, s.size * 1.4f});
    }
    sparkle->SetActive(false);

    ff::Text* amount = Label(pill, "txtCoinBalance", "", 56, Style::kOnColor, ff::FontStyle::Bold,
                             ff::TextAnchor::MiddleRight);
    amount->bestFit = true;
    amount->minFontSize = 26; // a seven-digit balance still clears the coin
    Place(&amount->object(), {1, 0.5f}, {1, 0.5f}, {-22, 0}, {178, 90});
    auto* balance = pill->AddComponent<CoinBalance>();
    balance->txtCoinBalance = amount;
    balance->coinParticle = sparkle;
    return pill;
}

Object* SceneParts::BuildYourCoins(Object* card, float top) {
    Object* wallet = Place(Node(card, "wallet"), {0.5f, 1}, {0.5f, 1}, {0, top}, {520, 110});
    Fill(wallet, Style::kCardSoft, 55)->raycastTarget = false;
    ff::Text* caption = LocalizedLabel(wallet, "txtYourCoins", "txtYourCoins", Style::kSmallSize,
                                       Style::kInkSoft, ff::FontStyle::Regular, ff::TextAnchor::MiddleLeft);
    Place(&caption->object(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {260, 80});
    ff::Text* coins = Label(wallet, "txtCoins", "", Style::kButtonSize, Style::kInk, ff::FontStyle::Bold,
                            ff::TextAnchor::MiddleRight);
    Place(&coins->object(), {1, 0.5f}, {1, 0.5f}, {-40, 0}, {220, 90});
    // It must sit on the label's own object, because UpdateCoinText looks for its Text there and
    // would find none on the wallet.
    coins->object().AddComponent<UpdateCoinText>();
    return wallet;
}
