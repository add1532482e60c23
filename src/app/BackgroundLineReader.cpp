#include "app/BackgroundLineReader.h"

#include "app/ScriptLine.h"
#include "platform/base/Browser.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace ff {

struct BackgroundLineReader::Shared {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
};

BackgroundLineReader::BackgroundLineReader() : _shared(std::make_shared<Shared>()) {
    // A page has no standard input: its lines come from the page itself.
    if (browser::kBuild) return;
    // The thread may still be blocked in a read when the game ends; it owns
    // a share of the queue, so it never touches freed memory, and it is
    // detached so ending the game does not wait for input.
    std::thread([shared = _shared] {
        std::string line;
        while (ScriptLine::ReadLine(std::cin, line)) {
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(std::move(line));
        }
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
    }).detach();
}

BackgroundLineReader::~BackgroundLineReader() = default;

std::optional<std::string> BackgroundLineReader::TryNext(bool& finished) {
    if (browser::kBuild) {
        finished = false;
        auto line = browser::TakePageLine();
        // As ReadLine keeps it: the driver refuses what is longer.
        if (line && line->size() > ScriptLine::kMaxLineBytes + 1) line->resize(ScriptLine::kMaxLineBytes + 1);
        return line;
    }
    std::lock_guard lock(_shared->mutex);
    finished = false;
    if (!_shared->lines.empty()) {
        std::string line = std::move(_shared->lines.front());
        _shared->lines.pop_front();
        return line;
    }
    finished = _shared->ended;
    return std::nullopt;
}

} // namespace ff
