// Remote values: the bytes of remote-config.json taken as a finished fetch,
// then every value the game reads, and every key the file has, read as each
// type.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/services/LocalRemoteConfig.h"
#include "services/RemoteConfigValues.h"

// Delivers each parsed input to one long-lived config and then reads a list of keys from it as
// int, string and bool, so a value is also asked for as types it does not have.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ff::LocalRemoteConfig config({}, ff::FetchDelivery::NextFrame);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = ff::LocalRemoteConfig::FromText(text);
    using Kind = ff::LocalRemoteConfig::ReadResult::Kind;
    FF_FUZZ_EXPECT(result.kind != Kind::Missing);
    if (result.kind == Kind::Values) FF_FUZZ_EXPECT(result.values.is_object());
    std::vector<std::string> keys{RemoteConfigValues::_askForReviewAfterLevel, RemoteConfigValues::_AppUpdateCompulsory,
                                  RemoteConfigValues::_LatestAppVersion, RemoteConfigValues::_showBannerAd,
                                  RemoteConfigValues::_interstitialDisplayTimeGap};
    // The file's keys are copied before the result is moved into Deliver. The five fixed keys
    // count towards the limit of 64, so at most 59 come from the file.
    if (result.kind == Kind::Values)
        for (const auto& [key, value] : result.values.items())
            if (keys.size() < 64) keys.push_back(key);
    config.Deliver(std::move(result));
    // Expected after every delivery, also when the text did not yield values.
    FF_FUZZ_EXPECT(config.HoldsConfiguration());
    for (const std::string& key : keys) {
        (void)config.GetInt(key, 8);
        (void)config.GetString(key, "0.9.0");
        (void)config.GetBool(key, false);
    }
    return 0;
}
