/*
 * Checks which widget receives a tap, how buttons answer presses, and how key events are gathered.
 * The tap tests start from a PopupScene, where a popup with an overlay covers a button on the
 * screen beneath, adjust it and tap a chosen point. Results are read from two places: the clicks
 * the scene has gathered, and what the UI system keeps as its last tap. Where a test changes the
 * layout, a frame has to run before the tap point is taken. The key test works on Input alone,
 * with BeginFrame standing for a frame.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "UiPopupScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiInputDispatcher.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

using namespace ff;
using namespace ff::test;

namespace {

// One tap on a popup scene. The two functions run at different times: arrange changes the scene
// before a frame, and where picks the point after it.
struct TapCase {
    const char* what;
    std::function<void(PopupScene&)> arrange;
    std::function<Vec2(PopupScene&)> where;
    // Names of the buttons expected to be clicked, in order; empty if the tap must reach none.
    std::vector<std::string> clicks;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.what;
}

class UiTapTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(UiTapTest, ReachesTheTopmostTappableWidget) {
    PopupScene s;
    GetParam().arrange(s);
    // Lets the changes of arrange reach the layout first, since most points are computed from the
    // rects on screen.
    s.scene.Frame(kFrame);
    s.Tap(GetParam().where(s));
    EXPECT_EQ(s.clicks, GetParam().clicks) << GetParam().what;
    // The second record of the tap must agree with the first: it reads "none" if no button took
    // it, or else the name of the last one clicked.
    EXPECT_EQ(s.Tapped(), GetParam().clicks.empty() ? "none" : GetParam().clicks.back()) << GetParam().what;
}

// Follows the rect as it is on screen now, animated offset included, so it must be called after
// the frame that applies a change.
Vec2 Centre(const Object* o) {
    return ScreenRectOf(*o).Center();
}

// The cases fall into groups: plain stacking, switches that stop a button or a whole group,
// further canvases with and without a hit tester, and animated offsets. Note the difference
// between a widget that refuses a tap and one that lets it through. A dead button still covers
// what is below, so nothing is clicked, while a graphic that is no target opens the way to the
// screen's button. The descriptions are sentences with spaces, which GoogleTest does not take as
// names, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiTapTest,
    ::testing::Values(TapCase{"the popup's button is on top",
                              [](PopupScene&) {},
                              [](PopupScene& s) { return Centre(s.btnPopup); },
                              {"btnPopup"}},
                      TapCase{"the overlay blocks the screen's button",
                              [](PopupScene&) {},
                              [](PopupScene& s) { return Centre(s.btnScreen); },
                              {}},
                      TapCase{"with the popup closed the screen's button is tapped",
                              [](PopupScene& s) { s.popup->SetActive(false); },
                              [](PopupScene& s) { return Centre(s.btnScreen); },
                              {"btnScreen"}},
                      TapCase{"the label's tap goes to its button",
                              [](PopupScene&) {},
                              [](PopupScene& s) { return Centre(s.btnPopup->child(0)); },
                              {"btnPopup"}},
                      TapCase{"the dispatcher switched off: nothing is tapped",
                              [](PopupScene& s) { s.dispatcher->SetEnabled(false); },
                              [](PopupScene& s) { return Centre(s.btnPopup); },
                              {}},
                      TapCase{
                          "a group that blocks taps shields the screen under its dead buttons",
                          [](PopupScene& s) { s.popup->AddComponent<CanvasGroup>()->interactable = false; },
                          [](PopupScene& s) { return Centre(s.btnPopup); },
                          {}},
                      TapCase{"a group that lets taps through uncovers the screen",
                              [](PopupScene& s) {
                                  // Unlike interactable in the case before, this takes the popup's
                                  // graphics out of the hit test altogether, overlay included.
                                  s.popup->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                                  // Brings the screen's button to the place of the popup's, so the
                                  // point that gave btnPopup in the first case now gives
                                  // btnScreen.
                                  s.btnScreen->rect.anchoredPosition = {0, 0};
                              },
                              [](PopupScene& s) { return Centre(s.btnPopup); },
                              {"btnScreen"}},
                      TapCase{"a raised canvas with a hit tester is tapped through the overlay",
                              [](PopupScene& s) { s.Raise(true); },
                              [](PopupScene& s) { return Centre(s.btnScreen); },
                              {"btnRaised"}},
                      TapCase{"a raised canvas without a hit tester receives nothing and blocks nothing",
                              [](PopupScene& s) { s.Raise(false); },
                              [](PopupScene& s) { return Centre(s.btnScreen); },
                              {}},
                      TapCase{"a second root canvas without a hit tester lets taps reach the one below",
                              [](PopupScene& s) {
                                  Object* hud = s.scene.CreateObject("Hud");
                                  // Sorted in front of the popup's canvas, with a button right
                                  // over btnPopup. It has no UiHitTester, so being drawn on top
                                  // does not make it take the tap.
                                  hud->AddComponent<Canvas>()->sortingOrder = 5;
                                  hud->AddComponent<CanvasScaler>();
                                  s.MakeButton(s.scene, hud, "btnHud", {0, 0});
                              },
                              [](PopupScene& s) { return Centre(s.btnPopup); },
                              {"btnPopup"}},
                      TapCase{"a disabled Button component ignores the tap",
                              [](PopupScene& s) { s.btnPopup->GetComponent<Button>()->SetEnabled(false); },
                              [](PopupScene& s) { return Centre(s.btnPopup); },
                              {}},
                      TapCase{"a button that is not interactable ignores the tap",
                              [](PopupScene& s) { s.btnPopup->GetComponent<Button>()->interactable = false; },
                              [](PopupScene& s) { return Centre(s.btnPopup); },
                              {}},
                      TapCase{"a graphic that is no raycast target lets the tap through",
                              [](PopupScene& s) {
                                  // The overlay is what the hit test finds above the screen's
                                  // button; the popup's own image is switched off along with it.
                                  s.overlay->GetComponent<Image>()->raycastTarget = false;
                                  s.popup->GetComponent<Image>()->raycastTarget = false;
                              },
                              [](PopupScene& s) { return Centre(s.btnScreen); },
                              {"btnScreen"}},
                      TapCase{"an animated offset moves where the button is hit",
                              [](PopupScene& s) {
                                  // The tap point is computed after the offset is applied, so this
                                  // case shows that drawing and hit testing agree on the moved
                                  // place.
                                  s.btnPopup->rect.animOffset = {0, 300};
                              },
                              [](PopupScene& s) { return Centre(s.btnPopup); },
                              {"btnPopup"}},
                      TapCase{"an animated offset moves the button away from its laid-out place",
                              [](PopupScene& s) {
                                  s.btnPopup->rect.animOffset = {0, 300};
                              },
                              [](PopupScene&) {
                                  // A fixed point, the centre of a 1080×1920 screen, because
                                  // Centre would follow the button. The button is laid out here
                                  // but shown 300 away, so the tap must miss it.
                                  return Vec2{540, 960};
                              },
                              {}}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(UiTap, NeedsDownAndUpOnTheSameButton) {
    PopupScene s;
    // Takes the overlay away, so that both buttons on the screen can be pressed.
    s.popup->SetActive(false);
    Object* other = s.MakeButton(s.scene, s.screen, "btnOther", {0, 300});
    // The new button has no place on screen until a frame has laid it out, and its centre is
    // needed below.
    s.scene.Frame(kFrame);
    Input::QueuePointer({PointerPhase::Down, Centre(s.btnScreen), 0});
    s.scene.Frame(kFrame);
    EXPECT_TRUE(s.btnScreen->GetComponent<Button>()->pressed());
    // The press slides onto the other button and ends there. Neither is clicked: the first did not
    // get the release, the second did not get the press. The first must also drop its pressed
    // state, or it would stay drawn as held down.
    Input::QueuePointer({PointerPhase::Move, Centre(other), 0});
    Input::QueuePointer({PointerPhase::Up, Centre(other), 0});
    s.scene.Frame(kFrame);
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_FALSE(s.btnScreen->GetComponent<Button>()->pressed());
    EXPECT_EQ(s.ui.lastTapTarget(), nullptr);

    // Down and up frames apart on the same button is a tap.
    Input::QueuePointer({PointerPhase::Down, Centre(other), 0});
    // Two frames pass with the pointer held, so the press has to be remembered from one frame to
    // the next.
    s.scene.Frame(kFrame);
    s.scene.Frame(kFrame);
    Input::QueuePointer({PointerPhase::Up, Centre(other), 0});
    s.scene.Frame(kFrame);
    EXPECT_EQ(s.clicks, std::vector<std::string>{"btnOther"});
    EXPECT_EQ(s.ui.lastTapTarget(), other);
}

// Walks one button through normal, pressed, normal and disabled. The tint is written to the
// graphic during a frame, so each change is followed by one before the check.
TEST(UiTap, PressedAndDisabledTintsReachTheTargetGraphic) {
    PopupScene s;
    auto* button = s.btnPopup->GetComponent<Button>();
    const Graphic* face = s.btnPopup->GetComponent<Image>();
    s.scene.Frame(kFrame);
    EXPECT_EQ(face->stateTint, button->normalColor);
    Input::QueuePointer({PointerPhase::Down, Centre(s.btnPopup), 0});
    s.scene.Frame(kFrame);
    EXPECT_EQ(face->stateTint, button->pressedColor);
    Input::QueuePointer({PointerPhase::Up, Centre(s.btnPopup), 0});
    s.scene.Frame(kFrame);
    EXPECT_EQ(face->stateTint, button->normalColor);
    // Set on the popup, not on the button: its own interactable flag is untouched, and the
    // disabled colour comes from the group above it.
    s.popup->AddComponent<CanvasGroup>()->interactable = false;
    s.scene.Frame(kFrame);
    EXPECT_EQ(face->stateTint, button->disabledColor);
}

TEST(UiTap, AListenerThatDestroysItsButtonLeavesThePath) {
    PopupScene s;
    // The listener destroys the parent of the very button whose click is being handled, so the
    // dispatcher must not rely on that button once the listeners have run.
    s.btnPopup->GetComponent<Button>()->onClick.AddListener([&] { s.scene.Destroy(s.popup); });
    s.Tap(*s.btnPopup);
    // The target is reported as null once its object is gone, while the path is kept as text and
    // still names what was tapped.
    EXPECT_EQ(s.ui.lastTapTarget(), nullptr);
    EXPECT_EQ(s.ui.lastTapPath(), "Canvas/Popup/btnPopup");
    EXPECT_EQ(s.scene.Find("Canvas/Popup"), nullptr);
    s.Tap(*s.btnScreen);
    EXPECT_EQ(s.Tapped(), "btnScreen") << "the popup is gone, the screen is uncovered";
}

TEST(UiTap, ADispatcherOnItsWayOutTakesNoTaps) {
    for (bool spare : {false, true}) {
        PopupScene s;
        // The spare exists from the start, so the first tap runs with two live dispatchers and
        // must still give a single click.
        if (spare) s.scene.CreateObject("SpareEventSystem")->AddComponent<UiInputDispatcher>();
        s.Tap(*s.btnPopup);
        s.scene.Destroy(&s.dispatcher->object()); // gone at the end of the next frame
        s.Tap(*s.btnPopup);
        // The first tap counts in both rounds, the second just with a spare. That makes two
        // entries of the same name or one.
        const std::vector<std::string> expected(spare ? 2 : 1, "btnPopup");
        EXPECT_EQ(s.clicks, expected) << (spare ? "the spare dispatcher takes over at once" : "no dispatcher is left to take the tap");
    }
}

TEST(UiHitTest, FindsTheGraphicAndRespectsActiveState) {
    PopupScene s;
    // The hit test gives the topmost graphic, not the button that would handle the tap. That is
    // why the label is expected here and the bare overlay is a valid answer below.
    EXPECT_EQ(s.ui.HitTest(Centre(s.btnPopup)), s.btnPopup->child(0))
        << "the label lies on top of its button";
    EXPECT_EQ(s.ui.HitTest(Centre(s.btnScreen)), s.overlay);
    // No frame runs between this and the next hit test, so the active state has to count at once.
    s.popup->SetActive(false);
    EXPECT_EQ(s.ui.HitTest(Centre(s.btnScreen)), s.btnScreen->child(0));
    s.canvas->SetActive(false);
    EXPECT_EQ(s.ui.HitTest(Centre(s.btnScreen)), nullptr);
}

// Keys as the focus reads them: every press in order, a held key's repeats
// included, each knowing whether Shift was down at that moment.
TEST(KeyInput, PressesKeepTheirOrderRepeatsAndShift) {
    Input::Reset();
    // Shift, Tab and Down make three presses, as releases are not listed. Each keeps the Shift
    // state of its own moment: true for Tab, false for Down, although Shift is already up when the
    // frame is read.
    Input::QueueKey(Key::Shift, true);
    Input::QueueKey(Key::Tab, true);
    Input::QueueKey(Key::Tab, false);
    Input::QueueKey(Key::Shift, false); // all within one frame: still Shift+Tab
    Input::QueueKey(Key::Down, true);
    Input::BeginFrame();
    ASSERT_EQ(Input::keyPresses().size(), 3u);
    EXPECT_EQ(Input::keyPresses()[1].key, Key::Tab);
    EXPECT_TRUE(Input::keyPresses()[1].shift);
    EXPECT_FALSE(Input::keyPresses()[2].shift);
    EXPECT_FALSE(Input::GetKey(Key::Shift));
    EXPECT_TRUE(Input::GetKey(Key::Down));

    // Repeats go through a call of their own, so a held key adds presses to the list without
    // counting as newly pressed.
    Input::QueueKeyRepeat(Key::Down);
    Input::QueueKeyRepeat(Key::Down);
    Input::BeginFrame();
    EXPECT_EQ(Input::keyPresses().size(), 2u) << "each repeat of the held arrow is a press";
    EXPECT_FALSE(Input::GetKeyDown(Key::Down)) << "but the key went down only once";
    // A release ends the repeats and is no press itself, so the list of this frame is empty; the
    // presses of the last frame must not linger in it.
    Input::QueueKey(Key::Down, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::keyPresses().empty());
    Input::Reset();
}

} // namespace
