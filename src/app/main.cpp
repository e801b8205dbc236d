#include <QApplication>

#include "app/AppQuitSignals.h"
#include "app/AppServices.h"
#include "platform/Log.h"
#include "ui/DisplayConnection.h"
#include "ui/MainQueuePump.h"
#include "ui/RepaintPacer.h"
#ifdef KQ_WEB_ENGINE
#include "app/HttpApiSettings.h"
#include "app/core/WebOrigins.h"
#include "ui/web/WebEngine.h"
#endif

int main(int argc, char** argv) {
    // The web engine's pages share the application's graphics contexts, which must be said before it starts.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kq::DisplayConnection::prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(KQ_APP_VERSION));
    // The windows' own close buttons ask the delegate; the application ends only when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    kq::MainQueuePump::install();
    kq::RepaintPacer::install();
#ifdef KQ_WEB_ENGINE
    // Before any window: the engine reads its switches once, when its first page is made.
    kq::WebEngine::install({[] { return kq::WebOrigins::operatorOrigins(); },
                            kq::HttpApiSettings::read(kq::HttpApiSettings::defaultPath()).caFile});
#endif
    kq::AppServices services(KQ_APP_VERSION);
    // A quit signal asks no window: it ends whatever loop runs, a modal one included, and the stop follows.
    const kq::AppQuitSignals quitSignals([] {
        KQ_LOG_INFO("terminal stopping");
        kq::AppServices::endEventLoops();
    });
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
