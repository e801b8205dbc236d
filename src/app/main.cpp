#include <QApplication>

#include "app/AppQuitSignals.h"
#include "app/AppServices.h"
#include "platform/Log.h"
#include "ui/DisplayConnection.h"
#include "ui/MainQueuePump.h"
#include "ui/QtTranslations.h"
#include "ui/RepaintPacer.h"
#ifdef KQ_WEB_ENGINE
#include "app/HttpApiSettings.h"
#include "app/WebEngineLoader.h"
#include "app/core/WebOrigins.h"
#endif

int main(int argc, char** argv) {
    kq::DisplayConnection::prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(KQ_APP_VERSION));
    // The desktop matches the windows to the installed entry (and its icon) by this name.
    QApplication::setDesktopFileName(QStringLiteral("org.kqterminal.KQTerminal"));
    // The windows' own close buttons ask the delegate; the application ends only when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    kq::MainQueuePump::install();
    // Before the settings settle the interface language: the translations follow each change.
    kq::QtTranslations::install();
    kq::RepaintPacer::install();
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
