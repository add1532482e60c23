#pragma once

#include "platform/ui/LinkGuard.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ff {

// Listeners of a widget event (a button's click, a slider's value change),
// called in the order they were added. A call sees the listeners present when
// it began, so a listener may add or clear listeners.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = _listeners;
        for (auto& l : snapshot)
            l(args...);
    }

private:
    std::vector<Listener> _listeners;
};

} // namespace ff
