#include "platform/ui/TextScale.h"

#include <array>

namespace ff {

namespace {

struct SizeInfo {
    TextSize size;
    std::string_view name;
    float factor;
};
// Large and largest match the steps phones offer for their own text; the
// largest still lets a German button label fit its button on one or two lines.
constexpr std::array kSizes{SizeInfo{TextSize::Normal, "normal", 1.0f}, SizeInfo{TextSize::Large, "large", 1.2f},
                            SizeInfo{TextSize::Largest, "largest", 1.4f}};

TextSize g_current = TextSize::Normal;
std::optional<TextSize> g_forLaunch;

const SizeInfo& Info(TextSize size) {
    for (const SizeInfo& info : kSizes)
        if (info.size == size) return info;
    return kSizes[0];
}

} // namespace

TextSize TextScale::Current() { return g_current; }
void TextScale::Set(TextSize size) { g_current = size; }
float TextScale::Factor() { return FactorOf(g_current); }
float TextScale::FactorOf(TextSize size) { return Info(size).factor; }

std::optional<TextSize> TextScale::ForLaunch() { return g_forLaunch; }
void TextScale::SetForLaunch(std::optional<TextSize> size) { g_forLaunch = size; }

std::string_view TextScale::Name(TextSize size) { return Info(size).name; }

std::optional<TextSize> TextScale::Parse(std::string_view name) {
    for (const SizeInfo& info : kSizes)
        if (info.name == name) return info.size;
    return std::nullopt;
}

TextSize TextScale::Next(TextSize size) {
    for (std::size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i].size == size) return kSizes[(i + 1) % kSizes.size()].size;
    return TextSize::Normal;
}

} // namespace ff
