/*
 * Connects to the market-data server, turns the asynchronous frame traffic into blocking calls,
 * and sends the requests a screen needs for one security. login(), requestAccountInfo() and
 * requestUAP_VerifyAccount() go through exchange(), which subscribes for the reply types, writes
 * the request and sleeps until onReceiveRowData() fills the slot, onLinkDropped() ends the call or
 * the time runs out. The static shortcuts don't wait: they queue requests with the data service
 * and return the report cached at that moment. A data service must be set first and
 * connectToHost() called before a blocking call can succeed. Settings and call state have separate
 * mutexes, so changing a time-out does not touch a waiting call.
 */
#include "marketdata/service/KQRDSRequestProxy.h"

#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/transport/KQQuoteRequestFactory.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "net/KQCommunicator.h"
#include "net/MarketDataFrame.h"
#include "net/WaitDuration.h"
#include "platform/Immortal.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

namespace kq {
namespace {

// 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// The code rules the shortcuts need: a market letter before the exchange code ("E" Hong Kong, "B"
// Shanghai, whose science and technology board is "B688"), and the security master's type letters.
bool isHK(std::string_view code) {
    return code.starts_with("E");
}
bool isSH(std::string_view code) {
    return code.starts_with("B");
}
// "B688001" matches, "B600000" does not.
bool isKeChuang(std::string_view code) {
    return code.starts_with("B688");
}
// The whole string must equal the letter; a longer type that merely starts with it does not count.
bool isIndex(std::string_view securityType) {
    return securityType == "I";
}
bool isStock(std::string_view securityType) {
    return securityType == "A";
}

// The one code for which the full report sends indexDataEx twice, with first argument 0 and then
// 1.
constexpr std::string_view kIndexWithSecondKind = "EHSI";

// Sends what a maker gives; an empty maker or no request sends nothing.
template <class Maker, class... Args>
void sendMade(KQRDSDataManagerProtocol& dataManager, const Maker& maker, const std::string& code,
              const std::weak_ptr<void>& sender, Args&&... args) {
    // Tested before the call because an empty maker cannot be invoked.
    if (!maker) {
        return;
    }
    // `args` go to the maker only; `code` and `sender` go to the data service with the finished
    // request. Callers therefore name the code twice when the maker needs it too.
    if (auto request = maker(std::forward<Args>(args)...)) {
        dataManager.sendRequest(std::move(request), code, sender);
    }
}

// The maker takes the data type first and the code second.
void sendItems(KQRDSDataManagerProtocol& dataManager, const KQQuoteRequestFactory& makers,
               const std::string& code, const std::weak_ptr<void>& sender, int32_t dataType) {
    sendMade(dataManager, makers.itemsData, code, sender, dataType, code);
}

}  // namespace

// The static is initialised once even if several threads make the first call together.
std::shared_ptr<KQRDSRequestProxy> KQRDSRequestProxy::shareProxy() {
    // Never destroyed: its exchanges may still finish on other threads while the process ends.
    static const std::shared_ptr<KQRDSRequestProxy>& proxy =
        makeImmortal<std::shared_ptr<KQRDSRequestProxy>>(create());
    return proxy;
}

// The proxy must be owned by a shared_ptr, because exchange() hands weak_from_this() to its
// callbacks. The private tag type keeps code outside the class from constructing one any other
// way.
std::shared_ptr<KQRDSRequestProxy> KQRDSRequestProxy::create() {
    return std::make_shared<KQRDSRequestProxy>(Private{});
}

KQRDSRequestProxy::KQRDSRequestProxy(Private) {}

// Returns a copy of the pointer, so the caller keeps the service alive after the lock is released,
// even if setDataManager() replaces it meanwhile.
std::shared_ptr<KQRDSDataManagerProtocol> KQRDSRequestProxy::dataManager() const {
    std::lock_guard lock(m_settingsMutex);
    return m_dataManager;
}

// A call already under way holds its own pointer and finishes with the previous service; later
// calls see the new one.
void KQRDSRequestProxy::setDataManager(std::shared_ptr<KQRDSDataManagerProtocol> dataManager) {
    std::lock_guard lock(m_settingsMutex);
    m_dataManager = std::move(dataManager);
}

// Asks the data service afresh each time and keeps no copy, so a replaced chain is picked up by
// the next call.
std::shared_ptr<KQSmartCommunicationProtocol> KQRDSRequestProxy::communicator() const {
    const auto manager = dataManager();
    return manager ? manager->communicator() : nullptr;
}

// The checks run from cheapest to most costly: network, data service, chain, then the blocking
// connect. A null server counts as not local, so it is refused too while the network status is 0.
bool KQRDSRequestProxy::connectToHost(std::shared_ptr<ServerHost> server, Error* error) {
    // Without a network the attempt is refused at once, but a server on this machine is reached without one.
    if (AppUser::defaultUser().status() == 0 && !(server && isLoopbackHost(server->host()))) {
        // Returning here, before the data service is consulted, leaves an existing chain and its
        // server untouched.
        setError(error, std::system_category().name(), ENETUNREACH,
                 std::system_category().message(ENETUNREACH));
        return false;
    }
    const auto manager = dataManager();
    if (!manager) {
        KQ_LOG_ERROR("VEZ: no data service to connect through");
        setError(error, std::string(kErrorDomain), kErrorNoDataManager, "no market-data service");
        return false;
    }
    auto comm = manager->communicator();
    if (!comm) {
        // Built once; later connects only point it elsewhere.
        auto socket = std::make_shared<KQCommunicator>(std::string(kCommunicatorQueueName));
        comm = KQSmartCommunicator::smartWithCommunicator(std::move(socket));
        // Handed over before connecting, so the data service is already the delegate when the
        // connection reports its first events.
        manager->setCommunicator(comm);
    }
    // Taken now because `server` is moved into the chain on the next line and is null by the time
    // the success is logged.
    const std::string description = server ? server->description() : std::string();
    comm->setServerHost(std::move(server));
    const bool connected = comm->connectServerWithTimeOut(connectTimeOut(), error);
    if (connected) {
        KQ_LOG_INFO("VEZ: 行情服务器连接成功：{}", description);
    }
    return connected;
}

// Only the request's own response type is accepted. Without a frame the result is null; with one,
// it is whatever the parser makes of it.
std::shared_ptr<VEZLoginResponse> KQRDSRequestProxy::login(const VEZLoginRequest& request) {
    const auto frame = exchange(request, {request.responseType()}, loginTimeOut());
    return frame ? VEZLoginResponse::objectWithData(*frame) : nullptr;
}

std::shared_ptr<VEZAccountInfoResponse> KQRDSRequestProxy::requestAccountInfo(
    const VEZAccountInfoRequest& request) {
    // The answer may come in either of two frame types. Whichever arrives first ends the wait, and
    // the same parser reads both.
    const std::vector<int16_t> replyTypes = {request.responseType(), VEZAccountInfoResponse::kExtendedType};
    const auto frame = exchange(request, replyTypes, accountInfoTimeOut());
    return frame ? VEZAccountInfoResponse::objectWithData(*frame) : nullptr;
}

std::shared_ptr<RDSUAP_VerifyAccountResponse> KQRDSRequestProxy::requestUAP_VerifyAccount(
    const RDSUAP_VerifyAccountRequest& request) {
    const auto frame = exchange(request, {request.responseType()}, verifyAccountTimeOut());
    return frame ? RDSUAP_VerifyAccountResponse::objectWithData(*frame) : nullptr;
}

std::optional<Bytes> KQRDSRequestProxy::exchange(const VEZBaseRequest& request,
                                                 std::vector<int16_t> replyTypes, double timeOutSeconds) {
    // Checked before any waiting, so the main thread is not even held up in the queue for its
    // turn.
    if (MainQueue::isMainThread()) {
        KQ_LOG_ERROR("VEZ: blocking request {} refused on the main thread", request.type());
        return std::nullopt;
    }
    const auto manager = dataManager();
    // The same chain object is used for the loss count, the connection check and the drop watch,
    // so the counts compared below belong to one chain.
    const auto comm = manager ? manager->communicator() : nullptr;
    // Read before the link is looked at: a loss after this names another link than the request's.
    const uint64_t losses = comm ? comm->lossCount() : 0;
    if (!comm || !comm->isConnected()) {
        return std::nullopt;
    }
    {
        std::unique_lock lock(m_conditionMutex);
        // Waiting for a turn has no time limit of its own; the time-out starts only after sending.
        // With the defaults, a log-in queued behind an account call can wait about 12 s and then
        // up to 6 s for its own reply.
        m_condition.wait(lock, [this] { return !m_busy; });
        m_busy = true;
        // Cleared in the same locked step that sets m_busy, so a drop left over from the previous
        // call cannot end this one.
        m_linkDropped = false;
        m_expectedTypes = std::move(replyTypes);
        // Whatever came in between calls is no answer to this one.
        m_receiveData.reset();
    }
    // A link that drops under the call ends it at once: no answer can come on it any more. The news comes
    // on the main queue, where the link may already be back: the loss count tells whether it is this link's.
    const ObserverToken dropWatch = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationDidDisconnect),
        [weak = weak_from_this(), comm, losses](const Notification&) {
            // Example: with a count of 3 at the start, late news of the third loss still finds 3
            // and is ignored, while a drop under this call raises the count and gets through.
            if (comm->lossCount() == losses) return;
            // The weak pointer keeps a pending notification from prolonging the proxy's life.
            if (const auto self = weak.lock()) self->onLinkDropped();
        });
    // Covers a loss between reading the count and adding the observer, whose notification may have
    // gone out with nobody listening. The observer must be added first and the count checked
    // second; the other way round leaves a gap.
    if (comm->lossCount() != losses) {
        onLinkDropped();
    }
    // Declared outside the locked block so that it lasts through the wait. Subscribing comes
    // before sending, so even a very quick reply finds a taker.
    KQSubscription subscription;
    {
        // The lock is held because m_expectedTypes is read here.
        std::lock_guard lock(m_conditionMutex);
        // Reply frames have no reply class and name no security.
        subscription = subscribeQuotes(manager, {std::string()}, m_expectedTypes,
                                       [weak = weak_from_this()](const QuoteUpdate& update) {
                                           if (const auto self = weak.lock()) {
                                               self->onReceiveRowData(update.frame);
                                           }
                                       });
    }
    // A write that fails ends as a time-out.
    manager->sendRequestData(request.toData(), request.type());

    std::optional<Bytes> reply;
    // Copied out under the lock, since the next call resets m_linkDropped once this one gives up
    // its turn.
    bool dropped = false;
    {
        std::unique_lock lock(m_conditionMutex);
        // The condition is tested before sleeping, so a reply or drop that came before this point
        // ends the wait at once. Spurious wake-ups go back to sleep for the time that is left.
        m_condition.wait_for(lock, waitDuration(timeOutSeconds),
                             [this] { return m_receiveData.has_value() || m_linkDropped; });
        // A reply wins over a drop: if both happened, the frame is still returned and the drop is
        // not logged. The exchange also empties the slot.
        reply = std::exchange(m_receiveData, std::nullopt);
        dropped = m_linkDropped;
        // With no expected types left, a frame arriving before the subscription ends matches
        // nothing, although m_busy is still set.
        m_expectedTypes.clear();
    }
    // Still marked busy, so the next call cannot take a frame meant for this one.
    subscription.reset();
    {
        std::lock_guard lock(m_conditionMutex);
        m_busy = false;
    }
    // Wakes the calls queued at the top of exchange(); one of them finds m_busy false and takes
    // the turn, the others sleep again.
    m_condition.notify_all();
    if (!reply && dropped) {
        KQ_LOG_WARN("VEZ: the link dropped under request {}", request.type());
    } else if (!reply) {
        KQ_LOG_WARN("VEZ: no reply to request {} within {} s", request.type(), timeOutSeconds);
    }
    return reply;
}

