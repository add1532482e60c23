#pragma once

#include "platform/services/LinkGuard.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ff {

// The subscribers of one outside service's callback, by subscription id, so
// a subscriber can leave before it goes. Main thread only. A raise calls the
// subscribers present when it began, except those removed meanwhile.
template <class... Args> class ServiceEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    int Subscribe(Handler handler) {
        const int id = _next++;
        _subscribers.push_back({id, std::move(handler)});
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(_subscribers, [&](const Subscriber& s) { return s.id == id; });
    }
    void Raise(const Args&... args) {
        const auto present = _subscribers;
        for (const auto& s : present)
            if (Has(s.id) && s.handler) s.handler(args...);
    }

private:
    struct Subscriber {
        int id;
        Handler handler;
    };
    bool Has(int id) const {
        return std::any_of(_subscribers.begin(), _subscribers.end(),
                           [&](const Subscriber& s) { return s.id == id; });
    }
    std::vector<Subscriber> _subscribers;
    int _next = 1;
};

} // namespace ff
