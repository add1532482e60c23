#pragma once

#include "platform/services/LinkGuard.h"

#include <functional>
#include <memory>
#include <string>

namespace ff {

// What a granted review request hands to the launch.
struct ReviewInfo {
    std::string token;
};

struct ReviewRequestResult {
    int errorCode = 0;                      // 0 for success
    std::shared_ptr<const ReviewInfo> info; // set on success
};

// The store's in-app review: a request that may be granted, then a launch of
// the rating dialog with what the request gave. Both complete on the main
// thread, at once or in a later frame, each with an error code (0 for
// success). Whether the dialog
// really shows is the store's decision; success says only that the flow ran.
class StoreReviewService {
public:
    using RequestDone = std::function<void(const ReviewRequestResult&)>;
    using LaunchDone = std::function<void(int errorCode)>;

    virtual ~StoreReviewService() = default;

    // The current service; a stand-in that refuses every request until one
    // is set, so this is never null.
    static StoreReviewService& Current();
    // Does not take ownership; pass nullptr before destroying the service.
    static void SetCurrent(StoreReviewService* service);

    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

} // namespace ff
