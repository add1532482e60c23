/*
 * Builds the JSON description of one object from whichever UI components it carries. `Describe`
 * starts with every key null and overwrites those that apply, so the set of keys is the same for
 * any object. The helpers turn colours, sprite paths and floats into stable text and numbers.
 */
#include "app/WidgetDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

// Channels are clamped to 0..1 before scaling, which keeps each at two digits: 0.5 gives 127.5,
// rounded to 128, "80". The buffer fits "#", eight digits and the terminator.
std::string ColorHex(const Color& c) {
    const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// Sprites under the asset root are named as the game loads them.
std::string SpriteName(const Sprite& sprite) {
    const std::filesystem::path& file = sprite.path();
    // Compares the path text only, without touching the disk. With root "assets",
    // "assets/ui/star.png" becomes "ui/star"; a result that is empty or starts with ".." keeps the
    // full path.
    const auto relative = file.lexically_relative(ResourceLoader::Instance().Root());
    if (!relative.empty() && *relative.begin() != "..")
        return std::filesystem::path(relative).replace_extension().generic_string();
    return file.generic_string();
}

// Four decimals: enough to tell states apart, few enough to read the same on
// every machine.
double Rounded(float v) {
    return std::round(double(v) * 10000.0) / 10000.0;
}

} // namespace

nlohmann::json WidgetDump::Describe(const Object& o) {
    nlohmann::json j = {{"text", nullptr},   {"interactable", nullptr}, {"alpha", nullptr},
                        {"sprite", nullptr}, {"color", nullptr},        {"fill", nullptr}};
    const auto* graphic = o.GetComponent<Graphic>();
    if (const auto* text = o.GetComponent<Text>()) j["text"] = text->text;
    if (const auto* button = o.GetComponent<Button>())
        j["interactable"] = button->IsInteractable();
    else if (const auto* slider = o.GetComponent<Slider>())
        j["interactable"] = slider->IsInteractable();
    // Group alpha times the graphic's own: 0.5 and 0.5 give 0.25. "color" below keeps the
    // graphic's own alpha alone.
    if (graphic || o.GetComponent<CanvasGroup>())
        j["alpha"] = Rounded(CanvasGroup::EffectiveAlpha(o) * (graphic ? graphic->color.a : 1.0f));
    if (graphic) j["color"] = ColorHex(graphic->color);
    if (const auto* image = o.GetComponent<Image>()) {
        if (image->sprite && !image->sprite->path().empty()) j["sprite"] = SpriteName(*image->sprite);
        if (image->type == ImageType::Filled) j["fill"] = Rounded(image->fillAmount);
    }
    return j;
}

} // namespace ff
