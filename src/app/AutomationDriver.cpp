/*
 * Drives a running game from script lines and answers each command that succeeds with one JSON
 * object. Run parses a line, Dispatch picks the command, and the command queues input or moves
 * time on the backend before it answers through Print. Pointer, key and text events go into the
 * Input queue first and a frame is run after them, so their order in the code is the order the
 * game meets them in. Commands that name an object go through Find, which insists on a single
 * match. RunScript repeats Run until the lines end, the window closes, a quit or a failure, and
 * turns the outcome into an exit code.
 */
#include "app/AutomationDriver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/ExitCode.h"
#include "app/ScriptLine.h"
#include "app/WidgetDump.h"
#include "platform/host/Backend.h"
#include "platform/content/ContentError.h"
#include "platform/services/DateTimeCode.h"
#include "platform/host/GameHost.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/ObjectPath.h"
#include "platform/services/PrefsStore.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Scene.h"
#include "platform/render/TextOverflowCheck.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "platform/services/WallClock.h"

namespace ff {

namespace {

using Json = nlohmann::json;
using Status = AutomationDriver::Status;
using Result = AutomationDriver::Result;

// The result is a view into the caller's text and lives no longer than it. Text of nothing but
// blanks gives an empty view; without that early return `first` would be npos and substr would
// throw.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// `output` stays null and nothing is printed here: the message travels in the Result, and
// RunScript is what writes it to the error stream.
Result Failure(std::string message) {
    Result r;
    r.status = Status::ScriptError;
    r.error = std::move(message);
    return r;
}

// Compares names from the object upwards, so no path strings are built.
bool EndsWith(const Object& o, const std::vector<std::string_view>& names, bool wholePath) {
    const Object* at = &o;
    // `i-- > 0` tests before it counts down, so the unsigned index stops after names[0]. For
    // "Menu/Play" the object itself must be called Play and its parent Menu; running out of
    // parents early is no match.
    for (std::size_t i = names.size(); i-- > 0;) {
        if (!at || at->name != names[i]) return false;
        at = at->parent();
    }
    // `at` is now the parent of the object that matched names[0]. Null means that object is a
    // root, which a path with a leading slash demands.
    return !wholePath || at == nullptr;
}

// The pixel of the slider's bar (the handle's centre line) that stands for `value`.
std::optional<Vec2> SliderPixel(const Slider& slider, double value) {
    UiPlacement area;
    if (!UiLayout::Locate(slider.dragArea(), Application::screenWidth, Application::screenHeight, area) ||
        slider.maxValue == slider.minValue)
        return std::nullopt;
    // The value's share of the range becomes the same share of the bar's width: with limits 0 and
    // 10, 2.5 gives t = 0.25, a quarter of the way along. Limits the other way round work too:
    // from 10 to 0, the same value gives 0.75. Equal limits were turned away above, as they would
    // divide by zero.
    const double t = (value - slider.minValue) / (double(slider.maxValue) - slider.minValue);
    return area.world.Apply({area.local.x + float(t) * area.local.w, area.local.y + area.local.h / 2});
}

} // namespace

int AutomationDriver::Result::ExitCode() const {
    switch (status) {
    case Status::Ok:
    case Status::Quit: return ff::ExitCode::kSuccess;
    case Status::ContentError: return ff::ExitCode::kContentError;
    case Status::ScriptError: return ff::ExitCode::kScriptFailure;
    }
    // Reached only when `status` holds something other than the four named values; that counts as
    // a script failure.
    return ff::ExitCode::kScriptFailure;
}

// Both the backend and the stream are borrowed and must outlive the driver. With a null `out` the
// commands still return their JSON in the Result.
AutomationDriver::AutomationDriver(Backend& backend, std::ostream* out) : _backend(backend), _out(out) {}

std::string AutomationDriver::Format(const Json& output) {
    // Typed text or a name need not be valid UTF-8; it is printed mended
    // rather than stopping the run.
    const auto dump = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
    // Subscripting a const object with a key it lacks is undefined in nlohmann::json, so output
    // without a "cmd" leaves here, dumped as it stands.
    if (!output.is_object() || !output.contains("cmd")) return dump(output);
    // The library keeps an object's keys sorted, so the line is put together by hand to bring
    // "cmd" forward: {"active":true,"cmd":"dump"} comes out as {"cmd":"dump","active":true}. The
    // other keys stay in sorted order.
    std::string line = "{\"cmd\":" + dump(output["cmd"]);
    for (auto& [key, value] : output.items()) {
        if (key == "cmd") continue;
        line += "," + dump(Json(key)) + ":" + dump(value);
    }
    return line + "}";
}

Result AutomationDriver::Print(Json output) {
    if (_out) {
        *_out << Format(output) << '\n';
        // A program at the other end of a pipe may wait for this answer before it sends its next
        // command; an answer left in the buffer would keep both sides waiting.
        _out->flush();
    }
    Result r;
    r.output = std::move(output);
    return r;
}

Result AutomationDriver::Run(std::string_view line) {
    const ScriptLine parsed = ScriptLine::Parse(line);
    if (!parsed.ok()) return Failure(parsed.error);
    if (parsed.command == ScriptLine::Command::None) return {};
    Result r = Dispatch(parsed);
    // A content error on record outranks a command that went through, quit included. By then the
    // command's JSON has been printed, and it stays in `output`. A script error keeps its own
    // message.
    if (r.status == Status::Ok || r.status == Status::Quit) {
        if (auto error = ContentError::First()) {
            r.status = Status::ContentError;
            r.error = *error;
        }
    }
    return r;
}

Result AutomationDriver::Dispatch(const ScriptLine& line) {
    using Command = ScriptLine::Command;
    switch (line.command) {
    case Command::None: return {};
    case Command::Wait:
        Wait(line.number);
        return Print({{"cmd", line.name}, {"seconds", line.number}});
    case Command::Pause:
    case Command::Clock:
        if (line.command == Command::Pause)
            Pause(line.number);
        else
            Clock(line.number);
        // `now` is read after the clock has moved, so the answer shows the time the game will
        // find.
        return Print({{"cmd", line.name}, {"seconds", line.number}, {"now", DateTimeCode::Format(WallClock::Now())}});
    case Command::Frames:
        Frames(line.frames);
        return Print({{"cmd", "frames"}, {"frames", line.frames}});
    case Command::Tap: return Tap(line.text);
    case Command::Dump: return Dump(line.text);
    case Command::Where: return Where(line.text);
    case Command::Set: return Set(line.text, line.number);
    case Command::Scroll: return Scroll(line.text, line.number);
    case Command::Key:
        // The reader let only the names PressNamedKey knows through.
        if (!PressNamedKey(line.text)) return Failure("key \"" + line.text + "\" is not a key");
        return Print({{"cmd", "key"}, {"key", line.text}});
    case Command::Type:
        Type(line.text);
        return Print({{"cmd", "type"}, {"text", line.text}});
    case Command::Screenshot: return Screenshot(line.text);
    case Command::State: return Print(State());
    case Command::Prefs: return Print(Prefs());
    case Command::Overflows: return Print(Overflows());
    case Command::Quit: {
        Quit();
        // Print answers with Ok, so the status is changed afterwards; that status is what ends the
        // loop in RunScript.
        Result r = Print({{"cmd", "quit"}});
        r.status = Status::Quit;
        return r;
    }
    }
    return Failure("unknown command \"" + line.name + "\"");
}

int AutomationDriver::RunScript(const std::function<std::optional<std::string>()>& nextLine, std::ostream& err) {
    int number = 0;
    // Looked at before a line is asked for, so a window closed during one command keeps the next
    // from being read.
    while (!_backend.closed()) {
        const auto line = nextLine();
        if (!line) break;
        // Blank lines and comments count as well, so the number agrees with what an editor shows.
        ++number;
        const Result r = Run(*line);
        if (r.status == Status::ScriptError) {
            err << "fourfold: script line " << number << ": ";
            // A line too long to be a command is not printed back.
            if (line->size() <= ScriptLine::kMaxLineBytes) err << Trim(*line) << ": ";
            err << r.error << '\n';
            err.flush();
            return r.ExitCode();
        }
        if (r.status == Status::ContentError) {
            err << r.error << '\n';
            err.flush();
            return r.ExitCode();
        }
        if (r.status == Status::Quit) return ff::ExitCode::kSuccess;
    }
    // Reached when the lines run out or the window closes. A quit command has already called Quit
    // from Dispatch and returned above, and a failure returns without it.
    Quit();
    return ff::ExitCode::kSuccess;
}

int AutomationDriver::RunScript(std::istream& in, std::ostream& err) {
    return RunScript(
        [&]() -> std::optional<std::string> {
            std::string line;
            if (!ScriptLine::ReadLine(in, line)) return std::nullopt;
            return line;
        },
        err);
}

void AutomationDriver::Frames(int n) { _backend.RunFrames(n); }

void AutomationDriver::Wait(double seconds) { _backend.RunFor(seconds); }

std::vector<Object*> AutomationDriver::Matches(std::string_view path, bool activeOnly) const {
    // Once the slash is removed, "/Menu/Play" and "Menu/Play" split into the same names;
    // `wholePath` keeps the difference for EndsWith.
    const bool wholePath = !path.empty() && path.front() == '/';
    if (wholePath) path.remove_prefix(1);
    const auto names = SplitPath(path, EmptyNames::Keep);
    std::vector<Object*> found;
    if (names.empty()) return found;
    _backend.host().scene().Walk([&](Object& o) {
        // Nothing below an inactive object can be active in the hierarchy, so a search for active
        // objects loses no match by turning back here.
        if (o.destroyPending() || (activeOnly && !o.activeInHierarchy())) return false;
        if (EndsWith(o, names, wholePath)) found.push_back(&o);
        return true;
    });
    return found;
}

// Writes `found` only on success, so callers test the result before they use the pointer. Several
// matches are refused rather than settled by their order in the scene, and the message lists their
// full paths so that the script can name a longer one.
Result AutomationDriver::Find(std::string_view command, std::string_view path, bool activeOnly,
                              Object*& found) const {
    auto matches = Matches(path, activeOnly);
    // An inactive template may share its name with the live copy: the one
    // that is showing wins.
    if (matches.size() > 1 && !activeOnly) std::erase_if(matches, [](Object* o) { return !o->activeInHierarchy(); });
    const std::string what = std::string(command) + " \"" + std::string(path) + "\": ";
    if (matches.empty())
        return Failure(what + (activeOnly ? "no active object matches" : "no object matches"));
    if (matches.size() > 1) {
        std::string list;
        for (Object* o : matches) list += (list.empty() ? "" : ", ") + o->path();
        return Failure(what + std::to_string(matches.size()) + " objects match: " + list);
    }
    found = matches.front();
    return {};
}

Result AutomationDriver::Tap(std::string_view path) {
    Object* target = nullptr;
    if (Result r = Find("tap", path, true, target); !r.ok()) return r;
    // Copied before any frame runs, since the tap may well destroy its own target; the answer is
    // built from the copy and not from the object.
    const std::string full = target->path();
    UiSystem& ui = _backend.host().ui();
    // Worked out once, so the release lands on the same pixel as the press even if the object
    // moves in between.
    const Vec2 at = ui.ScreenRectOf(*target).Center();
    Input::QueuePointer({PointerPhase::Down, at, 0});
    _backend.RunFrames(1);
    // A dispatched pointer-down forgets the last tap; when it is still there
    // the UI was not taking input (the game's input gate), and this tap
    // reached nothing.
    const bool dispatched = ui.lastTapPath().empty();
    Input::QueuePointer({PointerPhase::Up, at, 0});
    _backend.RunFrames(1);
    // `hit` is the path the UI reports for the tap. It can differ from `path`, for instance when
    // something lies over the target's centre, and it is null when the tap reached nothing.
    Json hit = nullptr;
    if (dispatched && !ui.lastTapPath().empty()) hit = ui.lastTapPath();
    return Print({{"cmd", "tap"}, {"path", full}, {"hit", hit}});
}

Result AutomationDriver::Scroll(std::string_view path, double notches) {
    Object* target = nullptr;
    if (Result r = Find("scroll", path, true, target); !r.ok()) return r;
    const std::string full = target->path();
    // The sign turns over on the way to the wheel: 3 notches are queued as a vertical delta of -3.
    Input::QueueWheel({_backend.host().ui().ScreenRectOf(*target).Center(), {0, -float(notches)}});
    _backend.RunFrames(1);
    return Print({{"cmd", "scroll"}, {"path", full}, {"notches", notches}});
}

Result AutomationDriver::Set(std::string_view path, double value) {
    Object* target = nullptr;
    if (Result r = Find("set", path, true, target); !r.ok()) return r;
    const std::string what = "set \"" + std::string(path) + "\": ";
    const Slider* slider = target->GetComponent<Slider>();
    if (!slider) return Failure(what + target->path() + " is not a slider");
    // A slider may have its limits the other way round, so they are sorted before the range check.
    const double lo = std::min(slider->minValue, slider->maxValue);
    const double hi = std::max(slider->minValue, slider->maxValue);
    if (value < lo || value > hi) {
        // A stream writes 0.5 where std::to_string would write 0.500000.
        std::ostringstream range;
        range << what << value << " is outside the slider's range, " << lo << " to " << hi;
        return Failure(range.str());
    }
    const std::string full = target->path();
    UiSystem& ui = _backend.host().ui();
    // Settled before any input is queued, so a slider that cannot be dragged is refused without
    // being touched.
    const auto to = SliderPixel(*slider, value);
    if (!to) return Failure(what + full + " has no bar to drag along");
    // From the handle, where a finger takes it (the slider's middle when it has none).
    const Object& grip = slider->handleRect ? *slider->handleRect : *target;
    const Vec2 from = ui.ScreenRectOf(grip).Center();
    // Press and move share a frame, and the release follows in the next one at the pixel the move
    // reached, so the drag ends where `value` lies.
    Input::QueuePointer({PointerPhase::Down, from, 0});
    Input::QueuePointer({PointerPhase::Move, *to, 0});
    _backend.RunFrames(1);
    Input::QueuePointer({PointerPhase::Up, *to, 0});
    _backend.RunFrames(1);
    // Whatever the slider took: its old value when something covered it or input was off.
    return Print({{"cmd", "set"}, {"path", full}, {"value", slider->value()}});
}

Result AutomationDriver::Where(std::string_view path) {
    Object* target = nullptr;
    if (Result r = Find("where", path, true, target); !r.ok()) return r;
    const Rect rect = _backend.host().ui().ScreenRectOf(*target);
    // Whole pixels: where a tap from outside (a browser's pointer) lands.
    const auto Pixel = [](float v) { return std::lround(v); };
    // Halves round away from zero, so 12.5 becomes 13. The four numbers are rounded one by one: x
    // 0.4 and w 10.4 print as 0 and 10, though the right edge at 10.8 is nearer to 11.
    return Print({{"cmd", "where"},
                  {"path", target->path()},
                  {"rect", {Pixel(rect.x), Pixel(rect.y), Pixel(rect.w), Pixel(rect.h)}}});
}

Result AutomationDriver::Dump(std::string_view path) {
    Object* target = nullptr;
    // Hidden objects may be dumped too, which is why the answer carries both active flags.
    if (Result r = Find("dump", path, false, target); !r.ok()) return r;
    Json out = WidgetDump::Describe(*target);
    if (!out.is_object()) out = Json::object();
    // Written after Describe has filled the object, so these fields win over any of the same name.
    out["cmd"] = "dump";
    out["path"] = target->path();
    out["active"] = target->activeSelf();
    out["activeInHierarchy"] = target->activeInHierarchy();
    // Made an array at once, so an object without children prints [] and not null.
    Json children = Json::array();
    for (auto& c : target->children()) children.push_back(c->name);
    out["children"] = std::move(children);
    return Print(std::move(out));
}

Json AutomationDriver::State() const {
    Json out = Json::object();
    AutomationState::Fill(out);
    if (!out.is_object()) out = Json::object();
    // Set last, so a field of that name from the game cannot displace it.
    out["cmd"] = "state";
    return out;
}

Json AutomationDriver::Prefs() const { return {{"cmd", "prefs"}, {"values", _backend.host().prefs().AllAsJson()}}; }

void AutomationDriver::KeyBack() { PressKey(Key::Back); }

void AutomationDriver::KeyBackspace() { PressKey(Key::Backspace); }

void AutomationDriver::PressKey(Key key) {
    Input::QueueKey(key, true);
    Input::QueueKey(key, false);
    _backend.RunFrames(1);
}

bool AutomationDriver::PressNamedKey(std::string_view name) {
    static const struct {
        std::string_view name;
        Key key;
    } keys[] = {{"back", Key::Back},   {"backspace", Key::Backspace}, {"tab", Key::Tab},     {"up", Key::Up},
                {"down", Key::Down},   {"left", Key::Left},           {"right", Key::Right}, {"enter", Key::Return},
                {"space", Key::Space}};
    // Shift goes down before Tab and comes up after it, so Tab is pressed while Shift is held. A
    // table entry stands for one key and could not say this.
    if (name == "shift+tab") {
        Input::QueueKey(Key::Shift, true);
        Input::QueueKey(Key::Tab, true);
        Input::QueueKey(Key::Tab, false);
        Input::QueueKey(Key::Shift, false);
        _backend.RunFrames(1);
        return true;
    }
    for (const auto& k : keys)
        if (k.name == name) {
            PressKey(k.key);
            return true;
        }
    // An unknown name has queued nothing and run no frame.
    return false;
}

void AutomationDriver::Type(std::string_view text) {
    // One frame for each character, so the game deals with it before the next arrives. Empty text
    // runs no frame.
    for (auto& c : TypedCharacters(text)) {
        Input::QueueText(c);
        _backend.RunFrames(1);
    }
}

void AutomationDriver::Pause(double seconds) {
    Scene& scene = _backend.host().scene();
    scene.SendApplicationPause(true);
    // The clock moves between the two messages, so on its return the game finds `seconds` gone
    // since it was sent away. No frame is run here; a script that wants to see the effect drawn
    // asks for frames afterwards.
    WallClock::Advance(seconds);
    scene.SendApplicationPause(false);
}

// Time jumps with the game in the foreground: unlike Pause, it sends no pause messages.
void AutomationDriver::Clock(double seconds) { WallClock::Advance(seconds); }

Result AutomationDriver::Screenshot(const std::string& file) {
    if (auto saved = _backend.SaveScreenshot(file); saved.IsError()) return Failure(saved.Error().Message());
    return Print({{"cmd", "screenshot"}, {"file", file}});
}

Json AutomationDriver::Overflows() const {
    // Starts as an array, so a screen where everything fits answers with "texts":[].
    Json texts = Json::array();
    for (const DrawnText& o : FindTextOverflows(_backend.host().scene(), Application::screenWidth,
                                                   Application::screenHeight)) {
        const auto px = [](Vec2 v) { return Json::array({int(std::lround(v.x)), int(std::lround(v.y))}); };
        texts.push_back({{"path", o.object->path()}, {"text", o.text}, {"box", px(o.box)}, {"drawn", px(o.drawn)}});
    }
    return {{"cmd", "overflows"}, {"texts", std::move(texts)}};
}

void AutomationDriver::Quit() { _backend.host().Quit(); }

} // namespace ff
