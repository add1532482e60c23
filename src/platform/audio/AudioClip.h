#pragma once

#include "platform/audio/LinkGuard.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ff {

// A sound: a WAV or Ogg (Vorbis or Opus) file, known by the name it was
// loaded by. Reading a clip reads only its header, for its length; the
// device mixer decodes it on first play. A clip whose file is missing or not
// understood is empty: it plays silently and error() says why (Load also
// says so once on stderr).
class AudioClip {
public:
    // A name under the asset root without extension ("Sounds/click"): tries
    // .wav, .ogg, then the name as given. Names that are absolute or climb
    // out of the root with ".." are refused. The same file gives the same
    // clip while anyone holds it.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file, std::string name = {});

    const std::string& name() const { return _name; }
    const std::filesystem::path& path() const { return _path; }
    double length() const { return _length; } // seconds
    bool empty() const { return _length <= 0; }
    const std::string& error() const { return _error; }

private:
    AudioClip() = default;
    static std::shared_ptr<const AudioClip> Empty(std::string name, std::string error);
    static std::shared_ptr<const AudioClip> Find(std::string_view name);

    std::string _name;
    std::filesystem::path _path;
    double _length = 0;
    std::string _error;
};

} // namespace ff
