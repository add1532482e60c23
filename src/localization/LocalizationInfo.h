#pragma once

#include "core/LinkGuard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "localization/Langauge.h"
#include "platform/base/ErrorOr.h"

// The languages offered to the player, in the order the language screen
// lists them. Authored as a JSON asset:
//   {"LanguageList": [{"LanguageName": "Français", "LangaugeCode": "FR",
//                      "imgFlag": "Pictures/flag-fr", "isAvailable": true}, ...]}
class LocalizationInfo {
public:
    std::vector<Langauge> LanguageList;

    // Reads the asset at a resource path ("Localization/LanguageList") and
    // loads each flag picture. The error names the file and what is wrong
    // with it.
    static ff::ErrorOr<LocalizationInfo> Load(std::string_view path);
    static ff::ErrorOr<LocalizationInfo> FromJson(const nlohmann::json& json, std::string_view path);
};
