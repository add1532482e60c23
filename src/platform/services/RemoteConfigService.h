#pragma once

#include "platform/services/LinkGuard.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/ServiceEvent.h"

namespace ff {

// How a fetch ended. The game does not look further: whatever configuration
// the service holds afterwards is what its reads answer.
struct RemoteConfigFetchResponse {
    enum class Status { Fetched, Failed };
    Status status = Status::Failed;
    // Why a fetch failed (empty when it did not).
    std::string reason;
};

// Values set for the game from outside. A fetch is asynchronous; its
// completion reaches the subscribers on the main thread. Reads answer the
// fetched value, or the caller's default when the service holds no value of
// that key (or one of another type).
class RemoteConfigService {
public:
    using Attributes = std::map<std::string, std::string>;
    using FetchCompleted = std::function<void(const RemoteConfigFetchResponse&)>;

    virtual ~RemoteConfigService() = default;

    // The running host's service; a stand-in that holds nothing until a host
    // sets one, so this is never null.
    static RemoteConfigService& Current();
    // Does not take ownership; pass nullptr before destroying the service.
    static void SetCurrent(RemoteConfigService* service);

    // Returns a subscription id for UnsubscribeFetchCompleted.
    int SubscribeFetchCompleted(FetchCompleted handler) {
        return _fetchCompleted.Subscribe(std::move(handler));
    }
    void UnsubscribeFetchCompleted(int subscription) { _fetchCompleted.Unsubscribe(subscription); }

    virtual void FetchAsync(const Attributes& user, const Attributes& app) = 0;
    // Whether any fetch has brought a configuration yet (a failed first
    // fetch leaves none).
    virtual bool HoldsConfiguration() const = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;

    // Delivers what finished since the last frame; called by the host at the
    // start of each frame, on the main thread.
    virtual void Update() {}

protected:
    // Main thread only.
    void RaiseFetchCompleted(const RemoteConfigFetchResponse& response) { _fetchCompleted.Raise(response); }

private:
    ServiceEvent<RemoteConfigFetchResponse> _fetchCompleted;
};

} // namespace ff
