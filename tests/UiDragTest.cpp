/*
 * Checks widgets driven by the pointer on small scenes built in code: dragging and clipping in a
 * scrolled list, the values of a slider, and the references inside copied widgets. The first two
 * kinds queue pointer events in the global Input and then run a scene frame, which delivers them.
 * A frame also runs before any rect is read, so that the points to press come from a finished
 * layout. Input outlives each scene, so it is reset before and after use. The copy test runs no
 * frame, as it just compares pointers.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiInputDispatcher.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace ff;

namespace {

constexpr double kFrame = 1.0 / 60;

// Taps need both halves made here: the hit tester on the canvas finds what lies under the pointer,
// and the dispatcher, on an object of its own, turns pointer events into clicks and drags.
Object* MakeCanvas(Scene& s) {
    Object* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<UiHitTester>();
    s.CreateObject("EventSystem")->AddComponent<UiInputDispatcher>();
    return canvas;
}

// A 400×400 view at the screen centre onto a column of ten 100-tall buttons.
struct ListScene {
    // Must stay ahead of ui, which is built from it and, as members are destroyed in reverse
    // order, also goes first.
    Scene scene;
    UiSystem ui{scene};
    Object *view = nullptr, *content = nullptr;
    std::vector<std::string> clicks;

    ListScene() {
        Input::Reset();
        scene.Load([this](Scene& s) {
            Object* canvas = MakeCanvas(s);
            // Created before the view, so it lies under it and fills the canvas. A tap that no
            // list item takes outside the view ends up here, which lets the tests tell a clipped
            // item from a lost tap.
            Object* below = s.CreateObject("below", canvas);
            below->rect.Stretch();
            below->AddComponent<Image>();
            below->AddComponent<Button>()->onClick.AddListener([this] { clicks.push_back("below"); });
            view = s.CreateObject("view", canvas);
            view->rect.sizeDelta = {400, 400};
            view->AddComponent<Image>();
            content = s.CreateObject("content", view);
            // Tied to the view's top edge with the pivot at the top: an anchored y of 0 shows the
            // start of the list, and a positive y moves the column up by that much.
            content->rect.anchorMin = {0, 1};
            content->rect.anchorMax = {1, 1};
            content->rect.pivot = {0.5f, 1};
            content->rect.sizeDelta = {0, 0};
            auto* column = content->AddComponent<VerticalLayoutGroup>();
            column->childControlWidth = column->childControlHeight = true;
            // Takes the height from the items, so the 0 in sizeDelta becomes 10 * 100 = 1000,
            // which is what the scroll range is worked out from.
            content->AddComponent<ContentSizeFitter>();
            auto* scroll = view->AddComponent<ScrollRect>();
            scroll->content = content;
            for (int i = 0; i < 10; ++i) {
                const std::string name = "item-" + std::to_string(i);
                Object* item = s.CreateObject(name, content);
                item->rect.sizeDelta = {0, 100};
                item->AddComponent<Image>();
                item->AddComponent<Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
            }
        });
        // Lays the scene out once, so that tests can ask for item rects straight after
        // construction.
        scene.Frame(kFrame);
    }
    ~ListScene() { Input::Reset(); }

    // Relies on the items being the content's children in the order they were created.
    Object* Item(int i) const { return content->child(std::size_t(i)); }
    // Down and up arrive in the same frame, and that must still count as a full tap.
    void Tap(Vec2 p) {
        Input::QueuePointer({PointerPhase::Down, p, 0});
        Input::QueuePointer({PointerPhase::Up, p, 0});
        scene.Frame(kFrame);
    }
    // Down, a few moves over `frames` frames, up.
    void Drag(Vec2 from, Vec2 by, int steps = 4) {
        Input::QueuePointer({PointerPhase::Down, from, 0});
        scene.Frame(kFrame);
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointer({PointerPhase::Move, from + by * (float(i) / float(steps)), 0});
            scene.Frame(kFrame);
        }
        Input::QueuePointer({PointerPhase::Up, from + by, 0});
        scene.Frame(kFrame);
    }
};

// One drag on the list and where it leaves the content; a negative upPixels drags down the screen.
struct DragCase {
    const char* name;
    float upPixels;  // pointer movement up the screen
    float expectedY; // content's anchored position afterwards
};
// GoogleTest finds this overload by the argument's type and uses it to show the parameter in its
// messages.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << "drag up " << c.upPixels;
}

class UiScrollDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(UiScrollDragTest, MovesTheContentWithinTheView) {
    ListScene s;
    // Screen y grows downwards, so a drag up is a negative step. It starts on a button, so the
    // same run shows that the press turns into a scroll and not a click. The expected values take
    // one canvas unit as one screen pixel.
    s.Drag(ScreenRectOf(*s.Item(1)).Center(), {0, -GetParam().upPixels});
    EXPECT_FLOAT_EQ(s.content->rect.anchoredPosition.y, GetParam().expectedY);
    EXPECT_TRUE(s.clicks.empty()) << "a drag is not a tap";
}

// Content 1000 tall in a 400 view: it can rise by 600 at most.
INSTANTIATE_TEST_SUITE_P(Ui, UiScrollDragTest,
                         ::testing::Values(DragCase{"PartWay", 250, 250},
                                           DragCase{"StopsAtTheEnd", 2000, 600},
                                           DragCase{"StopsAtTheStart", -300, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiScroll, TapsReachOnlyWhatTheViewShows) {
    ListScene s;
    // Item 5 covers 500 to 600 of the column while the view shows 0 to 400, so its centre is 150
    // below the view's lower edge.
    const Vec2 hidden = ScreenRectOf(*s.Item(5)).Center(); // laid out below the view
    s.Tap(hidden);
    EXPECT_EQ(s.clicks, std::vector<std::string>{"below"}) << "clipped items take no taps";
    s.clicks.clear();
    // With the content up by 250, the centre of item 5 moves from 550 to 300 below the view's top,
    // inside the view. The centre of item 1 moves from 150 to -100, above it. The rects are
    // therefore asked for again after the drag.
    s.Drag(ScreenRectOf(*s.Item(1)).Center(), {0, -250});
    s.Tap(ScreenRectOf(*s.Item(5)).Center());
    EXPECT_EQ(s.clicks, std::vector<std::string>{"item-5"}) << "scrolled into view";
    s.clicks.clear();
    s.Tap(ScreenRectOf(*s.Item(1)).Center());
    EXPECT_EQ(s.clicks, std::vector<std::string>{"below"}) << "scrolled out of view, above it";
}

TEST(UiScroll, ASmallWobbleIsStillATap) {
    ListScene s;
    // Three pixels each way stay under the distance at which a press becomes a drag, so the click
    // survives and the list does not move at all.
    s.Drag(ScreenRectOf(*s.Item(2)).Center(), {3, -3});
    EXPECT_EQ(s.clicks, std::vector<std::string>{"item-2"});
    EXPECT_FLOAT_EQ(s.content->rect.anchoredPosition.y, 0);
}

// An 800-wide slider at the screen centre; its handle travels the whole width.
struct SliderCase {
    // Doubles as the test's name suffix, so it must be unique in the suite and free of spaces.
    const char* name;
    float minValue, maxValue;
    bool whole;
    // May lie below 0 or above 1, which puts the pointer past an end of the slider.
    float at; // fraction of the width where the pointer goes down
    float expected;
};
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << "[" << c.minValue << ", " << c.maxValue << "]" << (c.whole ? " whole" : "") << " at " << c.at;
}

class UiSliderTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(UiSliderTest, TakesTheValueUnderThePointer) {
    Scene scene;
    UiSystem ui(scene);
    Input::Reset();
    Slider* slider = nullptr;
    Object *area = nullptr, *fill = nullptr;
    std::vector<float> heard;
    scene.Load([&](Scene& s) {
        // The fill and handle areas stretch over this 800-wide root, so a fraction of the area's
        // width is also a fraction of the slider's range.
        Object* root = s.CreateObject("slider", MakeCanvas(s));
        root->rect.sizeDelta = {800, 60};
        root->AddComponent<Image>();
        Object* fillArea = s.CreateObject("fillArea", root);
        fillArea->rect.Stretch();
        fill = s.CreateObject("fill", fillArea);
        fill->rect.Stretch();
        area = s.CreateObject("handleArea", root);
        area->rect.Stretch();
        Object* handle = s.CreateObject("handle", area);
        handle->rect.sizeDelta = {40, 40};
        handle->AddComponent<Image>();
        slider = root->AddComponent<Slider>();
        slider->minValue = GetParam().minValue;
        slider->maxValue = GetParam().maxValue;
        slider->wholeNumbers = GetParam().whole;
        slider->fillRect = fill;
        slider->handleRect = handle;
        // Starts at the minimum without raising an event, so that whatever heard collects comes
        // from the pointer.
        slider->SetValueWithoutNotify(GetParam().minValue);
        slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    });
    scene.Frame(kFrame);
    const Rect r = ScreenRectOf(*area);
    const Vec2 press{r.x + r.w * GetParam().at, r.Center().y};
    // Goes down at the centre, which is on the slider in every case, and then moves to the tested
    // point. That way the cases outside the ends still reach the slider: at 1.5 the pointer is 1.5
    // * 800 = 1200 from the left edge, 400 past the right one.
    Input::QueuePointer({PointerPhase::Down, {r.Center().x, r.Center().y}, 0});
    Input::QueuePointer({PointerPhase::Move, press, 0});
    Input::QueuePointer({PointerPhase::Up, press, 0});
    scene.Frame(kFrame);
    EXPECT_FLOAT_EQ(slider->value(), GetParam().expected);
    // An assertion, as back() on an empty vector is undefined. The press at the centre may add a
    // value of its own, so just the last one is compared.
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), GetParam().expected);
    // The fill grows by its right anchor, which follows the position in the range and not the raw
    // value: 12.5 between 10 and 20 gives 0.25.
    EXPECT_FLOAT_EQ(fill->rect.anchorMax.x, slider->normalizedValue());
    Input::Reset();
}

// The value is min + at * (max - min), held within the range and then rounded if whole. So 10 +
// 0.25 * 10 = 12.5, while 0.6 * 4 = 2.4 gives 2 and 0.65 * 4 = 2.6 gives 3. The fractions 1.5 and
// -0.5 end at 4 and 0.
INSTANTIATE_TEST_SUITE_P(Ui, UiSliderTest,
                         ::testing::Values(SliderCase{"UnitRange", 0, 1, false, 0.75f, 0.75f},
                                           SliderCase{"OffsetRange", 10, 20, false, 0.25f, 12.5f},
                                           SliderCase{"WholeRoundsDown", 0, 4, true, 0.6f, 2},
                                           SliderCase{"WholeRoundsUp", 0, 4, true, 0.65f, 3},
                                           SliderCase{"PastTheEnd", 0, 4, true, 1.5f, 4},
                                           SliderCase{"BeforeTheStart", 0, 4, true, -0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies of a template must drive their own parts, not the template's.
TEST(UiCopy, TemplateWidgetsPointAtTheirOwnParts) {
    Scene scene;
    Object* copy = nullptr;
    scene.Load([&](Scene& s) {
        Object* canvas = MakeCanvas(s);
        Object* tmpl = s.CreateObject("template", canvas);
        Object* face = s.CreateObject("face", tmpl);
        face->AddComponent<Image>();
        tmpl->AddComponent<Button>()->targetGraphic = face->GetComponent<Image>();
        Object* fill = s.CreateObject("fill", tmpl);
        Object* handle = s.CreateObject("handle", tmpl);
        auto* slider = tmpl->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        Object* view = s.CreateObject("view", tmpl);
        Object* content = s.CreateObject("content", view);
        auto* scroll = tmpl->AddComponent<ScrollRect>();
        scroll->viewport = view;
        scroll->content = content;
        // Copied once every reference is set. The template stays in the scene, so a reference
        // still aimed at its parts would be a valid pointer, and just the comparison with the
        // copy's own children can show the mistake.
        copy = s.Instantiate(*tmpl, canvas);
    });
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.get(), copy->Find("face")->GetComponent<Image>());
    EXPECT_EQ(copy->GetComponent<Slider>()->fillRect.get(), copy->Find("fill"));
    EXPECT_EQ(copy->GetComponent<Slider>()->handleRect.get(), copy->Find("handle"));
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->viewport.get(), copy->Find("view"));
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->content.get(), copy->Find("view/content"));
}

} // namespace
