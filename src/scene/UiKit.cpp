/*
 * Assembles UI objects from small steps: Node makes a child, Place or Stretch sets its rect, and
 * Fill or Label adds a graphic and colours it through Paint. Paint also records the colour's role
 * in a PaletteRole on the object, which the theme painter reads later to recolour it. Larger
 * pieces nest these steps: ActionButton and IconButton finish a coloured root with AddButton,
 * while Screen and Popup build their content first and switch the object off last.
 */
#include "scene/UiKit.h"

#include "flow/ButtonAnimation.h"
#include "localization/LocalizedText.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FadeIn.h"
#include "scene/PaletteRole.h"

namespace UiKit {

using ff::Object;
using ff::Vec2;

// A null parent yields null, but Place, Stretch and Fill dereference what they are given, so the
// chains below need a real parent.
Object* Node(Object* parent, std::string name) {
    return parent ? parent->CreateChild(std::move(name)) : nullptr;
}

Object* Place(Object* o, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    // With both anchors at one point, sizeDelta is the size itself; MarkPlaysVideo relies on this
    // to read a button's height.
    o->rect.anchorMin = o->rect.anchorMax = anchor;
    o->rect.pivot = pivot;
    o->rect.anchoredPosition = pos;
    o->rect.sizeDelta = size;
    return o;
}

Object* Stretch(Object* o, float inset) {
    o->rect.Stretch();
    // On a stretched rect sizeDelta is relative to the parent: an inset of 16 gives -32, which
    // takes 16 off each side.
    o->rect.sizeDelta = {-2 * inset, -2 * inset};
    return o;
}

void Paint(ff::Graphic* graphic, Style::Paint color) {
    if (!graphic) return;
    graphic->color = Style::Colour(color);
    Object& o = graphic->object();
    // One PaletteRole serves the whole object, with separate fields for image, text and accent, so
    // an existing one is reused and its other roles survive.
    auto* role = o.GetComponent<PaletteRole>();
    if (!role) role = o.AddComponent<PaletteRole>();
    (dynamic_cast<ff::Text*>(graphic) ? role->textRole : role->imageRole) = int(color);
}

void PaintAccent(ff::Text* text, Style::Paint color) {
    if (!text) return;
    text->accentColor = Style::Colour(color);
    Object& o = text->object();
    auto* role = o.GetComponent<PaletteRole>();
    if (!role) role = o.AddComponent<PaletteRole>();
    role->accentRole = int(color);
}

// The colour on show stays; only the role goes, and an accent role is kept. Call it after Fill,
// Label or Paint, since those write the role again.
void Unthemed(ff::Graphic* graphic) {
    if (!graphic) return;
    if (auto* role = graphic->object().GetComponent<PaletteRole>())
        (dynamic_cast<ff::Text*>(graphic) ? role->textRole : role->imageRole) = -1;
}

ff::Image* Fill(Object* o, Style::Paint color, float radius) {
    auto* image = o->AddComponent<ff::Image>();
    Paint(image, color);
    image->cornerRadius = radius;
    return image;
}

Object* Panel(Object* parent, std::string name, Style::Paint color, float radius) {
    Object* o = Node(parent, std::move(name));
    Fill(o, color, radius);
    return o;
}

Object* Card(Object* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* card = Place(Node(parent, std::move(name)), anchor, {0.5f, 0.5f}, pos, size);
    Object* shadow = Stretch(Panel(card, "cardShadow", Style::kShadow, Style::kCardRadius));
    shadow->rect.anchoredPosition = {0, -Style::kShadowDrop};
    // The strip of shadow below the card takes no taps.
    shadow->GetComponent<ff::Image>()->raycastTarget = false;
    Stretch(Panel(card, "cardFace", Style::kCard, Style::kCardRadius));
    return card;
}

ff::Text* Label(Object* parent, std::string name, std::string text, float size, Style::Paint color, ff::FontStyle style,
                ff::TextAnchor align) {
    Object* o = Node(parent, std::move(name));
    auto* label = o->AddComponent<ff::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    Paint(label, color);
    label->fontStyle = style;
    label->alignment = align;
    // Taps pass through the words to the button or panel behind them.
    label->raycastTarget = false;
    return label;
}

// Numbers start at 1, so 0 is never handed out as a group.
int NewSizeGroup() {
    static int last = 0;
    return ++last;
}

ff::Text* LocalizedLabel(Object* parent, std::string name, std::string tag, float size, Style::Paint color,
                         ff::FontStyle style, ff::TextAnchor align) {
    ff::Text* label = Label(parent, std::move(name), "", size, color, style, align);
    label->bestFit = true;
    // Long translations may shrink to 60% of the asked size: a label of 50 goes down to 30 at the
    // least.
    label->minFontSize = size * 0.6f;
    label->object().AddComponent<LocalizedText>()->txtTag = std::move(tag);
    return label;
}

namespace {
struct Colours {
    Style::Paint face, edge;
};
Colours ColoursOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Primary: return {Style::kPrimary, Style::kPrimaryEdge};
    case ButtonKind::Secondary: return {Style::kSecondary, Style::kSecondaryEdge};
    case ButtonKind::Danger: return {Style::kDanger, Style::kDangerEdge};
    }
    // Reached only by a value that is none of the enumerators.
    return {Style::kPrimary, Style::kPrimaryEdge};
}
} // namespace

