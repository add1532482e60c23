/*
 * Settles which privacy statement to open: a given release address wins, then the installed page
 * for the current language, then the English one.
 */
#include "services/PrivacyPage.h"

#include "localization/LocalizationManager.h"
#include "platform/base/TextCase.h"
#include "platform/services/Device.h"

namespace PrivacyPage {

std::string Address(const std::string& releaseAddress) {
    if (!releaseAddress.empty()) return releaseAddress;
    const ff::Device& device = ff::Device::Current();
    const LocalizationManager* localization = LocalizationManager::Instance();
    const std::string code = localization ? localization->getCurrentLanguageCode() : "EN";
    // The language code is lower-cased to match the file names, so "EN" gives privacy-en.html.
    std::string page = device.OwnPageUrl("privacy-" + ff::TextCase::ToLower(code, "") + ".html");
    return page.empty() ? device.OwnPageUrl("privacy-en.html") : page;
}

} // namespace PrivacyPage
