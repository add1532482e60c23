#include "platform/services/RemoteConfigService.h"

namespace ff {

namespace {

// Holds nothing: every fetch fails at the next frame and every read answers
// its default.
class NoRemoteConfig final : public RemoteConfigService {
public:
    void FetchAsync(const Attributes&, const Attributes&) override { _fetching = true; }
    void Update() override {
        if (!_fetching) return;
        // Cleared before raising, so a handler that fetches again gets its answer at the following
        // Update.
        _fetching = false;
        RaiseFetchCompleted({RemoteConfigFetchResponse::Status::Failed, "no remote configuration service"});
    }
    bool HoldsConfiguration() const override { return false; }
    int GetInt(std::string_view, int defaultValue) override { return defaultValue; }
    std::string GetString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    bool GetBool(std::string_view, bool defaultValue) override { return defaultValue; }

private:
    bool _fetching = false;
};

RemoteConfigService* g_current = nullptr;

} // namespace

RemoteConfigService& RemoteConfigService::Current() {
    static NoRemoteConfig standIn;
    return g_current ? *g_current : standIn;
}

void RemoteConfigService::SetCurrent(RemoteConfigService* service) {
    g_current = service;
}

} // namespace ff