ff::Button* AddButton(Object* object) {
    auto* button = object->AddComponent<ff::Button>();
    object->AddComponent<ButtonAnimation>();
    return button;
}

ff::Button* ActionButton(Object* parent, std::string name, std::string tag, ButtonKind kind, Vec2 anchor, Vec2 pos,
                         Vec2 size, bool pressAnimation) {
    const Colours c = ColoursOf(kind);
    Object* root = Place(Node(parent, std::move(name)), anchor, {0.5f, 0.5f}, pos, size);
    Fill(root, c.edge, Style::kButtonRadius);
    Object* face = Stretch(Panel(root, "face", c.face, Style::kButtonRadius));
    // Shorter by the lip and raised by half of it, the face stays flush with the root's top and
    // bares the edge colour below. With an edge of 12, the face loses 12 in height and moves up 6,
    // leaving 12 showing at the bottom.
    face->rect.sizeDelta = {0, -Style::kButtonEdge};
    face->rect.anchoredPosition = {0, Style::kButtonEdge / 2};
    // The root carries the Button, so the face must not catch the taps.
    face->GetComponent<ff::Image>()->raycastTarget = false;
    ff::Text* label = LocalizedLabel(face, "label", std::move(tag), Style::kButtonSize, Style::TextOn(c.face));
    Stretch(&label->object(), 16);
    auto* button = AddButton(root);
    button->targetGraphic = face->GetComponent<ff::Image>();
    if (pressAnimation) ff::AddPressAnimator(*root);
    return button;
}

// Finds its way by the child names "face" and "label" that ActionButton gives; a button without
// them is left unchanged. Call it once per button, as each call adds an icon and narrows the label
// again.
void MarkPlaysVideo(ff::Button* button) {
    Object* face = button ? button->object().Find("face") : nullptr;
    Object* label = face ? face->Find("label") : nullptr;
    if (!label) return;
    const float side = button->object().rect.sizeDelta.y * 0.55f;
    constexpr float kGap = 28;
    ff::Text* clapper = Label(face, "videoIcon", "🎬", side * 0.8f, Style::kPicture);
    clapper->growsWithTextSize = false; // a sign sized to its button
    clapper->raycastTarget = false;
    Place(&clapper->object(), {0, 0.5f}, {0, 0.5f}, {kGap, 0}, {side, side});
    // Narrowing by the icon and gap and shifting by half of that keeps the label's right edge in
    // place. On a button 140 high the icon is 77 wide and spans 28 to 105; the label loses 105,
    // moves 52.5, and now starts at 121 instead of 16.
    label->rect.sizeDelta.x -= side + kGap;
    label->rect.anchoredPosition.x += (side + kGap) / 2;
}

