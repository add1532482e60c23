#pragma once

#include "platform/runtime/LinkGuard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace ff {

// A static event: subscribers are called in subscription order. The same
// handler subscribed twice is called twice; one removal removes one
// subscription (the latest). A raise calls the subscribers present when it
// began, so handlers may subscribe and unsubscribe while it runs.
template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        _subs.push_back({Key(owner, method), [owner, method](Args... a) { (owner->*method)(a...); }});
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveKey(Key(owner, method));
    }
    void Add(void (*fn)(Args...)) { _subs.push_back({Key(nullptr, fn), fn}); }
    void Remove(void (*fn)(Args...)) { RemoveKey(Key(nullptr, fn)); }

    bool HasSubscribers() const { return !_subs.empty(); }
    std::size_t SubscriberCount() const { return _subs.size(); }
    void Clear() { _subs.clear(); }

    void Invoke(Args... args) const {
        auto snapshot = _subs;
        for (auto& s : snapshot) s.call(args...);
    }

private:
    struct HandlerKey {
        const void* owner = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const HandlerKey&) const = default;
    };
    struct Subscription {
        HandlerKey key;
        std::function<void(Args...)> call;
    };
    template <class M>
    static HandlerKey Key(const void* owner, M method) {
        static_assert(sizeof(M) <= 16, "handler type too large for an event key");
        HandlerKey k;
        k.owner = owner;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    void RemoveKey(const HandlerKey& key) {
        auto it = std::find_if(_subs.rbegin(), _subs.rend(), [&](auto& s) { return s.key == key; });
        if (it != _subs.rend()) _subs.erase(std::next(it).base());
    }
    std::vector<Subscription> _subs;
};

} // namespace ff
