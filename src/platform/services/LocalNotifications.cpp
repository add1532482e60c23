/*
 * Keeps notification channels and the scheduled and shown notifications in memory and mirrors them
 * to a JSON file. The constructor loads the file once; from then on the lists in memory are what
 * counts, and a change to them only sets _changed. Update moves due notifications from scheduled
 * to displayed, then hands the whole schedule as text to a background writer if _changed is set;
 * Save hands it over too and waits for the disk. _scheduled must stay sorted by id with no id
 * twice: ReadSchedule establishes this and SendNotification's binary search both needs and keeps
 * it.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/services/DateTimeCode.h"
#include "platform/services/ProcessSpawn.h"
#include "platform/services/WallClock.h"

namespace ff {

namespace {

using Json = nlohmann::json;

const char* VisibilityName(LockScreenVisibility v) {
    switch (v) {
    case LockScreenVisibility::Secret:
        return "secret";
    case LockScreenVisibility::Private:
        return "private";
    case LockScreenVisibility::Public:
        return "public";
    }
    // Reached only by a value outside the enumerators; the file still gets a word
    // VisibilityFromName accepts.
    return "private";
}

// Accepts exactly the words VisibilityName writes. Any other throws, and ReadSchedule then rejects
// the whole file.
LockScreenVisibility VisibilityFromName(const std::string& name) {
    if (name == "secret") return LockScreenVisibility::Secret;
    if (name == "private") return LockScreenVisibility::Private;
    if (name == "public") return LockScreenVisibility::Public;
    throw std::runtime_error("unknown lock-screen visibility \"" + name + "\"");
}

// "YYYY-MM-DDTHH:MM:SS", with ".mmm" when the moment has milliseconds.
std::string TimeText(const LocalDateTime& t) {
    std::string text = DateTimeCode::Format(t);
    // Padded to three digits because TimeFromText demands exactly three: 7 milliseconds become
    // ".007".
    if (t.millisecond) {
        char ms[8];
        std::snprintf(ms, sizeof ms, ".%03d", t.millisecond);
        text += ms;
    }
    return text;
}

LocalDateTime TimeFromText(const std::string& text) {
    const auto dot = text.find('.');
    // Without a dot, find gives npos and substr takes the whole text; with one, only the part
    // before it is parsed as date and time.
    auto t = DateTimeCode::Parse(std::string_view(text).substr(0, dot));
    if (!t) throw std::runtime_error("\"" + text + "\" is not a local time");
    if (dot != std::string::npos) {
        const std::string ms = text.substr(dot + 1);
        // Three plain digits keep stoi within 0..999 and rule out the signs and spaces it would
        // otherwise accept.
        if (ms.size() != 3 || !std::all_of(ms.begin(), ms.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw std::runtime_error("\"" + text + "\" is not a local time");
        t->millisecond = std::stoi(ms);
    }
    return *t;
}

// The keys must match those ChannelFromJson reads with at(), which throws when one is missing.
Json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", int(c.importance)},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"lockScreenVisibility", VisibilityName(c.lockScreenVisibility)}};
}

// A whole number of the field's type as the game writes it. A fraction, or
// one the field cannot hold, makes the file damaged: converted as it stands
// it would read back as some other number (or, far out of range, as
// whatever an undefined conversion leaves).
template <class Int> Int WholeNumber(const Json& j, const char* field) {
    // The parser stores non-negative numbers as unsigned and negative ones as signed. Unsigned is
    // tested first because is_number_integer is true for both, and a huge value would wrap in
    // int64_t. For an int field, 3000000000 is above 2147483647 and refused; 3.0 is a
    // floating-point number and refused too.
    const bool fits = j.is_number_unsigned()  ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<Int>::max())
                      : j.is_number_integer() ? j.get<int64_t>() >= int64_t(std::numeric_limits<Int>::min()) &&
                                                    j.get<int64_t>() <= int64_t(std::numeric_limits<Int>::max())
                                              : false;
    if (!fits) throw std::runtime_error(std::string("\"") + field + "\" is not a whole number it can hold");
    return j.is_number_unsigned() ? Int(j.get<uint64_t>()) : Int(j.get<int64_t>());
}

NotificationChannel ChannelFromJson(const Json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    const int importance = WholeNumber<int>(j.at("importance"), "importance");
    // Tested before the cast, so a 7 in the file is an error instead of an importance with no
    // enumerator.
    if (importance < 0 || importance > 4) throw std::runtime_error("importance out of range");
    c.importance = NotificationImportance(importance);
    c.canBypassDnd = j.at("canBypassDnd").get<bool>();
    c.canShowBadge = j.at("canShowBadge").get<bool>();
    c.enableLights = j.at("enableLights").get<bool>();
    c.enableVibration = j.at("enableVibration").get<bool>();
    const Json& pattern = j.at("vibrationPattern");
    // A range-for over a JSON scalar visits the scalar itself, so without this test a bare 200
    // would pass as a pattern of one step.
    if (!pattern.is_array()) throw std::runtime_error("\"vibrationPattern\" is not a list");
    for (const Json& step : pattern) c.vibrationPattern.push_back(WholeNumber<int64_t>(step, "vibrationPattern"));
    c.lockScreenVisibility = VisibilityFromName(j.at("lockScreenVisibility").get<std::string>());
    return c;
}

// Flattened: the notification's own fields sit beside the id and the channel, and SentFromJson
// puts them back in their places.
Json ToJson(const SentNotification& s) {
    return {{"id", s.id},
            {"channel", s.channelId},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"fireTime", TimeText(s.notification.fireTime)},
            {"smallIcon", s.notification.smallIcon},
            {"largeIcon", s.notification.largeIcon}};
}

SentNotification SentFromJson(const Json& j) {
    SentNotification s;
    s.id = WholeNumber<int>(j.at("id"), "id");
    s.channelId = j.at("channel").get<std::string>();
    s.notification.title = j.at("title").get<std::string>();
    s.notification.text = j.at("text").get<std::string>();
    s.notification.fireTime = TimeFromText(j.at("fireTime").get<std::string>());
    s.notification.smallIcon = j.at("smallIcon").get<std::string>();
    s.notification.largeIcon = j.at("largeIcon").get<std::string>();
    return s;
}

// A fire time is a local reading; what instant it is depends only on the
// time zone, yet converting it asks the zone database each time (with TZ
// unset, a look at /etc/localtime). The schedule is checked every frame, so
// each fire time is converted once for the zone in force and remembered
// until TZ names another one.
class FireTimeMemo {
public:
    int64_t Ticks(const LocalDateTime& local) {
        std::lock_guard lock(_mutex);
        const char* tz = std::getenv("TZ");
        // _zoneSet is kept beside _zone because an unset TZ means the system's zone while an empty
        // one means UTC; the text alone could not tell them apart.
        if (_zoneSet != (tz != nullptr) || (tz && _zone != tz)) {
            _zoneSet = tz != nullptr;
            _zone = tz ? tz : "";
            _ticks.clear();
        }
        // A long session reschedules often: what it held is dropped, not piled up.
        if (_ticks.size() > 256) _ticks.clear();
        // One lookup serves both cases: try_emplace leaves a remembered entry alone, and only a
        // newly added one pays for the conversion.
        const auto [at, added] = _ticks.try_emplace(KeyOf(local), 0);
        if (added) at->second = DateTimeCode::ToUtcTicks(local);
        return at->second;
    }

private:
    using Key = std::array<int, 7>;
    // Arrays compare element by element, which gives the map its order. Every field takes part, so
    // readings a millisecond apart get separate entries.
    static Key KeyOf(const LocalDateTime& t) {
        return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond};
    }

    // Guards the zone and the map together, since FireTicks shares one memo among all instances in
    // the process.
    std::mutex _mutex;
    bool _zoneSet = false;
    std::string _zone;
    std::map<Key, int64_t> _ticks;
};

int64_t FireTicks(const SentNotification& s) {
    static FireTimeMemo memo;
    return memo.Ticks(s.notification.fireTime);
}

} // namespace

// Load may set _changed, but nothing is written during construction; the fresh or adjusted
// schedule goes out with the first Update or Save.
LocalNotifications::LocalNotifications(std::filesystem::path file, DesktopPopups popups,
                                       std::filesystem::path pictures)
    : _file(std::move(file)), _pictures(std::move(pictures)) {
    // Looked up once, and only when popups are wanted; a notify-send installed later is not
    // noticed by this instance.
    _popups = popups == DesktopPopups::Show && ProcessSpawn::IsOnPath("notify-send");
    if (!_file.empty()) _writer = std::make_unique<BackgroundFileWriter>(_file, "the notification schedule");
    Load();
}

// The last changes may have come after the last Update, so they are handed over and flushed while
// the members still exist.
LocalNotifications::~LocalNotifications() {
    Save();
}

// All or nothing: an exception from the parser, a missing key or a bad field becomes an Error, and
// the entries read up to then are discarded.
ErrorOr<LocalNotifications::Schedule> LocalNotifications::ReadSchedule(std::string_view text) {
    try {
        const Json j = Json::parse(text);
        Schedule schedule;
        for (const auto& c : j.at("channels"))
            schedule.channels.push_back(ChannelFromJson(c));
        for (const auto& s : j.at("scheduled"))
            schedule.scheduled.push_back(SentFromJson(s));
        for (const auto& s : j.at("displayed"))
            schedule.displayed.push_back(SentFromJson(s));
        auto& scheduled = schedule.scheduled;
        // Sorting restores the order SendNotification relies on, whatever order the file had, and
        // brings equal ids together: 7, 3, 7 becomes 3, 7, 7, and the loop finds the pair. Shown
        // notifications are not checked, as an id may be sent again after it fired.
        std::sort(scheduled.begin(), scheduled.end(), [](auto& a, auto& b) { return a.id < b.id; });
        for (std::size_t i = 1; i < scheduled.size(); ++i)
            if (scheduled[i].id == scheduled[i - 1].id)
                throw std::runtime_error("two scheduled notifications have the id " +
                                         std::to_string(scheduled[i].id));
        return schedule;
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

std::string LocalNotifications::WriteSchedule(const Schedule& schedule) {
    Json j;
    // Set even when there are no channels, so the key is written as an empty list; ReadSchedule
    // treats a missing key as damage. The other two lists do the same.
    j["channels"] = Json::array();
    for (const auto& c : schedule.channels)
        j["channels"].push_back(ToJson(c));
    j["scheduled"] = Json::array();
    for (const auto& s : schedule.scheduled)
        j["scheduled"].push_back(ToJson(s));
    j["displayed"] = Json::array();
    for (const auto& s : schedule.displayed)
        j["displayed"].push_back(ToJson(s));
    // With the replace handler, text that is not valid UTF-8 gets replacement characters; by
    // default dump would throw.
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void LocalNotifications::Load() {
    std::error_code ec;
    // No file is an ordinary first start: nothing is printed and _changed stays false, so a file
    // appears only once something changes.
    if (_file.empty() || !std::filesystem::exists(_file, ec)) return;
    if (std::filesystem::is_directory(_file, ec)) {
        // Out of the way, kept, so the fresh schedule can be written.
        std::filesystem::path aside = _file;
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        aside += std::string(".damaged-") + stamp;
        // The error_code form does not throw; ec then decides which of the two messages is
        // printed.
        std::filesystem::rename(_file, aside, ec);
        std::fprintf(stderr, "fourfold: %s is a directory, not a schedule; %s, and a fresh schedule is written\n",
                     _file.string().c_str(),
                     ec ? ("it could not be moved aside (" + ec.message() + ")").c_str()
                        : ("it is kept as " + aside.filename().string()).c_str());
        _changed = true;
        return;
    }
    // Starts as an error, so a stream that could not be opened keeps this message.
    ErrorOr<Schedule> schedule = Error("it cannot be read");
    try {
        // Some kilobytes for fifteen reminders; a file this large is not one.
        constexpr std::uintmax_t kMaxBytes = 4u << 20;
        // The limit is 4194304 bytes, tested before any text is read into memory. If the size
        // cannot be had, the stream decides.
        if (const auto size = std::filesystem::file_size(_file, ec); !ec && size > kMaxBytes)
            throw std::runtime_error("it is " + std::to_string(size) + " bytes, far more than a schedule takes");
        std::ifstream in(_file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An empty file still passes here, but its empty text is not JSON, so it counts as
        // damaged.
        if (in || in.eof()) schedule = ReadSchedule(text.str());
    } catch (const std::exception& e) {
        schedule = Error(e.what());
    }
    if (schedule.IsError()) {
        std::fprintf(stderr, "fourfold: %s is damaged (%s); it is replaced with a fresh schedule\n",
                     _file.string().c_str(), schedule.Error().Message().c_str());
        _channels.clear();
        _scheduled.clear();
        _displayed.clear();
        // Makes the next hand-over replace the damaged file even if the game changes nothing.
        _changed = true;
        return;
    }
    _channels = std::move(schedule->channels);
    _scheduled = std::move(schedule->scheduled);
    _displayed = std::move(schedule->displayed);
    // Those whose time came while the game was not running were shown then.
    const int64_t now = WallClock::NowUtcTicks();
    // Unlike FireDue, this raises no event and shows no popup. erase returns the next element, so
    // the iterator advances only when nothing was erased.
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (FireTicks(*it) <= now) {
            _displayed.push_back(*it);
            it = _scheduled.erase(it);
            _changed = true;
        } else {
            ++it;
        }
    }
}

// Answers with the latest shown notification, so it has to be asked before
// CancelAllDisplayedNotifications; afterwards only the unknown one with id -1 is left.
std::optional<SentNotification> LocalNotifications::GetLastNotificationIntent() const {
    if (!_launchedFromNotification) return std::nullopt;
    if (!_displayed.empty()) return _displayed.back();
    // Which one was tapped is not known; the launch came from one all the same.
    SentNotification unknown;
    unknown.id = -1;
    return unknown;
}

void LocalNotifications::CancelAllScheduledNotifications() {
    // Cancelling nothing leaves _changed alone, so repeated calls cause no write.
    if (_scheduled.empty()) return;
    _scheduled.clear();
    _changed = true;
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    if (_displayed.empty()) return;
    _displayed.clear();
    _changed = true;
}

void LocalNotifications::DeleteNotificationChannel(std::string_view channelId) {
    if (std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channelId; }))
        _changed = true;
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    // Removing first keeps each registered id single; a channel registered again moves to the end
    // of the list.
    DeleteNotificationChannel(channel.id);
    _channels.push_back(channel);
    _changed = true;
}

void LocalNotifications::SendNotification(const LocalNotification& notification, std::string_view channelId,
                                          int id) {
    SentNotification sent{id, std::string(channelId), notification};
    // Finds the first entry whose id is not smaller. With ids 3 and 7, sending 5 inserts before 7,
    // while sending 7 overwrites that entry. A fire time already past is accepted and fires at the
    // next Update.
    const auto at = std::lower_bound(_scheduled.begin(), _scheduled.end(), id,
                                     [](const SentNotification& s, int key) { return s.id < key; });
    if (at != _scheduled.end() && at->id == id)
        *at = std::move(sent);
    else
        _scheduled.insert(at, std::move(sent));
    _changed = true;
}

// Firing comes first, so what it changed, and what receivers changed meanwhile, is handed over in
// the same frame.
void LocalNotifications::Update() {
    FireDue();
    Hand();
}

void LocalNotifications::Save() {
    // Without this, Flush would cover only text handed over earlier.
    Hand();
    if (_writer) _writer->Flush();
}

void LocalNotifications::FireDue() {
    const int64_t now = WallClock::NowUtcTicks();
    // Copies, because receivers may change _scheduled while the events are raised. One they send
    // now waits for the next Update, even if already due.
    std::vector<SentNotification> due;
    for (const auto& s : _scheduled)
        if (FireTicks(s) <= now) due.push_back(s);
    // Earliest first; equal times keep the id order of _scheduled.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return FireTicks(a) < FireTicks(b); });
    for (const auto& s : due) {
        // A receiver may have cancelled or replaced it meanwhile.
        const auto at = std::find(_scheduled.begin(), _scheduled.end(), s);
        if (at == _scheduled.end()) continue;
        // Moved before the event is raised, so a receiver finds it among the displayed ones and
        // may send the same id again without losing the new one.
        _scheduled.erase(at);
        _displayed.push_back(s);
        _changed = true;
        Show(s);
        RaiseNotificationReceived(s);
    }
}

void LocalNotifications::Show(const SentNotification& sent) {
    if (!_popups) return;
    std::vector<std::string> argv{"notify-send", "--app-name=fourfold"};
    std::error_code ec;
    const auto icon = _pictures / (sent.notification.largeIcon + ".png");
    // A missing picture only costs the icon; the popup still appears.
    if (!sent.notification.largeIcon.empty() && std::filesystem::exists(icon, ec))
        argv.push_back("--icon=" + icon.string());
    // Whatever the texts hold, they are never read as options.
    argv.push_back("--");
    argv.push_back(sent.notification.title);
    argv.push_back(sent.notification.text);
    ProcessSpawn::StartDetached(argv);
}

void LocalNotifications::Hand() {
    // Without a writer the flag simply stays set.
    if (!_changed || !_writer) return;
    _changed = false;
    // The text is made here, on the caller's thread, so the writer never touches the lists and
    // they need no lock.
    _writer->Write(WriteSchedule({_channels, _scheduled, _displayed}));
}

} // namespace ff
