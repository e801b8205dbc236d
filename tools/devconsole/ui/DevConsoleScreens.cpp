/*
 * Opens the listed screens in windows of their own, after one shared log-in to the test server.
 * open() checks the index and hands logIn() a callback, which shows the window or reports the
 * error. The first logIn() sets up the shared data manager on the main thread, then connects on
 * the blocking pool and returns to the main queue with the outcome. Calls made meanwhile wait in
 * m_waiting and are answered together. The state flags are touched on the main thread only, and
 * m_alive tells a late report whether the object still exists.
 */
#include "devconsole/ui/DevConsoleScreens.h"

#include "features/boards/ui/KQSmartViewController.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDController.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewController.h"
#include "features/stockdetail/ui/StockDetailOfKLineViewConroller.h"
#include "features/stockdetail/ui/StockDetailOf_TickDataViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "net/KQCommunicator.h"
#include "platform/DispatchQueue.h"
#include "platform/Error.h"
#include "platform/MainQueue.h"
#include "ui/ViewController.h"

#include <QVBoxLayout>

#include <filesystem>
#include <utility>

namespace kq::devconsole {

namespace {

// A card of the stock page, hosted as the page would: told its security, then shown.
template <class Card>
std::unique_ptr<ViewController> makeDetailCard(const std::string& code) {
    auto card = std::make_unique<Card>();
    card->onItemChangeWithStockCode(code);
    return card;
}

// The same for a card that reads market data: over the console's own service, for its signed-in user and
// its settings.
template <class Card>
std::unique_ptr<ViewController> makeQuoteCard(const std::string& code) {
    auto card = std::make_unique<Card>(KQRDSDataManager::defaultManager(), AppUser::defaultUser(),
                                       AppSetting::defaultSetting());
    card->onItemChangeWithStockCode(code);
    return card;
}

}  // namespace

const std::vector<DevConsoleScreens::Screen>& DevConsoleScreens::screens() {
    // Built once, on first use. The position in this list is the index that open() takes, so
    // moving an entry changes which screen an index opens. The two numbers that end an entry are
    // the width and height of its window.
    static const std::vector<Screen> list{
        {"Older depth ladder", makeQuoteCard<StockDetailOfBuySellViewController>, 300, 260},
        {"Depth-level chooser",
         [](const std::string&) -> std::unique_ptr<ViewController> {
             return std::make_unique<StockDetailOfBuySellViewChooseDController>();
         },
         70, 50},
        {"Older tick list", makeQuoteCard<StockDetailOf_TickDataViewController>, 360, 200},
        {"Older chart card",
         [](const std::string& code) -> std::unique_ptr<ViewController> {
             // This card receives its security in the constructor, so the code is looked up when
             // the window is made and no onItemChangeWithStockCode call follows.
             return std::make_unique<StockDetailOfKLineViewConroller>(
                 KQRDSDataManager::defaultManager()->securities().searchStockByCode(code), 0);
         },
         320, 250},
        {"Empty venue panel", makeDetailCard<KQSmartViewController>, 200, 25},
    };
    return list;
}

DevConsoleScreens::DevConsoleScreens(DevConsoleSettings settings) : m_settings(std::move(settings)) {}

DevConsoleScreens::~DevConsoleScreens() {
    *m_alive = false;
    // The link exists only once a log-in was started. The shared manager is told to drop it too,
    // so that it does not go on using a link this object has closed. Callbacks still waiting for a
    // log-in are not called.
    if (m_link) {
        m_link->disConnectServer();
        KQRDSDataManager::defaultManager()->setCommunicator(nullptr);
    }
}

std::string DevConsoleScreens::firstCode() const {
    return m_settings.sampleCodes.empty() ? std::string("E00700") : m_settings.sampleCodes.front();
}

void DevConsoleScreens::open(size_t index, const std::string& code,
                             std::function<void(QWidget* window, const std::string& error)> opened) {
    if (index >= screens().size()) {
        if (opened) {
            opened(nullptr, "no such screen");
        }
        return;
    }
    const std::string shown = code.empty() ? firstCode() : code;
    // When already logged in, this runs at once and the window is up before open() returns;
    // otherwise it runs later from the main queue. The code was settled beforehand, so an empty
    // one has already become firstCode().
    logIn([this, index, shown, opened = std::move(opened)](const std::string& error) {
        QWidget* window = error.empty() ? show(index, shown) : nullptr;
        if (opened) {
            opened(window, error);
        }
    });
}

QWidget* DevConsoleScreens::show(size_t index, const std::string& code) {
    const Screen& screen = screens()[index];
    auto* window = new DevConsoleScreenWindow(screen.make(code), screen.title + " — " + code);
    window->resize(screen.width, screen.height);
    window->show();
    return window;
}

void DevConsoleScreens::logIn(std::function<void(const std::string& error)> done) {
    if (m_loggedIn) {
        done({});
        return;
    }
    // Queued before the m_loggingIn test, so a second open() during a connect joins the running
    // log-in instead of starting another.
    m_waiting.push_back(std::move(done));
    if (m_loggingIn) {
        return;
    }
    m_loggingIn = true;
    // The terminal's service parses the replies and pushes of the messages it knows, as at the terminal's
    // start.
    registerQuoteMessages();
    registerHistoryMessages();
    const auto& manager = KQRDSDataManager::defaultManager();
    // The sample codes are the securities the cache keeps; the console's own folders hold their files.
    auto group = std::make_shared<CMarketGroup>();
    const auto folder = DevConsoleSettings::folder() / "markets";
    // The letter is the first character of a security code and also names the market's folder, so
    // codes starting with E belong to HK and use markets/E.
    for (const auto& [letter, name] :
         {std::pair{'E', "HK"}, std::pair{'A', "SZ"}, std::pair{'B', "SH"}, std::pair{'N', "US"}}) {
        group->addMarketWithType(letter, (folder / std::string(1, letter)).string(), name);
    }
    for (const auto& code : m_settings.sampleCodes) {
        // The empty test must come first, since front() on an empty string is undefined. "E00700"
        // is looked up under 'E' and added there with a new CStock; a code whose letter has no
        // market is left out.
        if (const auto market = code.empty() ? nullptr : group->findMarketWithType(code.front())) {
            market->addToStockCopyFromStock(code, CStock::create());
        }
    }
    manager->cacheManager()->setMarketGroup(group);
    KQRDSRequestProxy::shareProxy()->setDataManager(manager);
    // The level choice of the depth screens is kept per user, in the console's own folders; the test
    // server's accounts see live Hong Kong data, as the terminal's log-in would record.
    AppUser::defaultUser().setUAPID(m_settings.userName);
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    m_link =
        KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("devconsole-screens"));
    auto host = ServerHost::serverWithHost(m_settings.host, m_settings.port);
    host->setKey("A");
    m_link->setServerHost(host);
    manager->setCommunicator(m_link);
    // Connecting blocks: it runs on the blocking pool and reports on the main queue.
    DispatchQueue::blocking()->async([link = m_link, manager, user = m_settings.userName,
                                      password = m_settings.password, alive = m_alive, this] {
        Error connectError;
        std::string error;
        if (!link->connectServerWithTimeOut(kConnectTimeoutSeconds, &connectError)) {
            error = "no connection to the test server: " + connectError.description;
        } else {
            VEZLoginRequest login;
            login.setUserName(user);
            login.setUserPassword(password);
            // An empty error means that the login was sent. The server's answer is not awaited
            // here, so m_loggedIn stands for a sent login.
            if (!manager->sendRequestData(login.toData(), login.type())) {
                error = "the login was not sent";
            }
        }
        MainQueue::shared().async([alive, this, error] {
            // The flag is shared, so it can be read even after the object is gone. Destruction and
            // this check both happen on the main thread, so the object cannot vanish between the
            // check and the uses below.
            if (!*alive) {
                return;
            }
            m_loggingIn = false;
            m_loggedIn = error.empty();
            // The list is moved out before any callback runs, because a callback may call open()
            // again. After a failure both flags are false, so such a call starts a new log-in and
            // queues itself in the emptied m_waiting without disturbing this loop.
            auto waiting = std::move(m_waiting);
            m_waiting.clear();
            for (auto& report : waiting) {
                report(error);
            }
        });
    });
}

DevConsoleScreenWindow::DevConsoleScreenWindow(std::unique_ptr<ViewController> controller,
                                               const std::string& title)
    : m_controller(std::move(controller)) {
    // Nobody keeps the pointer that show() creates with new, so the window deletes itself, and
    // with it the controller, when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_controller->view());
}

// Defined here because the header only declares ViewController, and deleting it through unique_ptr
// needs the full type.
DevConsoleScreenWindow::~DevConsoleScreenWindow() = default;

}  // namespace kq::devconsole
