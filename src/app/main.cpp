#include <QApplication>
#include <QSocketNotifier>

#include "app/AppBrokerDifferencePresenter.h"
#include "app/AppDelegate.h"
#include "app/AppTradeAccountStore.h"
#include "app/AppTradeLoginPresenter.h"
#include "app/HttpApiSettings.h"
#include "app/MarketDataLoginRoad.h"
#include "app/WebOrigins.h"
#include "http/Request.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "ui/MainQueuePump.h"
#include "ui/QtAlertPresenter.h"
#include "ui/ThemeColors.h"
#include "ui/WorkspaceSleepMonitor.h"
#ifdef KQ_WEB_ENGINE
#include "ui/web/WebEngine.h"
#endif

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// SIGTERM and SIGINT reach the event loop through a socket pair: the handler only writes a byte,
// which is all a signal handler may safely do.
std::array<int, 2> g_signalSockets{-1, -1};

void onQuitSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full socket already holds a pending wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
    errno = savedErrno;
}

bool installQuitSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSockets.data()) != 0) {
        KQ_LOG_ERROR("cannot create the signal socket pair: {}", std::strerror(errno));
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The web engine's pages share the application's graphics contexts, which must be said before it starts.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(KQ_APP_VERSION));
    // The windows' own close buttons ask the delegate; the application ends only when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    kq::MainQueuePump::install();
    kq::Log::start();
    // The data manager hears of the machine going to sleep and waking through the notification centre.
    kq::WorkspaceSleepMonitor sleepMonitor;
    // The appearance provider must be in place before the settings first pick a default skin.
    kq::ThemeColors::installDarkAppearanceProvider();
    kq::ThemeColors::installSkinPalette();
    kq::ThemeColors::installAlternatingRowColors();
    kq::QtAlertPresenter::install();
#ifdef KQ_WEB_ENGINE
    // Before any window: the engine reads its switches once, when its first page is made.
    kq::WebEngine::install({[] { return kq::WebOrigins::operatorOrigins(); },
                            kq::HttpApiSettings::read(kq::HttpApiSettings::defaultPath()).caFile});
#endif
    kq::AppBrokerDifferencePresenter::install();
    kq::AppTradeLoginPresenter::install();
    kq::AppTradeAccountStore::install();
    // Replies are routed by the tables these fill, so they come before any connection.
    kq::registerQuoteMessages();
    kq::registerHistoryMessages();

    std::unique_ptr<QSocketNotifier> quitNotifier;
    if (installQuitSignals()) {
        quitNotifier = std::make_unique<QSocketNotifier>(g_signalSockets[1], QSocketNotifier::Read);
        QObject::connect(quitNotifier.get(), &QSocketNotifier::activated, &app, [] {
            std::array<char, 16> drained{};
            while (::read(g_signalSockets[1], drained.data(), drained.size()) > 0) {
            }
            KQ_LOG_INFO("terminal stopping");
            QApplication::quit();
        });
    } else {
        KQ_LOG_WARN("quit signals are not handled: the terminal stops only from its window");
    }

    kq::Request::setApplicationShortVersion(KQ_APP_VERSION);
    // The market-data session objects are joined on the road into the login window; the connection life asks
    // the delegate whether the main window shows.
    kq::AppDelegate delegate(std::make_shared<kq::MarketDataLoginRoad>([] {
        const kq::AppDelegate* application = kq::AppDelegate::application();
        return application != nullptr && application->isMainWindowVisible();
    }));
    // The session proxy hears the network changes the delegate announces.
    const kq::ObserverToken networkForwarding = kq::NotificationCenter::defaultCenter().addObserver(
        std::string(kq::kNotificationNetworkHasChanged), [](const kq::Notification& notification) {
            kq::VEZProxy::shareProxy()->networkHasChanged(notification);
        });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&delegate] { delegate.applicationWillTerminate(); });
    delegate.applicationDidFinishLaunching();

    KQ_LOG_INFO("terminal started");
    kq::Log::flush();
    const int status = QApplication::exec();
    // Windows closed just before the end go now, so that their web pages end before the engine's profile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kq::Log::flush();
    return status;
}
