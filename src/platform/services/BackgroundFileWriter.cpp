/*
 * Hands file writes to one worker thread through a single slot, so the caller only swaps a string
 * under a mutex. Write fills the slot, Run empties it and does the disk work unlocked, and Flush
 * waits until the slot is empty and the worker idle.
 */
#include "platform/services/BackgroundFileWriter.h"

#include <cstdio>
#include <utility>

#include "platform/services/AtomicFile.h"

namespace ff {

// _thread is declared last, so the mutex and flags exist before Run uses them.
BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file, std::string what)
    : _file(std::move(file)), _what(std::move(what)), _thread([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void BackgroundFileWriter::Write(std::string contents) {
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(contents);
    }
    _wake.notify_one();
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(_mutex);
    // Run empties the slot before it starts writing, so an empty slot alone would let Flush return
    // in mid-write.
    _done.wait(lock, [&] { return !_pending && !_writing; });
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _pending || _stopping; });
        if (!_pending) return; // stopping with nothing left to write
        std::string contents = std::move(*_pending);
        _pending.reset();
        _writing = true;
        lock.unlock();
        if (auto written = AtomicFile::Write(_file, contents); written.IsError())
            std::fprintf(stderr, "fourfold: %s was not saved: %s\n", _what.c_str(),
                         written.Error().Message().c_str());
        lock.lock();
        _writing = false;
        _done.notify_all();
    }
}

} // namespace ff
