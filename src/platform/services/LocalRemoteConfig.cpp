/*
 * Reads the remote values from a JSON file on a worker thread and answers typed lookups from the
 * last set taken. FetchAsync starts Read, which passes the text to FromText; the result waits in
 * the future `_reading` until Update collects it and calls Deliver, which swaps `_held` and raises
 * the completion event. A fetch therefore has no visible effect until Update runs. The worker gets
 * its own copy of the path and touches no member, so `_held` needs no lock as long as Update and
 * the getters share a thread.
 */
#include "platform/services/LocalRemoteConfig.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace ff {

namespace {

// Unsigned values are tested first because the library counts them as integers too, and reading a
// huge one as long long could wrap into range: 18446744073709551615 would become -1 and pass. A
// value such as 2147483648 is one above INT_MAX and is refused, and 3.0 is refused because it is
// stored as a float.
bool IsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= (unsigned long long)INT_MAX;
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        return n >= INT_MIN && n <= INT_MAX;
    }
    return false;
}
bool IsString(const nlohmann::json& v) {
    return v.is_string();
}
bool IsBool(const nlohmann::json& v) {
    return v.is_boolean();
}

} // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file, FetchDelivery delivery)
    : _file(std::move(file)), _delivery(delivery) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    // A fetch still reading finishes before the service goes.
    if (_reading.valid()) _reading.wait();
}

LocalRemoteConfig::ReadResult LocalRemoteConfig::Read(const std::filesystem::path& file) {
    ReadResult out;
    try {
        std::error_code ec;
        // An empty path, or an existence check that itself fails, also ends here as Missing, the
        // default kind.
        if (file.empty() || !std::filesystem::exists(file, ec)) return out;
        if (std::filesystem::is_directory(file, ec)) {
            out.kind = ReadResult::Kind::Unreadable;
            out.detail = "is a directory, not a file";
            return out;
        }
        // A handful of values; anything this large is not them, and reading
        // it would hold the worker (and the game's exit) for seconds.
        constexpr std::uintmax_t kMaxBytes = 1u << 20;
        // When the size cannot be found, `ec` is set and the read goes ahead without this limit.
        if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxBytes) {
            out.kind = ReadResult::Kind::Malformed;
            out.detail = "is " + std::to_string(size) + " bytes, far more than remote values take";
            return out;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // This catches a file that would not open. An empty file passes and becomes Malformed in
        // FromText, since empty text is not JSON.
        if (!in && !in.eof()) {
            out.kind = ReadResult::Kind::Unreadable;
            out.detail = "cannot be read";
            return out;
        }
        return FromText(text.str());
    } catch (const std::exception& e) {
        out.kind = ReadResult::Kind::Unreadable;
        out.detail = e.what();
    }
    return out;
}

LocalRemoteConfig::ReadResult LocalRemoteConfig::FromText(std::string_view text) {
    ReadResult out;
    try {
        // The false argument makes a syntax error come back as a discarded value instead of an
        // exception.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            out.kind = ReadResult::Kind::Malformed;
            out.detail = "is not valid JSON";
        } else if (!parsed.is_object()) {
            out.kind = ReadResult::Kind::Malformed;
            out.detail = "is not a JSON object of values";
        } else {
            out.kind = ReadResult::Kind::Values;
            out.values = std::move(parsed);
        }
    } catch (const std::exception& e) {
        // Parsing without exceptions still throws on what it cannot hold
        // (memory); the file then counts as unreadable, as a failed read does.
        out.kind = ReadResult::Kind::Unreadable;
        out.detail = e.what();
    }
    return out;
}

void LocalRemoteConfig::FetchAsync(const Attributes&, const Attributes&) {
    // One fetch at a time: a second ask while one reads is answered by it.
    if (_reading.valid()) return;
    // The path is captured by value and Read is static, so the worker shares nothing with this
    // object.
    _reading = std::async(std::launch::async, [file = _file] { return Read(file); });
}

void LocalRemoteConfig::Update() {
    if (!_reading.valid()) return;
    // With NextFrame the poll is skipped and get() below blocks until the worker is done.
    if (_delivery == FetchDelivery::WhenReady &&
        _reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() leaves `_reading` invalid before Deliver runs, so a completion handler can already
    // start another fetch.
    Deliver(_reading.get());
}

// Missing and Unreadable leave `_held` alone and report Failed, while Malformed and Values replace
// it and report Fetched. The replacement comes before the event so that handlers already read the
// new values.
void LocalRemoteConfig::Deliver(ReadResult result) {
    using Status = RemoteConfigFetchResponse::Status;
    const std::string name = _file.string();
    switch (result.kind) {
    case ReadResult::Kind::Missing:
        RaiseFetchCompleted({Status::Failed, "no file " + name});
        return;
    case ReadResult::Kind::Unreadable:
        std::fprintf(stderr, "fourfold: %s %s; the remote values stay as they were\n", name.c_str(),
                     result.detail.c_str());
        RaiseFetchCompleted({Status::Failed, name + " " + result.detail});
        return;
    case ReadResult::Kind::Malformed:
        std::fprintf(stderr, "fourfold: %s %s; every remote value takes its default\n", name.c_str(),
                     result.detail.c_str());
        // An empty object rather than no value: HoldsConfiguration then answers true, while every
        // key lookup misses.
        _held = nlohmann::json::object();
        RaiseFetchCompleted({Status::Fetched, {}});
        return;
    case ReadResult::Kind::Values:
        _held = std::move(result.values);
        RaiseFetchCompleted({Status::Fetched, {}});
        return;
    }
}

// The pointer leads into `_held` and is good only until the next Deliver replaces it. An absent
// key is silent, but a key holding JSON null counts as the wrong type and prints the line.
const nlohmann::json* LocalRemoteConfig::Value(std::string_view key, bool (*isWanted)(const nlohmann::json&),
                                               const char* wanted) {
    if (!_held) return nullptr;
    const auto found = _held->find(key);
    if (found == _held->end()) return nullptr;
    if (isWanted(*found)) return &*found;
    // The key is printed with an explicit length because a string_view need not end in a null
    // character.
    std::fprintf(stderr, "fourfold: %s: \"%.*s\" is not %s; it takes its default\n", _file.string().c_str(),
                 int(key.size()), key.data(), wanted);
    return nullptr;
}

int LocalRemoteConfig::GetInt(std::string_view key, int defaultValue) {
    const auto* v = Value(key, IsInt, "a whole number");
    // IsInt has already checked the range, so this conversion cannot cut the number short.
    return v ? v->get<int>() : defaultValue;
}

std::string LocalRemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Value(key, IsString, "a string");
    return v ? v->get<std::string>() : std::string(defaultValue);
}

bool LocalRemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    const auto* v = Value(key, IsBool, "true or false");
    return v ? v->get<bool>() : defaultValue;
}

} // namespace ff
