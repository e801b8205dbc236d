#pragma once

#include <functional>
#include <string>
#include <string_view>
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
    // Whether pages are drawn by the processor rather than composed through the graphics device: on a
    // platform without a screen, and where the device's renderer (`renderer`, empty when no device context
    // could be made) is itself a software rasteriser, as a virtual display's is. Composing through such a
    // device gains nothing and costs the page's window its first present: half a second late, showing
    // whatever its buffers last held.
    static bool drawsPagesByProcessor(std::string_view platform, std::string_view renderer);
    // The origins of the settings' provider, or none.
    static std::vector<std::string> operatorOrigins();
    static const std::string& trustedAuthorityFile();
};

}  // namespace kq
