// String tables: the bytes of a strings-xx.xml file parsed as the
// localization manager parses a table, and every tag in it looked up.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "localization/LocalizationManager.h"
#include "platform/base/XmlDocument.h"
#include "platform/base/XmlElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ff::XmlDocument table = ff::XmlDocument::Parse(text);
    if (!table) {
        FF_FUZZ_EXPECT(!table.error().empty());
        FF_FUZZ_EXPECT(table.Root().IsEmpty());
        return 0;
    }
    const ff::XmlElement root = LocalizationManager::TableRoot(table);
    // The tags the table names, each found again by its look-up, and a
    // few the game asks for that the table may lack.
    std::vector<std::string> tags{"txtEpisode", "txtLevel", "txtPlay", ""};
    root.ForEachDescendant({}, [&](const ff::XmlElement& element) {
        (void)element.Text();
        (void)element.Children();
        if (element.Name() == "string")
            if (auto name = element.Attribute("name")) tags.push_back(*name);
        return tags.size() < 256;
    });
    for (const std::string& tag : tags) {
        const std::optional<std::string> found = LocalizationManager::TextForTag(root, tag);
        if (found) FF_FUZZ_EXPECT(!root.IsEmpty());
    }
    return 0;
}
