#pragma once

#include "scene/LinkGuard.h"

#include "platform/base/Math.h"

// The one visual style of the game: palette, type sizes, shapes and spacing.
// Every screen is built from these values (through UiKit), so the game reads
// as one piece and a change here changes it everywhere.
namespace Style {

// Palette: a bright sky, white cards, a warm call to action.
inline constexpr ff::Color kSky = ff::Color::Rgb(0x3D8BFD);
inline constexpr ff::Color kSkyDeep = ff::Color::Rgb(0x2A62D8);
inline constexpr ff::Color kBubble = ff::Color::Rgb(0xFFFFFF, 0.10f);
inline constexpr ff::Color kCard = ff::Color::Rgb(0xFFFFFF);
inline constexpr ff::Color kCardSoft = ff::Color::Rgb(0xF1F5FF);
inline constexpr ff::Color kShadow = ff::Color::Rgb(0x0B1F4D, 0.22f);
inline constexpr ff::Color kInk = ff::Color::Rgb(0x23284A);
inline constexpr ff::Color kInkSoft = ff::Color::Rgb(0x6B7194);
inline constexpr ff::Color kOnColor = ff::Color::Rgb(0xFFFFFF);
inline constexpr ff::Color kPrimary = ff::Color::Rgb(0xFF9F1C);     // play, confirm
inline constexpr ff::Color kPrimaryEdge = ff::Color::Rgb(0xD9770A);
inline constexpr ff::Color kSecondary = ff::Color::Rgb(0x2EC4B6);   // other actions
inline constexpr ff::Color kSecondaryEdge = ff::Color::Rgb(0x1E9488);
inline constexpr ff::Color kDanger = ff::Color::Rgb(0xFF6B6B);
inline constexpr ff::Color kDangerEdge = ff::Color::Rgb(0xD64545);
inline constexpr ff::Color kCoin = ff::Color::Rgb(0xFFC93C);
inline constexpr ff::Color kCorrect = ff::Color::Rgb(0x4ADE80); // a right answer
inline constexpr ff::Color kHeader = ff::Color::Rgb(0x0B1F4D, 0.18f);
inline constexpr ff::Color kDim = ff::Color::Rgb(0x0B1020, 0.62f);
inline constexpr ff::Color kFader = ff::Color::Rgb(0x0B1020); // covers a change of scene
// The rewarded video's full screen: black as a video player, hiding the game.
inline constexpr ff::Color kVideoBackdrop = ff::Color::Rgb(0x0B1020);
inline constexpr ff::Color kVideoTrack = ff::Color::Rgb(0xFFFFFF, 0.16f);
// Answer slots: pale, so the wrong-answer tint reads as red on them.
inline constexpr ff::Color kSlot = ff::Color::Rgb(0xFFFFFF, 0.72f);
// A switch that is off: a quiet grey beside the teal of one that is on.
inline constexpr ff::Color kSwitchOff = ff::Color::Rgb(0xC3C8DC);
// The keyboard focus: a ring this colour between two thin ink lines, so it
// reads on the sky, on white cards, on orange buttons and on the video's black.
inline constexpr ff::Color kFocusRing = ff::Color::Rgb(0xFF2E88);
// The logo's letter tiles, one colour per tile.
inline constexpr ff::Color kTileColors[] = {ff::Color::Rgb(0xFF6B6B), ff::Color::Rgb(0xFFC93C),
                                            ff::Color::Rgb(0x2EC4B6), ff::Color::Rgb(0x9B5DE5)};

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
