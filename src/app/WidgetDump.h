#pragma once

#include "app/LinkGuard.h"

#include <nlohmann/json.hpp>

namespace ff {

class Object;

// What the automation `dump` command shows of a widget: {"text",
// "interactable", "alpha", "sprite", "color", "fill"}, null where they do
// not apply. It lives beside the driver so the UI layer stays free of JSON.
class WidgetDump {
public:
    static nlohmann::json Describe(const Object& object);
};

} // namespace ff
