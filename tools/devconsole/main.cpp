/*
 * Starts the console: loads the settings, prepares folders and log, then runs the window until it
 * closes.
 */
#include "devconsole/client/DevConsoleSettings.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/ui/DevConsoleWindow.h"
#include "platform/Log.h"
#include "ui/MainQueuePump.h"

#include <QApplication>

#include <cstdio>
#include <string>

// The developer console: console 1 and console 2 over the test client, pointed at the test server of
// $XDG_CONFIG_HOME/kqdevconsole/devconsole.ini.
int main(int argc, char** argv) {
    using namespace kq::devconsole;
    std::string error;
    const auto settings = DevConsoleSettings::load(DevConsoleSettings::file(), &error);
    // Without settings the program ends with status 1 before any log or window exists, so the
    // reason goes to stderr.
    if (!settings) {
        std::fprintf(stderr, "kqdevconsole: %s\n", error.c_str());
        return 1;
    }
    DevConsoleSettings::useOwnFolders();
    settings->trustAuthority();
    kq::Log::start("kqdevconsole");
    QApplication app(argc, argv);
    kq::MainQueuePump::install();
    DevConsoleWindow window(VEZService::shareService(), *settings);
    window.show();
    const int status = app.exec();
    // The socket is closed while the window still exists, since locals are destroyed only on
    // return.
    VEZService::shareService().disconnectSocket();
    return status;
}
