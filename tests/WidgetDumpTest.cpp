// What the automation dump reports of a widget, on the small popup scene the
// UI tests use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiPopupScene.h"
#include "app/WidgetDump.h"

using namespace ff;
using namespace ff::test;

namespace {

// A null in the dump means the widget has no such property, which differs from false or zero. The
// three widgets described here cover a button, its text child and an object with nothing to draw.
TEST(UiDescribe, ReportsWhatTheAutomationDumpShows) {
    PopupScene s;
    auto* group = s.popup->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->interactable = false;
    s.btnPopup->rect.animAlpha = 0.5f;
    auto* image = s.btnPopup->GetComponent<Image>();
    image->color = Color::Rgb(0xFF8000, 0.8f);
    image->type = ImageType::Filled;
    image->fillAmount = 0.25f;

    const auto button = WidgetDump::Describe(*s.btnPopup);
    EXPECT_TRUE(button["text"].is_null());
    EXPECT_EQ(button["interactable"], false);
    // Group 0.5, animation 0.5 and image 0.8 multiply to 0.2. The comparison is in double, so a
    // bare float 0.2f would miss it.
    EXPECT_DOUBLE_EQ(button["alpha"].get<double>(), 0.2);
    // CC is the image's own alpha, 0.8 of 255 = 204, without the group's or the animation's share.
    EXPECT_EQ(button["color"], "#FF8000CC");
    EXPECT_DOUBLE_EQ(button["fill"].get<double>(), 0.25);
    EXPECT_TRUE(button["sprite"].is_null());

    const auto label = WidgetDump::Describe(*s.btnPopup->child(0));
    EXPECT_EQ(label["text"], "btnPopup");
    EXPECT_TRUE(label["interactable"].is_null());
    EXPECT_TRUE(label["fill"].is_null());

    const auto bare = WidgetDump::Describe(*s.scene.Find("EventSystem"));
    // The object is const, and reading an absent key of a const json is undefined, so the dump has
    // to write each of these keys even when its value is null.
    for (const char* key : {"text", "interactable", "alpha", "sprite", "color", "fill"})
        EXPECT_TRUE(bare[key].is_null()) << key;
}

} // namespace