// Reached from the disconnect notification and from exchange() itself, so it takes the lock on its
// own and must not be called with m_conditionMutex held.
void KQRDSRequestProxy::onLinkDropped() {
    {
        std::lock_guard lock(m_conditionMutex);
        // Without a call under way there is nobody to wake, and the next call starts with the flag
        // cleared anyway.
        if (!m_busy) {
            return;
        }
        m_linkDropped = true;
    }
    m_condition.notify_all();
}

// Runs on the delivering thread and hands the frame over to the thread waiting in exchange(). A
// frame whose head cannot be read is ignored.
bool KQRDSRequestProxy::onReceiveRowData(const Bytes& frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return true;
    }
    bool taken = false;
    {
        std::lock_guard lock(m_conditionMutex);
        // The first matching frame wins: while the slot is full, a second one of the same type is
        // left alone, so the waiting call cannot see its reply replaced.
        if (m_busy && !m_receiveData &&
            std::find(m_expectedTypes.begin(), m_expectedTypes.end(), head->type) != m_expectedTypes.end()) {
            // Stores a copy, because the caller's frame is only borrowed for the length of this
            // call.
            m_receiveData = frame;
            taken = true;
        }
    }
    if (taken) {
        // Must be notify_all: queued calls sleep on the same condition variable, and a single
        // wake-up could go to one of them, leaving the call that has its reply asleep until its
        // time-out.
        m_condition.notify_all();
    }
    return true;
}

