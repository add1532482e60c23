#pragma once

#include "scene/LinkGuard.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Text.h"
#include "scene/Style.h"

// Builders for the game's standard pieces — placement, cards, labels,
// buttons, popups — all in the look of Style.h. Used only by the scene.
namespace UiKit {

enum class ButtonKind { Primary, Secondary, Danger };

ff::Object* Node(ff::Object* parent, std::string name);
// Anchored at one point of the parent (fractions, (0,0) bottom-left), placed
// by its pivot at `pos` from that point, with a fixed size.
ff::Object* Place(ff::Object* object, ff::Vec2 anchor, ff::Vec2 pivot, ff::Vec2 pos, ff::Vec2 size);
ff::Object* Stretch(ff::Object* object, float inset = 0);

// Colours are palette roles: the graphic takes the role's colour in the
// current theme and keeps the role, so a change of theme repaints it.
ff::Image* Fill(ff::Object* object, Style::Paint color, float radius = 0);
ff::Object* Panel(ff::Object* parent, std::string name, Style::Paint color, float radius = 0);
// Gives a graphic the colour of a role and keeps the role for the next theme.
void Paint(ff::Graphic* graphic, Style::Paint color);
// Gives the stretches of a text marked <color=accent> (a price in a sentence)
// the colour of a role, kept for the next theme.
void PaintAccent(ff::Text* text, Style::Paint color);
// A graphic whose colour the game sets as it plays: it keeps no role, so a
// change of theme leaves it to whoever sets it.
void Unthemed(ff::Graphic* graphic);
// A white rounded card with a soft shadow; content goes on the returned object.
ff::Object* Card(ff::Object* parent, std::string name, ff::Vec2 anchor, ff::Vec2 pos, ff::Vec2 size);

ff::Text* Label(ff::Object* parent, std::string name, std::string text, float size, Style::Paint color,
                ff::FontStyle style = ff::FontStyle::Regular, ff::TextAnchor align = ff::TextAnchor::MiddleCenter);
// A label whose text comes from the string table under `tag`.
ff::Text* LocalizedLabel(ff::Object* parent, std::string name, std::string tag, float size, Style::Paint color,
                         ff::FontStyle style = ff::FontStyle::Bold,
                         ff::TextAnchor align = ff::TextAnchor::MiddleCenter);

// A new group of texts that are drawn at one size (Text::sizeGroup): the
// labels of one list.
int NewSizeGroup();

// The button every tappable thing of the game is: it squashes (when the
// object has an animator) and clicks on each tap, even one the input gate
// refuses.
ff::Button* AddButton(ff::Object* object);

// A chunky button with a darker lip and a label from the string table.
// Without the press animation when the caller gives it an animator of its own.
ff::Button* ActionButton(ff::Object* parent, std::string name, std::string tag, ButtonKind kind, ff::Vec2 anchor,
                         ff::Vec2 pos, ff::Vec2 size, bool pressAnimation = true);
// Marks an action button that plays a video: a clapper before its label,
// which moves over to make room.
void MarkPlaysVideo(ff::Button* button);
// A round icon button (an emoji or a symbol) for headers and corners.
ff::Button* IconButton(ff::Object* parent, std::string name, std::string icon, Style::Paint color, ff::Vec2 anchor,
                       ff::Vec2 pos, float size = Style::kRoundButton);

// Whatever shows the object fills in its labels in the frames after: it is
// transparent in the frame it is shown and fades in from there.
void FadeInWhenShown(ff::Object* object);

struct HeaderParts {
    ff::Object* header; // the title bar along the top
    ff::Button* back;   // the round back button at its left
    ff::Text* title;    // the title, from the string table
};
HeaderParts Header(ff::Object* screen, std::string titleTag);

struct ScreenParts {
    ff::Object* screen; // the screen object, named as the screen; starts closed
    HeaderParts header;
};
// A full screen on the sky with a title bar and a back button. It fades in
// each time it opens, so it never shows before its content is filled in.
ScreenParts Screen(ff::Object* canvas, std::string name, std::string titleTag);

// A rounded picture frame for a level's picture, shown as it was drawn.
ff::Image* PictureFrame(ff::Object* parent, std::string name, ff::Vec2 anchor, ff::Vec2 pos, float size);

struct PopupParts {
    ff::Object* popup;       // the screen object, named as the screen
    ff::Object* card;        // where the content goes
    ff::Button* closeButton; // the round close button in the card's corner
};
// A popup: a dimmed backdrop that blocks taps and a centred card with a
// title and a close button. Carries the pop-in/"Close" animation, fades in
// when shown and starts closed.
PopupParts Popup(ff::Object* canvas, std::string name, std::string titleTag, float height);

} // namespace UiKit
