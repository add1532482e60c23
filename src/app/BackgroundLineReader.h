#pragma once

#include "app/LinkGuard.h"

#include <memory>
#include <optional>
#include <string>

namespace ff {

// Reads standard input line by line on its own thread, so a window can keep
// running while a driving program takes its time to send the next command.
// In a browser page the lines are the ones the page sends (browser::TakePageLine).
class BackgroundLineReader {
public:
    BackgroundLineReader();
    ~BackgroundLineReader();
    BackgroundLineReader(const BackgroundLineReader&) = delete;
    BackgroundLineReader& operator=(const BackgroundLineReader&) = delete;

    // The next line when one has arrived; `finished` turns true once input
    // has ended and every line was taken.
    std::optional<std::string> TryNext(bool& finished);

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

} // namespace ff
