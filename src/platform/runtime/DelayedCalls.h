#pragma once

#include "platform/runtime/LinkGuard.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace ff {

class Behaviour;

// The delayed calls of one scene: a behaviour's registered methods, called by
// name after a number of seconds of game time. The scene runs the due ones
// once a frame, after Update. A call survives its target's deactivation and
// dies with the target.
class DelayedCalls {
public:
    DelayedCalls() = default;
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void Schedule(Behaviour& target, std::string_view method, double seconds);
    bool IsPending(const Behaviour& target, std::string_view method) const;
    bool IsPending(const Behaviour& target) const;
    void Cancel(const Behaviour& target, std::string_view method);
    void Cancel(const Behaviour& target);
    // Calls what is due, earliest first and in scheduling order among equals;
    // a call scheduled by one of them waits for the next frame.
    void RunDue();
    void Clear();

private:
    struct Call;
    std::vector<std::shared_ptr<Call>> _calls;
    uint64_t _seq = 0;
};

} // namespace ff
