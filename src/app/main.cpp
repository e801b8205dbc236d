#include <QApplication>

#include "app/AppCommandLine.h"
#include "app/AppDesktopEntry.h"
#include "app/AppInstance.h"
#include "app/AppQuitSignals.h"
#include "app/AppServices.h"
#include "platform/AllocatorPolicy.h"
#include "platform/Environment.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"
#include "ui/ActivationReturn.h"
#include "ui/MainQueuePump.h"
#include "ui/QtTranslations.h"
#include "ui/RepaintPacer.h"
#include "ui/ScreenGuards.h"
#include "ui/WebEngineVariables.h"
#ifdef KQ_WEB_ENGINE
#include "app/HttpApiSettings.h"
#include "app/WebEngineLoader.h"
#include "app/core/WebOrigins.h"
#endif

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The platform Qt will start on, as it chooses it: its own -platform option, else QT_QPA_PLATFORM.
std::string platformName(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform") {
            return argv[i + 1];
        }
    }
    const std::string named = kq::Environment::value("QT_QPA_PLATFORM");
    return named.substr(0, named.find(':'));
}

// Everything the program writes of its environment, here, before any thread: libcurl and the resolver read
// the environment inside every transfer without a lock, so nothing writes it once a thread runs. Answers
// whether this start is a restart from the preferences.
bool prepareTheEnvironment(int argc, char** argv) {
    using kq::Environment;
    Environment::capture();
    const char* restartVariable = kq::AppInstance::kRestartedFromVariable;
    const bool restarted = Environment::variable(restartVariable).has_value();
    // Not passed on: a restart of this instance says so itself, and nothing it starts is a restart.
    Environment::unsetAtStart(restartVariable);
    // A profile folder stands in for the XDG folders of the libraries the terminal runs too (Qt's settings,
    // the web engine's storage, the graphics driver's shader cache), which name theirs from these variables;
    // they reach the web engine's processes and a restarted terminal alike.
    if (const std::filesystem::path profile = kq::StandardPaths::profileDirectory(); !profile.empty()) {
        for (const auto& [variable, folder] :
             {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
              std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}}) {
            Environment::setAtStart(variable, (profile / folder).string());
        }
    }
    // On X11, Qt's shared-memory image puts make every repaint wait for the X server's answer before the
    // buffer is used again: a round trip, and a sleep of the main thread, per repaint, twenty a second for
    // the headline row alone. The screens repaint small regions, which plain image requests carry without a
    // wait. A value the user set is kept.
    Environment::setAtStart("QT_XCB_NO_MITSHM", "1", false);
#ifdef KQ_WEB_ENGINE
    for (const auto& [name, value] :
         kq::WebEngineVariables::atStart(platformName(argc, argv), ::geteuid() == 0)) {
        Environment::setAtStart(name, value, false);
    }
#else
    (void)argc;
    (void)argv;
#endif
    return restarted;
}

// A terminal the preferences restarted waits for the one it replaces to let the data folder go; any other
// start hands over at once to a terminal that holds it.
std::chrono::milliseconds lockWait(bool restarted) {
    return restarted ? std::chrono::milliseconds(kq::AppInstance::kRestartWait)
                     : std::chrono::milliseconds(0);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread: the pictures and replies read on the pools' threads go back when dropped.
    kq::AllocatorPolicy::returnLargeBlocksAtOnce();
    // Read before any display is reached: the help, the version and a refusal need none, and start nothing.
    if (const auto status = kq::AppCommandLine::read(argc, argv, KQ_APP_VERSION)) {
        return *status;
    }
    const bool restarted = prepareTheEnvironment(argc, argv);
    QApplication app(argc, argv);
    // Qt has taken its own options out: one it does not take on this platform is refused before a window, a
    // lock or a hand-over.
    if (const auto status = kq::AppCommandLine::refuseUnknown(QApplication::arguments())) {
        return *status;
    }
    QApplication::setApplicationVersion(QStringLiteral(KQ_APP_VERSION));
    // The desktop matches the windows and notifications to the installed entry by its name; every window
    // carries the entry's icon.
    kq::AppDesktopEntry::install();
    // Before any file of the data folder is opened: one terminal writes them. A start that ends here writes
    // why in the log; the terminal that runs starts its log in its start-up order.
    const std::filesystem::path dataFolder = kq::StandardPaths::documentsDirectory();
    kq::AppInstance instance(dataFolder);
    instance.setActivationHandler(&kq::AppInstance::raiseVisibleWindow);
    switch (instance.start(lockWait(restarted))) {
    case kq::AppInstance::Start::First:
        break;
    case kq::AppInstance::Start::HandedOver:
        kq::Log::start();
        KQ_LOG_INFO(
            "another terminal runs on the data folder {}: handed over to it, which shows its window; "
            "this start ends",
            dataFolder.string());
        kq::Log::flush();
        return 0;
    case kq::AppInstance::Start::Refused:
        kq::Log::start();
        KQ_LOG_WARN(
            "another process holds the data folder {} ({}) and does not answer at {}: this start ends",
            dataFolder.string(), kq::AppInstance::lockFilePath(dataFolder).string(),
            kq::AppInstance::socketPath(dataFolder).toStdString());
        kq::Log::flush();
        return 1;
    }
    // The windows' own close buttons ask the delegate; the application ends only when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    kq::MainQueuePump::install();
    // Before the settings settle the interface language: the translations follow each change.
    kq::QtTranslations::install();
    kq::RepaintPacer::install();
    kq::ScreenGuards::install();
    kq::ActivationReturn::followEveryWindow();
#ifdef KQ_WEB_ENGINE
    // Before any window: the engine and the graphics context its pages share start with the first page.
    kq::WebEngineLoader::install([] { return kq::WebOrigins::operatorOrigins(); },
                                 kq::HttpApiSettings::read(kq::HttpApiSettings::defaultPath()).caFile);
#endif
    kq::AppServices services(KQ_APP_VERSION);
    // A quit signal asks no window: it ends whatever loop runs, a modal one included, and the stop follows.
    const kq::AppQuitSignals quitSignals(&kq::AppServices::quitOnSignal);
    if (!quitSignals.isInstalled()) {
        KQ_LOG_WARN("quit signals are not handled: the terminal stops only from its window");
    }
    services.start();

    KQ_LOG_INFO("terminal started");
    kq::Log::flush();
    const int status = QApplication::exec();
    services.stop();
    return status;
}
