#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/RemoteConfigService.h"

namespace ff {

// When a finished fetch is delivered: as soon as a frame finds it done (a
// window), or at the first frame after the fetch began, waiting for the
// worker if need be (headless runs, which must repeat frame for frame).
enum class FetchDelivery { WhenReady, NextFrame };

// The desktop's remote configuration: a JSON object of values in a file
// (remote-config.json in the data directory, or one named at launch), read
// on a worker thread at each fetch.
//
// A missing file is a failed fetch: the service goes on holding what it held.
// A file that is not a JSON object holds no values, so every read answers its
// default; so does a key whose value has another type than the read asks
// for. Each of those prints one line on stderr naming the file (and the key).
class LocalRemoteConfig final : public RemoteConfigService {
public:
    LocalRemoteConfig(std::filesystem::path file, FetchDelivery delivery);
    ~LocalRemoteConfig() override;

    void FetchAsync(const Attributes& user, const Attributes& app) override;
    bool HoldsConfiguration() const override { return _held.has_value(); }
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    void Update() override;

    const std::filesystem::path& file() const { return _file; }

    // What one fetch made of the file.
    struct ReadResult {
        enum class Kind { Missing, Unreadable, Malformed, Values } kind = Kind::Missing;
        nlohmann::json values; // an object, for Values
        std::string detail;    // why it is unreadable or malformed
    };
    // The file's text read as the values (or why it holds none); a fetch
    // reads the file and hands its text here.
    static ReadResult FromText(std::string_view text);
    // Takes a finished fetch's result as the values held from now on and
    // tells the subscribers, as a fetch does when a frame finds it done.
    void Deliver(ReadResult result);

private:
    static ReadResult Read(const std::filesystem::path& file);
    // The held value of `key` when it has the wanted type; otherwise null,
    // after one line on stderr when the key was there with another type.
    const nlohmann::json* Value(std::string_view key, bool (*isWanted)(const nlohmann::json&),
                                const char* wanted);

    std::filesystem::path _file;
    FetchDelivery _delivery;
    std::future<ReadResult> _reading;
    std::optional<nlohmann::json> _held;
};

} // namespace ff