ff::Button* IconButton(Object* parent, std::string name, std::string icon, Style::Paint color, Vec2 anchor, Vec2 pos,
                       float size) {
    Object* root = Place(Node(parent, std::move(name)), anchor, {0.5f, 0.5f}, pos, {size, size});
    // A radius of half the side turns the square into a circle.
    Fill(root, color, size / 2);
    ff::Text* glyph = Label(root, "icon", std::move(icon), size * 0.5f, Style::TextOn(color), ff::FontStyle::Bold);
    glyph->growsWithTextSize = false; // a symbol sized to its round button, not words to read
    Stretch(&glyph->object());
    auto* button = AddButton(root);
    ff::AddPressAnimator(*root);
    return button;
}

HeaderParts Header(Object* screen, std::string titleTag) {
    Object* header = Place(Node(screen, "header"), {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, Style::kHeaderHeight});
    Fill(header, Style::kHeader)->raycastTarget = false;
    ff::Button* back = IconButton(header, "btnBack", "◀", Style::kSkyDeep, {0, 0.5f}, {110, 0});
    ff::Text* title = LocalizedLabel(header, "txtTitle", std::move(titleTag), Style::kTitleSize * 0.8f, Style::kOnColor);
    // 700 centred in the 1080 bar leaves 190 free at each end, the left one for the back button
    // centred at 110.
    Place(&title->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 120});
    return {header, back, title};
}

ScreenParts Screen(Object* canvas, std::string name, std::string titleTag) {
    Object* screen = Stretch(Node(canvas, std::move(name)));
    FadeInWhenShown(screen);
    // Added before the header, which has to lie over it.
    Stretch(Panel(screen, "background", Style::kSky)); // covers the screen below
    HeaderParts header = Header(screen, std::move(titleTag));
    screen->SetActive(false);
    return {screen, header};
}

ff::Image* PictureFrame(Object* parent, std::string name, Vec2 anchor, Vec2 pos, float size) {
    Object* frame = Place(Node(parent, std::move(name)), anchor, {0.5f, 0.5f}, pos, {size, size});
    // Untinted: the level's picture shows as it was drawn, in every theme
    // (no frame is shown before its picture is set).
    ff::Image* picture = Fill(frame, Style::kPicture, size * 0.12f);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    return picture;
}

void FadeInWhenShown(Object* object) {
    object->AddComponent<ff::CanvasGroup>();
    object->AddComponent<ff::FadeIn>();
}

PopupParts Popup(Object* canvas, std::string name, std::string titleTag, float height) {
    Object* popup = Stretch(Node(canvas, std::move(name)));
    FadeInWhenShown(popup);
    Stretch(Panel(popup, "dim", Style::kDim)); // a raycast target: shields what lies below
    Object* body = Card(popup, "card", {0.5f, 0.5f}, {0, 0}, {Style::kPopupWidth, height});
    ff::Text* title = LocalizedLabel(body, "txtTitle", std::move(titleTag), Style::kHeadingSize, Style::kInk);
    // The title leaves 130 free on each side; the close button reaches 124 in from the right edge
    // (20 of margin and 104 of button), so they don't meet.
    Place(&title->object(), {0.5f, 1}, {0.5f, 1}, {0, -56}, {Style::kPopupWidth - 260, 110});
    ff::Button* close = IconButton(body, "btnClose", "✕", Style::kDanger, {1, 1}, {-20, -20}, 104);
    // IconButton places by the centre, which would push the button 32 past the card's edge (half
    // of 104, less 20). Pivoting on its top right corner makes the 20 a margin inside the card.
    close->object().rect.pivot = {1, 1};
    ff::AddPopupAnimator(*popup);
    popup->SetActive(false);
    return {popup, body, close};
}

} // namespace UiKit
