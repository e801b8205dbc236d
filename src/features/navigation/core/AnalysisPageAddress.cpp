#include "features/navigation/core/AnalysisPageAddress.h"

#include "foundation/AppSetting.h"
#include "foundation/StringUtils.h"

namespace kq {

std::string AnalysisPageAddress::addressFor(const Inputs& inputs) {
    // A host with a scheme, a path or a port separator would let the setting aim the page elsewhere.
    if (inputs.host.empty() || inputs.host.find_first_of("/?#@:\\ ") != std::string::npos) {
        return {};
    }
    const std::string style = inputs.skinType > 0 ? "b" : "w";
    std::string lan = "CN";
    if (inputs.language == AppSetting::kLangTraditionalChinese) {
        lan = "Big";
    } else if (inputs.language == AppSetting::kLangEnglish) {
        lan = "EN";
    }
    const std::string proxy = inputs.publicEdition ? std::string(kPublicProxy) : inputs.org;
    return "https://" + inputs.host + std::string(kPath) + "?style=" + style + "&Lan=" + lan +
           "&proxy=" + StringUtils::C_UTF8String(proxy) +
           "&fakeParam=" + StringUtils::C_UTF8String(inputs.passportID);
}

}  // namespace kq
