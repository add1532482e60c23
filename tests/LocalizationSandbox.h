#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "localization/LocalizationManager.h"
#include "platform/content/ContentError.h"
#include "platform/services/DeviceLocale.h"
#include "platform/services/PrefsStore.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace ff {

// A scene of its own, an empty in-memory preferences store and an asset root
// in a temp directory for string tables and pictures; everything it changes
// is put back when it goes.
class LocalizationSandbox {
public:
    LocalizationSandbox()
        : _prefs(PrefsStore::OpenInMemory()), _oldPrefs(PrefsStore::Current()),
          _oldRoot(ResourceLoader::Instance().Root()) {
        Time::Reset();
        PrefsStore::SetCurrent(_prefs.get());
        ResourceLoader::Instance().SetRoot(_assets.path());
        DeviceLocale::SetOverrideLanguageName("English");
        ContentError::Clear();
        _scene = std::make_unique<Scene>();
    }
    ~LocalizationSandbox() {
        _scene.reset();
        ContentError::Clear();
        DeviceLocale::SetOverrideLanguageName("");
        ResourceLoader::Instance().SetRoot(_oldRoot);
        PrefsStore::SetCurrent(_oldPrefs);
        Time::Reset();
    }
    LocalizationSandbox(const LocalizationSandbox&) = delete;
    LocalizationSandbox& operator=(const LocalizationSandbox&) = delete;

    // Writes the table of a language code (as it appears in the file name).
    void Table(std::string_view fileCode, std::string_view xml) const {
        _assets.Write(
            std::filesystem::path("Localization/Xmls") / ("strings-" + std::string(fileCode) + ".xml"), xml);
    }
    // A table with the one entry txtLevel.
    void LevelTable(std::string_view fileCode, std::string_view text) const {
        Table(fileCode,
              "<Resources><string name=\"txtLevel\" text=\"" + std::string(text) + "\"/></Resources>");
    }
    void File(std::string_view relative, std::string_view bytes) const {
        _assets.Write(std::string(relative), bytes);
    }
    // Any bytes do: a sprite is looked up by file and decoded only when drawn.
    void Picture(std::string_view relative) const { _assets.Write(std::string(relative) + ".png", "png"); }

    // The next run of the game: a fresh scene over the same store and assets.
    void Restart() {
        _scene.reset();
        _scene = std::make_unique<Scene>();
    }
    // The manager, created (and woken) on first access like in the game.
    LocalizationManager& Manager() const { return *LocalizationManager::Instance(); }
    PrefsStore& prefs() const { return *_prefs; }
    Scene& scene() const { return *_scene; }
    const std::filesystem::path& root() const { return _assets.path(); }

private:
    TempDir _assets{"loc"};
    std::unique_ptr<PrefsStore> _prefs;
    PrefsStore* _oldPrefs;
    std::filesystem::path _oldRoot;
    std::unique_ptr<Scene> _scene;
};

} // namespace ff
