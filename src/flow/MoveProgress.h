#pragma once

#include "core/LinkGuard.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flow/ProgressFile.h"
#include "localization/SpecialTagReplacer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Text.h"

// The "Move progress" popup of the settings: Export writes the progress to a
// file in the player's home directory, Import reads it back from there (a
// desktop game has no file picker, so the popup shows the place). An import
// that would lower any language's level or the coins asks first, listing
// what would go down; an accepted import shows at once in the whole game.
class MoveProgress : public ff::Behaviour {
    FF_COMPONENT(MoveProgress)

    static constexpr double kLongestFlightSeconds = 5;

    ff::Ref<ff::Text> txtFilePath; // the file's full path
    ff::Ref<ff::Text> txtStatus;   // what the last export or import did
    // The explanation: a status shows in its place, so the popup needs no
    // room kept empty for one (may be absent).
    ff::Ref<ff::Object> txtInfo;
    ff::Ref<ff::Object> confirmPanel;
    ff::Ref<ff::Text> txtLosses; // on the confirm panel: a line per thing that goes down
    // Empty: ProgressFile::DefaultFile(), looked up each time the popup opens.
    std::filesystem::path file;

    const std::filesystem::path& path() const { return _path; }

    void OnEnable() override;
    void OnExportButtonPressed();
    void OnImportButtonPressed();
    void OnConfirmImportPressed();
    void OnCancelImportPressed();
    void OnCloseButtonPressed();

    void RemapRefs(const ff::RefRemapper& map) override;

private:
    void Import(ProgressFile::Contents contents);
    // Coins of this run still in the air would land on the progress that
    // replaced theirs; the import waits for them.
    ff::Routine ImportOnceCoinsLanded(ProgressFile::Contents contents);
    void ImportNow(const ProgressFile::Contents& contents);
    void ShowTheGameTheStore();
    void ShowStatus(const std::string& tag, std::vector<SpecialTagReplacer> replacers = {});
    std::string LossLine(const ProgressFile::Loss& loss) const;

    std::filesystem::path _path;
    std::optional<ProgressFile::Contents> _awaitingConfirmation;
};
