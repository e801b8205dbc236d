#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kq {

// Starts the terminal's web pages on the web engine: once installed, WebPage::make() gives pages that show in
// place. When the engine is switched off (KQ_WEB_ENGINE=off) or cannot start, nothing is installed, a log
// line says why, and pages keep opening in the desktop's browser. Main thread only, after the application
// object.
class WebEngine {
public:
    // The environment switch; "off" keeps the engine from starting.
    static constexpr const char* kSwitchVariable = "KQ_WEB_ENGINE";
    using OriginsProvider = std::function<std::vector<std::string>()>;

    struct Settings {
        // The origins whose pages may post script messages when a screen names none, asked at each message.
        OriginsProvider operatorOrigins;
        // A PEM file of one more certificate authority that pages served over HTTPS may be signed by (the
        // local market's); empty for none.
        std::string trustedAuthorityFile;
    };

    // True when the pages now show in place.
    static bool install(Settings settings);
    // Puts the desktop browser's pages back.
    static void uninstall();
    // Whether the engine may start here; the reason when it may not.
    static bool canStart(std::string* reason = nullptr);
    // The origins of the settings' provider, or none.
    static std::vector<std::string> operatorOrigins();
    static const std::string& trustedAuthorityFile();
};

}  // namespace kq
