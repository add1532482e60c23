#pragma once

#include "platform/runtime/LinkGuard.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Routine.h"

namespace ff {

class Behaviour;
class Object;

// The routines of one scene: starts each on its host, resumes it when what it
// waits for has come (the scene sweeps at its points of the frame), and stops
// routines by handle, by name, by host, or when their host's object goes.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; a host inactive in the hierarchy runs none.
    RoutineHandle Start(Behaviour& host, Routine routine, std::string name);
    void Stop(const RoutineHandle& handle);
    void Stop(const Behaviour& host, std::string_view name);
    void StopAll(const Behaviour& host);
    // Every routine whose host is on the object (it went inactive or is going).
    void StopAllOn(const Object& object);

    // Resumes the routines ready in a phase of the frame: FixedStep and
    // EndOfFrame resume those waiting for exactly that; NextFrame resumes
    // those waiting for a later frame, for seconds, for a condition or for
    // another routine.
    void Sweep(WaitKind phase);
    std::size_t runningCount() const;
    // Frees every suspended routine without resuming it, as the scene ends.
    void DropAll();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);

    std::vector<std::shared_ptr<RoutineState>> _routines;
};

} // namespace ff
