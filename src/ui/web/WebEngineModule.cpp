// The entry of the web engine's module: the terminal loads the module, finds this function by its name and
// calls it once, before its first page.
#include "ui/web/WebEngine.h"

#include <string>
#include <utility>

extern "C" __attribute__((visibility("default"))) bool kqInstallWebEngine(
    const kq::WebEngine::OriginsProvider* operatorOrigins, const std::string* trustedAuthorityFile) {
    return kq::WebEngine::install({*operatorOrigins, *trustedAuthorityFile});
}
