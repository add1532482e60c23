#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ff {

// Sets (or, with nullopt, unsets) environment variables for one scope and
// puts the old values back after. Calls tzset() both ways so a TZ change is
// seen by the C library at once.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Apply(name, value);
        }
        tzset();
    }
    ScopedEnv(const char* name, std::optional<std::string> value) : ScopedEnv({{name, std::move(value)}}) {}
    ~ScopedEnv() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it)
            Apply(it->first.c_str(), it->second);
        tzset();
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace ff
