#pragma once

#include "platform/base/LinkGuard.h"

#include <optional>
#include <string>

namespace ff::browser {

// The browser build (WebAssembly, in a page or under node) differs from the
// desktop in a handful of platform places only. Each asks kBuild, or calls
// one of the functions here, which do nothing on the desktop; no game code
// knows which build it is in.
#ifdef __EMSCRIPTEN__
inline constexpr bool kBuild = true;
#else
inline constexpr bool kBuild = false;
#endif

// Starts copying the data directory to the browser's own storage
// (IndexedDB) and returns at once; a copy asked for while one runs follows
// it. Called after every committed store write or batch, at pause and at
// quit: the browser keeps only what was copied. Nothing on the desktop, where
// each write is on disk when it returns.
void PersistData();

// Opens an http(s) address in a new browser tab. False on the desktop.
bool OpenAddress(const std::string& url);

// The next automation command the page sent (Module.ffAsk in
// tools/web/pre.js), when one waits: a game in a page started with
// `--script -` reads its script from the page, as a windowed desktop game
// reads standard input. Costs no call to the page's thread while nothing
// waits. Nothing on the desktop.
std::optional<std::string> TakePageLine();

// Tells the page a frame is on screen and what it cost (milliseconds from
// reading its events to its present): the page times the start by the
// first one and keeps the costs for the frame figures.
void NoteFramePresented(double costMs);

} // namespace ff::browser
