#pragma once

#include "app/LinkGuard.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Input.h"
#include "platform/services/AutomationState.h"

namespace ff {

class Backend;
class Object;
struct ScriptLine;

// Drives a running game the way a player would: taps through the real input
// dispatch, the back key, typing, time passing, the app going to the
// background. The same class serves `--script` and the scene tests. Every
// command answers with one JSON object whose "cmd" names it.
class AutomationDriver {
public:
    enum class Status { Ok, Quit, ScriptError, ContentError };

    struct Result {
        Status status = Status::Ok;
        nlohmann::json output; // what the command printed; null for blank lines and comments
        std::string error;     // what went wrong (script and content errors)

        bool ok() const { return status == Status::Ok; }
        // 0 for success and quit, 1 for a content error, 3 for a script failure.
        int ExitCode() const;
    };

    // The game's answer to `state`: it adds its fields to the object.
    static void SetStateProvider(std::function<void(nlohmann::json&)> provider) {
        AutomationState::SetProvider(std::move(provider));
    }

    // Printed lines go to `out` (flushed after each) when one is given.
    explicit AutomationDriver(Backend& backend, std::ostream* out = nullptr);

    // One script line. Blank lines and lines starting with # do nothing.
    Result Run(std::string_view line);
    // Runs lines until they run out (then the quit notifications go out), a
    // quit, a failure or the window closing, and returns the exit code. A
    // failure is reported on `err` with its line number and the line.
    int RunScript(const std::function<std::optional<std::string>()>& nextLine, std::ostream& err);
    int RunScript(std::istream& in, std::ostream& err);

    // The commands, for tests that drive the game directly.
    void Frames(int n);
    void Wait(double seconds);
    Result Tap(std::string_view path);
    // Drags the slider at `path` from its handle to `value`, through the real
    // input dispatch, so its listeners hear it as they hear a player's drag.
    Result Set(std::string_view path, double value);
    // Turns the mouse wheel over the middle of the object at `path`, by
    // `notches` (positive: towards the player, down the list), in one frame.
    Result Scroll(std::string_view path, double notches);
    Result Dump(std::string_view path);
    // The object's rectangle on screen, in drawable pixels.
    Result Where(std::string_view path);
    nlohmann::json State() const;
    nlohmann::json Prefs() const;
    // Every text shown now that comes out larger than its rect, as drawn.
    nlohmann::json Overflows() const;
    void KeyBack();
    void KeyBackspace();
    // A key by its script name ("tab", "shift+tab", "enter", "up" …), one
    // frame; false for a name it does not know.
    bool PressNamedKey(std::string_view name);
    void Type(std::string_view text);
    void Pause(double seconds);
    void Clock(double seconds);
    Result Screenshot(const std::string& file);
    void Quit();

    // Objects whose full path ends with `path` at a "/" boundary; a leading
    // "/" asks for the whole path. Objects on their way out never match.
    std::vector<Object*> Matches(std::string_view path, bool activeOnly) const;

    // One output line: the object with "cmd" first.
    static std::string Format(const nlohmann::json& output);

private:
    Result Dispatch(const ScriptLine& line);
    Result Print(nlohmann::json output);
    Result Find(std::string_view command, std::string_view path, bool activeOnly, Object*& found) const;
    // Down and up in one frame, as a quick press is.
    void PressKey(Key key);

    Backend& _backend;
    std::ostream* _out;
};

} // namespace ff
