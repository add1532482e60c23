#include "platform/services/StoreReviewService.h"

namespace ff {

namespace {

// No store to ask: every request and launch fails at once.
class NoStoreReview final : public StoreReviewService {
public:
    static constexpr int kNoService = -1;
    void RequestReviewFlow(RequestDone done) override {
        if (done) done({kNoService, nullptr});
    }
    void LaunchReviewFlow(const ReviewInfo&, LaunchDone done) override {
        if (done) done(kNoService);
    }
};

StoreReviewService* g_current = nullptr;

} // namespace

StoreReviewService& StoreReviewService::Current() {
    static NoStoreReview standIn;
    return g_current ? *g_current : standIn;
}

void StoreReviewService::SetCurrent(StoreReviewService* service) {
    g_current = service;
}

} // namespace ff
