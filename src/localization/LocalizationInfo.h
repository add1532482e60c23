#pragma once

#include "core/LinkGuard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "localization/Langauge.h"

// The languages offered to the player, in the order the language screen
// lists them. Authored as a JSON asset:
//   {"LanguageList": [{"LanguageName": "Français", "LangaugeCode": "FR",
//                      "imgFlag": "Pictures/flag-fr", "isAvailable": true}, ...]}
class LocalizationInfo {
public:
    std::vector<Langauge> LanguageList;

    // Reads the asset at a resource path ("Localization/LanguageList") and
    // loads each flag picture. On failure `error` names the file and what is
    // wrong with it.
    static std::optional<LocalizationInfo> Load(std::string_view path, std::string* error = nullptr);
    static std::optional<LocalizationInfo> FromJson(const nlohmann::json& json, std::string_view path,
                                                    std::string* error = nullptr);
};
