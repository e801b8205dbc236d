#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kq {

// Shows the terminal's web pages on the web engine without loading it at start: the engine's module (in the
// module folder an installed program's layout file names, else beside the program, as in a build) and the
// graphics context its pages share are set up when the first page must show or load something. A session that
// shows no page maps neither the engine nor the software rasteriser a machine without a graphics card draws
// with. Pages made before then keep what they are told and hand it to the engine's page once it is made;
// removing the profile's cookies waits for the engine's start. When the module cannot be loaded or the engine
// cannot start, pages open in the desktop's browser, as without the engine. Main thread only, after the
// application object.
class WebEngineLoader {
public:
    using OriginsProvider = std::function<std::vector<std::string>()>;
    // The module's file name, in the program's folder.
    static constexpr const char* kModuleFile = "kqterminal-web.so";
    // The install's layout file among the resources, and its key naming the module folder relative to the
    // program's folder.
    static constexpr const char* kLayoutFile = "InstallLayout.ini";
    static constexpr const char* kModuleFolderKey = "folders/modules";

    // The module's path: in the folder the layout file under `resources` names relative to `programFolder`,
    // else beside the program.
    static std::string modulePath(const std::string& programFolder, const std::string& resources);

    // Installs the page factory that starts the engine with the first page that needs it.
    static void install(OriginsProvider operatorOrigins, std::string trustedAuthorityFile);
    // How many times the engine's start was tried (once at most per install); whether it has started.
    static int startsTried();
    static bool isStarted();
};

}  // namespace kq