// Like the other controls below, holds the chain through a local shared_ptr, so it stays alive
// until the control returns even if the data service swaps it.
void KQRDSRequestProxy::disconnectServer() {
    if (const auto comm = communicator()) {
        comm->disConnectServer();
    }
}

void KQRDSRequestProxy::ping() {
    if (const auto comm = communicator()) {
        comm->startPingTimer();
    }
}

// Goes to the data service rather than the chain. The interface's default does nothing, so the
// effect depends on the service overriding it.
void KQRDSRequestProxy::reopenChannels() {
    if (const auto manager = dataManager()) {
        manager->reopenChannels();
    }
}

void KQRDSRequestProxy::simulateDisConnectServer() {
    if (const auto comm = communicator()) {
        comm->simulateDisConnectServer();
    }
}

// Only redirects an existing chain; without one the server is dropped, not remembered for a later
// connectToHost().
void KQRDSRequestProxy::changeServer(std::shared_ptr<ServerHost> server) {
    if (const auto comm = communicator()) {
        comm->changeServer(std::move(server));
    }
}

void KQRDSRequestProxy::reconnectServerAnyWay() {
    if (const auto comm = communicator()) {
        comm->reconnectServerAnyWay();
    }
}

// Null until a data service is set on the shared proxy; the shortcuts then send nothing and return
// null.
std::shared_ptr<KQRDSDataManagerProtocol> KQRDSRequestProxy::sharedDataManager() {
    return shareProxy()->dataManager();
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::requestItemReportWithStockCode(const std::string& stockCode,
                                                                              std::weak_ptr<void> sender,
                                                                              int itemReportType) {
    const auto manager = sharedDataManager();
    return manager ? requestItemReportWithStockCode(*manager, stockCode, std::move(sender), itemReportType)
                   : nullptr;
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::requestItemReportWithStockCode(
    KQRDSDataManagerProtocol& manager, const std::string& stockCode, std::weak_ptr<void> sender,
    int itemReportType) {
    // Checked here for all three kinds, since the private helpers below do not check the code
    // themselves.
    if (stockCode.empty()) {
        return nullptr;
    }
    switch (itemReportType) {
    case kItemReportLight:
        return requestLightItemReport(manager, stockCode, std::move(sender));
    case kItemReportIndex:
        return requestItemIndexReportData(manager, stockCode, std::move(sender));
    case kItemReportFull:
        return requestItemReportData(manager, stockCode, std::move(sender));
    // A kind outside 0 to 2, such as 3, sends nothing and returns null even if a report is cached.
    default:
        return nullptr;
    }
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::requestLightItemReportWithStockCode(
    const std::string& stockCode, std::weak_ptr<void> sender) {
    const auto manager = sharedDataManager();
    return manager ? requestLightItemReport(*manager, stockCode, std::move(sender)) : nullptr;
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::requestLightItemReport(KQRDSDataManagerProtocol& manager,
                                                                      const std::string& stockCode,
                                                                      const std::weak_ptr<void>& sender) {
    sendMade(manager, KQQuoteRequestFactory::installed().lightPageSnapShot, stockCode, sender, stockCode);
    // The request has only been queued, so this is normally the report as it stood before the
    // answer, or null on first use.
    return manager.itemReportOfStockCode(stockCode);
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::requestItemIndexReportDataWithStockCode(
    const std::string& stockCode, std::weak_ptr<void> sender) {
    const auto manager = sharedDataManager();
    return manager ? requestItemIndexReportData(*manager, stockCode, std::move(sender)) : nullptr;
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::requestItemIndexReportData(KQRDSDataManagerProtocol& manager,
                                                                          const std::string& stockCode,
                                                                          const std::weak_ptr<void>& sender) {
    sendItems(manager, KQQuoteRequestFactory::installed(), stockCode, sender, 11);
    return manager.itemReportOfStockCode(stockCode);
}

// Does its own check for an empty code because it bypasses the kind switch and calls the helper
// directly.
std::shared_ptr<ItemReport> KQRDSRequestProxy::requestItemReportDataWithStockCode(
    const std::string& stockCode, std::weak_ptr<void> sender) {
    const auto manager = sharedDataManager();
    if (stockCode.empty() || !manager) {
        return nullptr;
    }
    return requestItemReportData(*manager, stockCode, std::move(sender));
}

// Both callers reject an empty code first. Example: "E00700" with type "A" and no finance record
// asks for itemProps and items 8, 17, 9, 18, 30, 19, 20 and 11, in that order; "EHSI" with type
// "I" asks for indexDataEx 0 and 1, then items 17, 9 and 11.
std::shared_ptr<ItemReport> KQRDSRequestProxy::requestItemReportData(KQRDSDataManagerProtocol& manager,
                                                                     const std::string& stockCode,
                                                                     const std::weak_ptr<void>& sender) {
    // Empty without cached base information. The code is then treated as neither index nor stock:
    // it takes the properties branch if finance is missing and skips the four Hong Kong stock
    // items.
    const auto securityType = manager.securityTypeOfStockCode(stockCode);
    const bool hasFinance = manager.hasFinanceDYOfStockCode(stockCode);
    // Read before anything is sent; the same pointer is returned at the end whatever the requests
    // bring.
    auto report = manager.itemReportOfStockCode(stockCode);
    // One copy of the makers serves the whole batch.
    const auto makers = KQQuoteRequestFactory::installed();

    if (securityType && isIndex(*securityType)) {
        sendMade(manager, makers.indexDataEx, stockCode, sender, 0, stockCode);
        if (stockCode == kIndexWithSecondKind) {
            sendMade(manager, makers.indexDataEx, stockCode, sender, 1, stockCode);
        }
    } else if (!hasFinance) {
        // Properties and items 8 are skipped once a finance record is cached, so reopening a page
        // sends fewer requests.
        sendMade(manager, makers.itemProps, stockCode, sender, stockCode);
        sendItems(manager, makers, stockCode, sender, 8);
    }
    sendItems(manager, makers, stockCode, sender, 17);
    sendItems(manager, makers, stockCode, sender, 9);
    if (isHK(stockCode) && securityType && isStock(*securityType)) {
        for (const int32_t dataType : {18, 30, 19, 20}) {
            sendItems(manager, makers, stockCode, sender, dataType);
        }
    }
    if (isSH(stockCode) && isKeChuang(stockCode)) {
        sendItems(manager, makers, stockCode, sender, 26);
    }
    // Sent for every code that gets this far, last in the batch.
    sendItems(manager, makers, stockCode, sender, 11);
    return report;
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::request_ZQXX_WithStockCode(const std::string& stockCode,
                                                                          std::weak_ptr<void> sender) {
    const auto manager = sharedDataManager();
    return manager ? request_ZQXX_WithStockCode(*manager, stockCode, std::move(sender)) : nullptr;
}

std::shared_ptr<ItemReport> KQRDSRequestProxy::request_ZQXX_WithStockCode(KQRDSDataManagerProtocol& manager,
                                                                          const std::string& stockCode,
                                                                          std::weak_ptr<void> sender) {
    // A sender that was never set counts as expired, just like one whose object is gone.
    if (stockCode.empty() || sender.expired()) {
        return nullptr;
    }
    // Once a limit price is cached, repeated calls send nothing. While both stay 0, each call asks
    // again.
    if (!manager.hasLimitPricesOfStockCode(stockCode)) {
        sendItems(manager, KQQuoteRequestFactory::installed(), stockCode, sender, 17);
    }
    return manager.itemReportOfStockCode(stockCode);
}

// Read anew at each connect, so a change applies from the next attempt.
double KQRDSRequestProxy::connectTimeOut() const {
    std::lock_guard lock(m_settingsMutex);
    return m_connectTimeOut;
}

void KQRDSRequestProxy::setConnectTimeOut(double seconds) {
    std::lock_guard lock(m_settingsMutex);
    m_connectTimeOut = seconds;
}

double KQRDSRequestProxy::loginTimeOut() const {
    std::lock_guard lock(m_settingsMutex);
    return m_loginTimeOut;
}

// The value is read before exchange() is entered, so a log-in already waiting, or queued for its
// turn, keeps the old limit.
void KQRDSRequestProxy::setLoginTimeOut(double seconds) {
    std::lock_guard lock(m_settingsMutex);
    m_loginTimeOut = seconds;
}

double KQRDSRequestProxy::verifyAccountTimeOut() const {
    std::lock_guard lock(m_settingsMutex);
    return m_verifyAccountTimeOut;
}

void KQRDSRequestProxy::setVerifyAccountTimeOut(double seconds) {
    std::lock_guard lock(m_settingsMutex);
    m_verifyAccountTimeOut = seconds;
}

double KQRDSRequestProxy::accountInfoTimeOut() const {
    std::lock_guard lock(m_settingsMutex);
    return m_accountInfoTimeOut;
}

// Also affects others: a longer limit here lets an unanswered account call hold back queued
// blocking calls for longer.
void KQRDSRequestProxy::setAccountInfoTimeOut(double seconds) {
    std::lock_guard lock(m_settingsMutex);
    m_accountInfoTimeOut = seconds;
}

}  // namespace kq
