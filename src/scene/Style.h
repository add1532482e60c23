#pragma once

#include "scene/LinkGuard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/base/Math.h"

// The one visual style of the game: palette, type sizes, shapes and spacing.
// Every screen is built from these values (through UiKit), so the game reads
// as one piece and a change here changes it everywhere.
//
// Colours are named by what they are for (a role), never written as values
// in a builder: each role has one value per theme, and a theme switch paints
// every role of the running scene anew.
namespace Style {

enum class Theme { Light, Dark, HighContrast };
inline constexpr std::size_t kThemeCount = 3;
inline constexpr std::array<std::string_view, kThemeCount> kThemeNames = {"light", "dark", "high-contrast"};

inline constexpr std::string_view ThemeName(Theme theme) { return kThemeNames[std::size_t(theme)]; }
inline constexpr std::optional<Theme> ParseTheme(std::string_view name) {
    for (std::size_t i = 0; i < kThemeCount; ++i)
        if (kThemeNames[i] == name) return Theme(i);
    return std::nullopt;
}

enum class Paint : unsigned char {
    Sky,           // the backdrop of every screen
    SkyDeep,       // round buttons and badges on the sky
    Bubble,        // the soft circles on the sky
    Card,          // cards, popups, letter tiles
    CardSoft,      // bands and rows inside a card
    Shadow,        // under cards and tiles
    Ink,           // text on cards
    InkSoft,       // quieter text on cards
    InkAccent,     // coloured text on cards (the level clock, the age)
    InkAlert,      // a warning on a card (no video to show)
    OnColor,       // text and signs on the sky and on dark overlays
    OnAccent,      // text on the bright faces: buttons, coin badges
    Primary,       // play, confirm
    PrimaryEdge,
    Secondary,     // other actions
    SecondaryEdge,
    Danger,
    DangerEdge,
    Coin,
    Correct,       // a right answer
    OptionFace,    // a riddle's answer buttons: dark, so the outcome colours read on them
    Claimed,       // a daily reward already taken
    Locked,        // what is not reachable yet
    Header,        // the title bar over the sky
    Dim,           // behind a popup
    CoinPill,      // the balance's pill on the sky
    Glow,          // rays behind a prize
    Fader,         // covers a change of scene
    VideoBackdrop, // black as a video player, hiding the game
    VideoTrack,
    Slot,          // an answer slot: pale, so the wrong-answer tint reads on it
    Line,          // thin white lines: the wheel's partitions, a bar's ticks
    FocusRing,     // the keyboard focus, between two dark lines: reads on every screen
    LogoTile0,     // the logo's letter tiles, one colour per tile
    LogoTile1,
    LogoTile2,
    LogoTile3,
    Picture,       // a picture shown as it is drawn (no tint)
    Clear,         // nothing drawn: an area that only catches taps
    Count
};
inline constexpr std::size_t kPaintCount = std::size_t(Paint::Count);

struct Swatch {
    ff::Color light, dark, highContrast;
};

namespace detail {
using ff::Color;
// clang-format off
inline constexpr std::array<Swatch, kPaintCount> kSwatches = {{
    /* Sky           */ {Color::Rgb(0x2862D0),       Color::Rgb(0x121A2C),       Color::Rgb(0x000000)},
    /* SkyDeep       */ {Color::Rgb(0x1F4FB0),       Color::Rgb(0x2B3A5C),       Color::Rgb(0x000000)},
    /* Bubble        */ {Color::Rgb(0xFFFFFF, 0.06f), Color::Rgb(0xFFFFFF, 0.04f), Color::Rgb(0xFFFFFF, 0.0f)},
    /* Card          */ {Color::Rgb(0xFFFFFF),       Color::Rgb(0x1F283C),       Color::Rgb(0xFFFFFF)},
    /* CardSoft      */ {Color::Rgb(0xF1F5FF),       Color::Rgb(0x2A3550),       Color::Rgb(0xEDEDED)},
    /* Shadow        */ {Color::Rgb(0x0B1F4D, 0.22f), Color::Rgb(0x000000, 0.45f), Color::Rgb(0x000000, 0.6f)},
    /* Ink           */ {Color::Rgb(0x23284A),       Color::Rgb(0xEEF1FA),       Color::Rgb(0x000000)},
    /* InkSoft       */ {Color::Rgb(0x5A6084),       Color::Rgb(0xB4BCD2),       Color::Rgb(0x1A1A1A)},
    /* InkAccent     */ {Color::Rgb(0xA85000),       Color::Rgb(0xFFB454),       Color::Rgb(0x000000)},
    /* InkAlert      */ {Color::Rgb(0xB42318),       Color::Rgb(0xFF9A9A),       Color::Rgb(0x000000)},
    /* OnColor       */ {Color::Rgb(0xFFFFFF),       Color::Rgb(0xFFFFFF),       Color::Rgb(0xFFFFFF)},
    /* OnAccent      */ {Color::Rgb(0x1B1F3B),       Color::Rgb(0x111522),       Color::Rgb(0x000000)},
    /* Primary       */ {Color::Rgb(0xFF9F1C),       Color::Rgb(0xFFA63D),       Color::Rgb(0xFFD400)},
    /* PrimaryEdge   */ {Color::Rgb(0xD9770A),       Color::Rgb(0xB86A10),       Color::Rgb(0xFFFFFF)},
    /* Secondary     */ {Color::Rgb(0x2EC4B6),       Color::Rgb(0x35CFC0),       Color::Rgb(0x00E5FF)},
    /* SecondaryEdge */ {Color::Rgb(0x1E9488),       Color::Rgb(0x1E8A80),       Color::Rgb(0xFFFFFF)},
    /* Danger        */ {Color::Rgb(0xFF6B6B),       Color::Rgb(0xFF7A7A),       Color::Rgb(0xFF9A9A)},
    /* DangerEdge    */ {Color::Rgb(0xD64545),       Color::Rgb(0xC04040),       Color::Rgb(0xFFFFFF)},
    /* Coin          */ {Color::Rgb(0xFFC93C),       Color::Rgb(0xFFC93C),       Color::Rgb(0xFFD400)},
    /* Correct       */ {Color::Rgb(0x4ADE80),       Color::Rgb(0x4ADE80),       Color::Rgb(0x7CFF9E)},
    /* OptionFace    */ {Color::Rgb(0x23284A),       Color::Rgb(0x0E1320),       Color::Rgb(0x000000)},
    /* Claimed       */ {Color::Rgb(0xBFEDE8),       Color::Rgb(0x8FD3CB),       Color::Rgb(0xBFEDE8)},
    /* Locked        */ {Color::Rgb(0xC3C8DC),       Color::Rgb(0x9AA3BD),       Color::Rgb(0xB0B0B0)},
    /* Header        */ {Color::Rgb(0x0B1F4D, 0.18f), Color::Rgb(0x000000, 0.25f), Color::Rgb(0x000000)},
    /* Dim           */ {Color::Rgb(0x0B1020, 0.62f), Color::Rgb(0x000000, 0.70f), Color::Rgb(0x000000, 0.85f)},
    /* CoinPill      */ {Color::Rgb(0x0B1F4D, 0.35f), Color::Rgb(0x000000, 0.40f), Color::Rgb(0x000000)},
    /* Glow          */ {Color::Rgb(0xFFFFFF, 0.9f),  Color::Rgb(0xFFE8A0, 0.5f), Color::Rgb(0xFFFFFF, 0.9f)},
    /* Fader         */ {Color::Rgb(0x0B1020),       Color::Rgb(0x05070D),       Color::Rgb(0x000000)},
    /* VideoBackdrop */ {Color::Rgb(0x0B1020),       Color::Rgb(0x0B1020),       Color::Rgb(0x000000)},
    /* VideoTrack    */ {Color::Rgb(0xFFFFFF, 0.16f), Color::Rgb(0xFFFFFF, 0.16f), Color::Rgb(0xFFFFFF, 0.4f)},
    /* Slot          */ {Color::Rgb(0xFFFFFF, 0.72f), Color::Rgb(0x2A3550, 0.95f), Color::Rgb(0xFFFFFF)},
    /* Line          */ {Color::Rgb(0xFFFFFF, 0.85f), Color::Rgb(0xFFFFFF, 0.7f),  Color::Rgb(0xFFFFFF)},
    /* FocusRing     */ {Color::Rgb(0xFF2E88),       Color::Rgb(0xFF2E88),       Color::Rgb(0xFF2E88)},
    /* LogoTile0     */ {Color::Rgb(0xFF6B6B),       Color::Rgb(0xFF7A7A),       Color::Rgb(0xFFFFFF)},
    /* LogoTile1     */ {Color::Rgb(0xFFC93C),       Color::Rgb(0xFFC93C),       Color::Rgb(0xFFD400)},
    /* LogoTile2     */ {Color::Rgb(0x2EC4B6),       Color::Rgb(0x35CFC0),       Color::Rgb(0x00E5FF)},
    /* LogoTile3     */ {Color::Rgb(0xB98AF0),       Color::Rgb(0xB98AF0),       Color::Rgb(0xFFFFFF)},
    /* Picture       */ {Color{1, 1, 1, 1},          Color{1, 1, 1, 1},          Color{1, 1, 1, 1}},
    /* Clear         */ {Color{1, 1, 1, 0},          Color{1, 1, 1, 0},          Color{1, 1, 1, 0}},
}};
// clang-format on
} // namespace detail

inline constexpr ff::Color ColourIn(Theme theme, Paint paint) {
    const Swatch& s = detail::kSwatches[std::size_t(paint)];
    switch (theme) {
    case Theme::Light: return s.light;
    case Theme::Dark: return s.dark;
    case Theme::HighContrast: return s.highContrast;
    }
    return s.light;
}

// The theme the scene is painted in. Set only by the theme switch of the
// scene; a new scene starts light and is painted in the chosen theme when it
// wakes.
inline Theme& CurrentThemeSlot() {
    static Theme theme = Theme::Light;
    return theme;
}
inline Theme CurrentTheme() { return CurrentThemeSlot(); }
inline ff::Color Colour(Paint paint) { return ColourIn(CurrentTheme(), paint); }

// What text is drawn on: its colour on a background, the background laid over
// an underlay when it is see-through. Every text of the game is one of these
// pairs, and each must read in every theme.
struct TextPair {
    Paint text, background, underlay;
};
inline constexpr TextPair kTextPairs[] = {
    {Paint::Ink, Paint::Card, Paint::Card},
    {Paint::InkSoft, Paint::Card, Paint::Card},
    {Paint::InkAccent, Paint::Card, Paint::Card},
    {Paint::InkAlert, Paint::Card, Paint::Card},
    {Paint::InkAlert, Paint::CardSoft, Paint::CardSoft},
    {Paint::Ink, Paint::CardSoft, Paint::CardSoft},
    {Paint::InkSoft, Paint::CardSoft, Paint::CardSoft},
    {Paint::Ink, Paint::Slot, Paint::Sky},
    {Paint::OnColor, Paint::Sky, Paint::Sky},
    {Paint::OnColor, Paint::Bubble, Paint::Sky},
    {Paint::OnColor, Paint::Header, Paint::Sky},
    {Paint::OnColor, Paint::SkyDeep, Paint::SkyDeep},
    {Paint::OnColor, Paint::CoinPill, Paint::Sky},
    {Paint::OnColor, Paint::Dim, Paint::Card},
    {Paint::OnColor, Paint::Dim, Paint::Sky},
    {Paint::OnColor, Paint::VideoBackdrop, Paint::VideoBackdrop},
    {Paint::OnColor, Paint::OptionFace, Paint::OptionFace},
    {Paint::Correct, Paint::OptionFace, Paint::OptionFace},
    {Paint::Danger, Paint::OptionFace, Paint::OptionFace},
    {Paint::OnAccent, Paint::Primary, Paint::Primary},
    {Paint::OnAccent, Paint::Secondary, Paint::Secondary},
    {Paint::OnAccent, Paint::Danger, Paint::Danger},
    {Paint::OnAccent, Paint::Coin, Paint::Coin},
    {Paint::OnAccent, Paint::Correct, Paint::Correct},
    {Paint::OnAccent, Paint::Claimed, Paint::Claimed},
    {Paint::OnAccent, Paint::Locked, Paint::Locked},
    {Paint::OnAccent, Paint::LogoTile0, Paint::LogoTile0},
    {Paint::OnAccent, Paint::LogoTile1, Paint::LogoTile1},
    {Paint::OnAccent, Paint::LogoTile2, Paint::LogoTile2},
    {Paint::OnAccent, Paint::LogoTile3, Paint::LogoTile3},
};
// A see-through colour laid over an opaque one.
inline ff::Color Over(ff::Color top, ff::Color under) {
    const auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}
// Relative luminance and the contrast ratio of two opaque colours, as the
// usual accessibility guidelines define them (1 … 21).
inline float Luminance(ff::Color c) {
    const auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
inline float ContrastRatio(ff::Color a, ff::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
inline float PairContrast(Theme theme, const TextPair& pair) {
    const ff::Color under = ColourIn(theme, pair.underlay);
    const ff::Color background = Over(ColourIn(theme, pair.background), Over(under, ff::Color{0, 0, 0, 1}));
    return ContrastRatio(Over(ColourIn(theme, pair.text), background), background);
}

// How see-through a locked episode or level is (its lock says the rest):
// its name keeps 4.5:1 (7:1 in high contrast) through it.
inline constexpr float LockedOpacity(Theme theme) { return theme == Theme::HighContrast ? 0.7f : 0.6f; }

// The least contrast a text pair must have: the usual 4.5:1, and 7:1 in the
// high-contrast theme.
inline constexpr float MinimumContrast(Theme theme) { return theme == Theme::HighContrast ? 7.0f : 4.5f; }

// The builders' names for the roles.
inline constexpr Paint kSky = Paint::Sky;
inline constexpr Paint kSkyDeep = Paint::SkyDeep;
inline constexpr Paint kBubble = Paint::Bubble;
inline constexpr Paint kCard = Paint::Card;
inline constexpr Paint kCardSoft = Paint::CardSoft;
inline constexpr Paint kShadow = Paint::Shadow;
inline constexpr Paint kInk = Paint::Ink;
inline constexpr Paint kInkSoft = Paint::InkSoft;
inline constexpr Paint kInkAccent = Paint::InkAccent;
inline constexpr Paint kInkAlert = Paint::InkAlert;
inline constexpr Paint kOnColor = Paint::OnColor;
inline constexpr Paint kOnAccent = Paint::OnAccent;
inline constexpr Paint kPrimary = Paint::Primary;
inline constexpr Paint kPrimaryEdge = Paint::PrimaryEdge;
inline constexpr Paint kSecondary = Paint::Secondary;
inline constexpr Paint kSecondaryEdge = Paint::SecondaryEdge;
inline constexpr Paint kDanger = Paint::Danger;
inline constexpr Paint kDangerEdge = Paint::DangerEdge;
inline constexpr Paint kCoin = Paint::Coin;
inline constexpr Paint kCorrect = Paint::Correct;
inline constexpr Paint kOptionFace = Paint::OptionFace;
inline constexpr Paint kClaimed = Paint::Claimed;
inline constexpr Paint kLocked = Paint::Locked;
inline constexpr Paint kHeader = Paint::Header;
inline constexpr Paint kDim = Paint::Dim;
inline constexpr Paint kCoinPill = Paint::CoinPill;
inline constexpr Paint kGlow = Paint::Glow;
inline constexpr Paint kFader = Paint::Fader;
inline constexpr Paint kVideoBackdrop = Paint::VideoBackdrop;
inline constexpr Paint kVideoTrack = Paint::VideoTrack;
inline constexpr Paint kSlot = Paint::Slot;
inline constexpr Paint kLine = Paint::Line;
inline constexpr Paint kFocusRing = Paint::FocusRing;
inline constexpr Paint kPicture = Paint::Picture;
inline constexpr Paint kClear = Paint::Clear;
inline constexpr Paint kTileColors[] = {Paint::LogoTile0, Paint::LogoTile1, Paint::LogoTile2, Paint::LogoTile3};
// A switch that is off: a quiet grey beside the teal of one that is on.
inline constexpr Paint kSwitchOff = Paint::Locked;

// The text that reads on a face of `fill`: dark on the bright faces, white
// on the sky and the deep blue.
inline constexpr Paint TextOn(Paint fill) {
    switch (fill) {
    case Paint::Sky:
    case Paint::SkyDeep:
    case Paint::Header:
    case Paint::CoinPill:
    case Paint::Dim:
    case Paint::OptionFace:
    case Paint::VideoBackdrop: return Paint::OnColor;
    case Paint::Card:
    case Paint::CardSoft: return Paint::Ink;
    default: return Paint::OnAccent;
    }
}

// The signs painted into pictures (the switch, the check mark, the arrow,
// the wheel's rim): they keep one look in every theme, like the pictures of
// the levels, and are made to read on light and dark cards alike.
namespace Marks {
inline constexpr ff::Color kWhite = ff::Color::Rgb(0xFFFFFF);
inline constexpr ff::Color kOn = ff::Color::Rgb(0x2EC4B6);
inline constexpr ff::Color kOff = ff::Color::Rgb(0xC3C8DC);
inline constexpr ff::Color kDone = ff::Color::Rgb(0x2EC4B6);
inline constexpr ff::Color kHere = ff::Color::Rgb(0xFF9F1C);
inline constexpr ff::Color kLock = ff::Color::Rgb(0x5A6084);
inline constexpr ff::Color kWrong = ff::Color::Rgb(0xD64545);
inline constexpr ff::Color kCoinFace = ff::Color::Rgb(0xFFC93C);
inline constexpr ff::Color kCoinEdge = ff::Color::Rgb(0xE0A100);
// The coin pictures: rim, face, the stamp on the face and its shine.
inline constexpr ff::Color kCoinRim = ff::Color{0.80f, 0.52f, 0.05f, 1};
inline constexpr ff::Color kCoinStamp = ff::Color{0.91f, 0.64f, 0.10f, 1};
inline constexpr ff::Color kCoinShine = ff::Color{1.00f, 0.95f, 0.70f, 1};
inline constexpr ff::Color kCoinBright = ff::Color{1.00f, 0.80f, 0.20f, 1};
// The prize wheel's segments, a picture of their own: the same in every theme.
// Light enough that the dark amounts on them read in every theme.
inline constexpr ff::Color kWheelSegments[] = {
    ff::Color::Rgb(0xFF6B6B), ff::Color::Rgb(0xFFC93C), ff::Color::Rgb(0x2EC4B6), ff::Color::Rgb(0xB98AF0),
    ff::Color::Rgb(0xA0A8B0), ff::Color::Rgb(0xFF9F1C), ff::Color::Rgb(0x7FB2FF), ff::Color::Rgb(0xF68BCB),
};
} // namespace Marks

// Type sizes in reference units (the canvas is 1080 × 1920).
inline constexpr float kTitleSize = 84;
inline constexpr float kHeadingSize = 64;
inline constexpr float kButtonSize = 60;
inline constexpr float kBodySize = 44;
inline constexpr float kSmallSize = 36;
inline constexpr float kLogoSize = 96;

// Shapes and spacing.
inline constexpr float kMargin = 60;
inline constexpr float kGap = 32;
inline constexpr float kCardRadius = 48;
inline constexpr float kButtonRadius = 44;
inline constexpr float kButtonHeight = 150;
inline constexpr float kButtonEdge = 12;   // the darker lip under a button
inline constexpr float kShadowDrop = 14;   // how far a card's shadow falls
inline constexpr float kHeaderHeight = 170;
inline constexpr float kRoundButton = 120;  // header icon buttons
inline constexpr float kPopupWidth = 900;

} // namespace Style
