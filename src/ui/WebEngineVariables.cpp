/*
 * Builds a list of name and value pairs from two facts about the run, and writes nothing to the
 * environment itself.
 */
#include "ui/WebEngineVariables.h"

namespace kq {

std::vector<std::pair<std::string, std::string>> WebEngineVariables::atStart(std::string_view platform,
                                                                             bool superuser) {
    std::vector<std::pair<std::string, std::string>> variables;
    if (superuser) variables.emplace_back("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (platform == "offscreen" || platform == "minimal") {
        variables.emplace_back("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        variables.emplace_back("QT_QUICK_BACKEND", "software");
    }
    // Added in every case, so the list is never empty: "xcb" without superuser gives this pair
    // alone, "offscreen" with superuser gives four.
    variables.emplace_back("force_s3tc_enable", "true");
    return variables;
}

}  // namespace kq
