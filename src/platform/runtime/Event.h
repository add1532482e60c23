#pragma once

#include "platform/runtime/LinkGuard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/runtime/Ref.h"

namespace ff {

// A static event: subscribers are called in subscription order. The same
// handler subscribed twice is called twice; one removal removes one
// subscription (the latest). A raise calls the subscribers present when it
// began, so handlers may subscribe and unsubscribe while it runs.
//
// A subscription ends with its subscriber. A member handler's owner is a
// component or an object, held weakly: once it is freed, by whatever path and
// even halfway through a raise, the subscription is skipped and then dropped,
// so a missed OnDisable can never lead to a call on freed memory.
template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Trackable, T>,
                      "an event subscriber must be a component or an object, so its subscription ends with it");
        if (!owner) return;
        DropEnded();
        Ref<T> ref(owner);
        _subs.push_back({Key(ref.anchor().get(), method), ref.anchor(), [ref, method](Args... a) {
                             if (T* live = ref.get()) (live->*method)(a...);
                         }});
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Trackable, T>,
                      "an event subscriber must be a component or an object, so its subscription ends with it");
        if (owner) RemoveKey(Key(static_cast<const Trackable*>(owner)->anchor().get(), method));
    }
    void Add(void (*fn)(Args...)) {
        DropEnded();
        _subs.push_back({Key(nullptr, fn), nullptr, fn});
    }
    void Remove(void (*fn)(Args...)) { RemoveKey(Key(nullptr, fn)); }

    bool HasSubscribers() const { return std::any_of(_subs.begin(), _subs.end(), Live); }
    std::size_t SubscriberCount() const { return std::count_if(_subs.begin(), _subs.end(), Live); }
    void Clear() { _subs.clear(); }

    void Invoke(Args... args) const {
        auto snapshot = _subs;
        for (auto& s : snapshot) s.call(args...);
    }

private:
    struct HandlerKey {
        // The owner's anchor, which the subscription keeps alive: a new
        // subscriber at a freed one's address never shares its key.
        const void* owner = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const HandlerKey&) const = default;
    };
    struct Subscription {
        HandlerKey key;
        std::shared_ptr<Anchor> owner; // empty for a free function
        std::function<void(Args...)> call;
    };
    static bool Live(const Subscription& s) { return !s.key.owner || (s.owner && s.owner->target); }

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
    void DropEnded() {
        std::erase_if(_subs, [](const Subscription& s) { return !Live(s); });
    }
    std::vector<Subscription> _subs;
};

} // namespace ff
