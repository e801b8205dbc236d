// The market-data manager's reactions to the life of its connection and of the machine.

#include "foundation/JsonNumber.h"
#include "marketdata/service/KQRDSDataManager.h"

#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/MarketChannelLeases.h"
#include "marketdata/transport/KQSmartCommunicationProtocol.h"
#include "marketdata/transport/MarketDataPing.h"
#include "marketdata/transport/VEZSession.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/StopTrace.h"
#include "platform/ThreadReaper.h"

#include <algorithm>

namespace kq {
namespace {

// The values m_networkStatus takes. Only kNetworkNone and kNetworkLocal act on the connection in
// networkHasChanged(); the other two are merely stored there, and a code outside the four leaves
// the stored status as it was.
constexpr int64_t kNetworkNone = 0;
constexpr int64_t kNetworkMobile = 1;
constexpr int64_t kNetworkLocal = 2;
constexpr int64_t kNetworkUnknown = -1;

}  // namespace

// The handlers hold the manager weakly: the registrations sit in its own m_observers, so a strong
// pointer in them could keep it alive for good. weak_from_this() needs a manager already owned by
// a shared_ptr; called from a constructor it would give an empty pointer, and the handlers would
// do nothing.
void KQRDSDataManager::observeNotifications() {
    const auto main = DispatchQueue::main();
    const std::weak_ptr<KQRDSDataManager> weak = weak_from_this();
    m_observers.push_back(m_center->addObserver(std::string(kNotificationNetworkHasChanged), main,
                                                [weak](const Notification& note) {
                                                    if (const auto self = weak.lock()) self->networkHasChanged(note);
                                                }));
    // Every log-in reopens; this one covers a re-login posted without one of the log-in object's.
    m_observers.push_back(
        m_center->addObserver(std::string(kNotificationDidReLogin), main, [weak](const Notification&) {
            if (const auto self = weak.lock()) {
                self->reopenChannels();
                self->fetchFilesGoneWithout();
            }
        }));
    m_observers.push_back(m_center->addObserver(std::string(kNotificationOtherDay), main, [weak](const Notification&) {
        if (const auto self = weak.lock()) self->theOtherDay();
    }));
    m_observers.push_back(
        m_center->addObserver(std::string(kNotificationWorkspaceWillSleep), main, [weak](const Notification&) {
            if (const auto self = weak.lock()) self->receiveSleepNote();
        }));
    m_observers.push_back(
        m_center->addObserver(std::string(kNotificationWorkspaceDidWake), main, [weak](const Notification&) {
            if (const auto self = weak.lock()) self->receiveWakeNote();
        }));
}

void KQRDSDataManager::setConnectionLifeHooks(KQConnectionLifeHooks hooks) {
    std::lock_guard lock(m_mutex);
    m_hooks = std::move(hooks);
}

// Gives out a copy, so that a hook runs after m_mutex is released and may itself call methods that
// take it. Any hook may be unset, which is why callers test one before they call it.
KQConnectionLifeHooks KQRDSDataManager::hooks() const {
    std::lock_guard lock(m_mutex);
    return m_hooks;
}

// The list is copied under the lock, but its ServerHost objects are shared with the manager.
std::vector<std::shared_ptr<ServerHost>> KQRDSDataManager::reconnectFailureServerArray() const {
    std::lock_guard lock(m_mutex);
    return m_reconnectFailureServers;
}

void KQRDSDataManager::onDisconnect(const std::optional<Error>& error) {
    // Nothing pending survives a loss; the channels screens hold are opened again after the next log-in, and
    // what they ask for until then goes out after it.
    {
        const auto comm = communicator();
        const uint64_t losses = comm ? comm->lossCount() : 0;
        std::lock_guard lock(m_holdMutex);
        // holdIfLostSinceLogIn() may have seen this loss before its event arrived. Say the log-in
        // was at count 2 and a caller there passed 3: the hold is made and flagged, and this
        // event, also reading 3, only lowers the flag. Had the count moved on to 4, the queue
        // would be held afresh.
        if (m_heldBeforeLossEvent && m_heldForLoss == losses) {
            m_heldBeforeLossEvent = false;  // held already: what was asked for since must not be discarded
        } else {
            holdForLogInLocked(losses);
        }
    }
    m_downloader->abandonWaiting();
    // Read once, so that the status posted and the choice to test speeds agree even if the network
    // changes in between.
    const int64_t status = m_networkStatus;
    post(kNotificationDidDisconnect, {{"userInfo", status}});
    if (status != kNetworkNone) {
        if (const auto test = hooks().testSpeedOfDataLevel) {
            test(AppUser::defaultUser().hkAuthority());
        }
    }
    KQ_LOG_INFO("VEZ: socket断开了，error:{}", error ? error->description : std::string("none"));
}

// Makes the hold ahead of the disconnect event. Nothing is done if the count is the one noted at
// the last log-in, meaning no loss since, or if the hold for this very loss is already in place.
void KQRDSDataManager::holdIfLostSinceLogIn(uint64_t losses) {
    std::lock_guard lock(m_holdMutex);
    if (losses == m_loggedInLosses || m_heldForLoss == losses) {
        return;
    }
    holdForLogInLocked(losses);
    // Set after the call above, which lowers the flag.
    m_heldBeforeLossEvent = true;
}

// The caller must hold m_holdMutex, which guards the three fields that tie a hold to its loss.
void KQRDSDataManager::holdForLogInLocked(uint64_t losses) {
    m_groupManager->stopWorking();
    m_groupManager->holdChannelsForLogin();
    m_heldForLoss = losses;
    m_heldBeforeLossEvent = false;
}

// Ends the hold after a log-in. The present loss count becomes the new baseline, so
// holdIfLostSinceLogIn() acts again only once the count has moved on from it.
void KQRDSDataManager::reopenChannels() {
    {
        const auto comm = communicator();
        std::lock_guard lock(m_holdMutex);
        m_loggedInLosses = comm ? comm->lossCount() : 0;
        m_heldForLoss.reset();
        m_heldBeforeLossEvent = false;
    }
    std::vector<DispatchObject> held;
    // The queue's hold ends under the market-wide count, so that a lease taken meanwhile is opened once.
    m_marketChannels->reopen([&] {
        // Told apart from the list, since an empty list alone cannot say whether a hold with no
        // records has ended or there was none.
        bool wasHolding = false;
        held = m_groupManager->takeHeldChannels(&wasHolding);
        return wasHolding;
    });
    if (!held.empty()) {
        KQ_LOG_INFO("VEZ: reopening {} channel records after the log-in", held.size());
    }
    // Sent after reopen() has returned, not from inside its callback. These go through
    // sendRequest() directly because send() refuses channel requests.
    for (const DispatchObject& record : held) {
        sendRequest(
            std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
                record.stockCode(), RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, record.protocolType()),
            record.stockCode(), record.sender());
    }
}

void KQRDSDataManager::socketWillReConnnect() {
    post(kNotificationWillReConnect, {{"userInfo", static_cast<int64_t>(m_networkStatus)}});
}

// A working link wipes the record of failed servers, so that each of them can be chosen again
// after a later loss.
void KQRDSDataManager::socketDidReconnectToHost() {
    KQ_LOG_INFO("VEZ: socket重连成功，正在重新登录");
    // hooks() locks m_mutex itself, so it is called before the lock below and not under it.
    if (const auto reLogin = hooks().reLogin) {
        reLogin(false);
    }
    std::lock_guard lock(m_mutex);
    m_reconnectFailureServers.clear();
}

// Moves on to the best site not yet failed. With scores A 40, B 70, C 70 and D 0, and A just
// failed, B is chosen, as C only equals it. If B fails, C follows; if C fails too, D does not
// qualify, so the list is cleared and the failure is posted.
void KQRDSDataManager::socketReConnectToHostFailure() {
    const auto comm = communicator();
    const auto sitesOf = hooks().sitesOfDataLevel;
    const int64_t level = AppUser::defaultUser().hkAuthority();
    std::vector<std::shared_ptr<ServerHost>> sites;
    // With a level outside 0 to 2, or no hook, the list stays empty and the method ends by giving
    // up.
    if (sitesOf && level >= 0 && level <= 2) {
        sites = sitesOf(level);
    }
    std::shared_ptr<ServerHost> chosen;
    {
        std::lock_guard lock(m_mutex);
        if (comm && comm->serverHost()) {
            m_reconnectFailureServers.push_back(comm->serverHost());
        }
        int32_t best = 0;
        for (const auto& site : sites) {
            if (!site) {
                continue;
            }
            // Compared by key and not by pointer, so a site that comes as a new ServerHost object
            // still counts as failed.
            const bool failed = std::any_of(m_reconnectFailureServers.begin(), m_reconnectFailureServers.end(),
                                            [&](const auto& server) { return server->key() == site->key(); });
            const int32_t score = site->speedInfo() ? site->speedInfo()->total() : 0;
            // Only a measured, positive score qualifies; on equal scores the earlier site stays.
            if (!failed && score > best) {
                best = score;
                chosen = site;
            }
        }
        if (!chosen) {
            // The next round then starts with every site open to choice again.
            m_reconnectFailureServers.clear();
        }
    }
    if (!chosen) {
        post(kNotificationReConnectFailure);
        KQ_LOG_WARN("VEZ: 行情服务器重连超时");
        return;
    }
    // The choice is noted for the user even when there is no communicator to reconnect.
    AppUser::defaultUser().setServer(chosen);
    KQ_LOG_INFO("VEZ: 换个行情服务器重新连接{}:{}", chosen->host(), chosen->port());
    if (comm) {
        comm->setServerHost(chosen);
        comm->reconnectServerAnyWay();
    }
}

// The tag may be null when the caller does not need it; the frame is returned either way.
Bytes KQRDSDataManager::pingDataForTag(int* tag) {
    if (tag) {
        *tag = kFrameTypePing;
    }
    return MarketDataPing::frame();
}

// A change that comes while the main window is hidden, or during sleep, is not stored, so the next
// one is compared with the last status accepted.
void KQRDSDataManager::networkHasChanged(const Notification& notification) {
    const auto visible = hooks().mainWindowVisible;
    if (!visible || !visible() || m_isSleeping) {
        return;
    }
    const auto it = notification.userInfo.find("info");
    if (it == notification.userInfo.end() || !it->is_number_integer()) {
        return;
    }
    const auto comm = communicator();
    // An integer that does not convert becomes -1, which is kNetworkUnknown: it is stored and
    // leaves the link alone.
    switch (const int64_t status = JsonNumber::of<int64_t>(*it).value_or(-1)) {
    case kNetworkNone:
        // Stored before the link is cut, so that onDisconnect() reads it, posts 0 and skips the
        // speed test.
        m_networkStatus = kNetworkNone;
        if (comm) {
            comm->disConnectServer();
        }
        return;
    case kNetworkLocal:
        // Only a return to the local network reconnects; a mobile one is left to the user.
        if (m_networkStatus.exchange(kNetworkLocal) == kNetworkNone && comm) {
            comm->reconnectServerAnyWay();
        }
        return;
    case kNetworkMobile:
    case kNetworkUnknown:
        m_networkStatus = status;
        return;
    default:
        return;
    }
}

void KQRDSDataManager::receiveSleepNote() {
    // Raised before the link is cut, so that networkHasChanged() ignores what the network reports
    // from here until the wake.
    m_isSleeping = true;
    if (m_working) {
        if (const auto comm = communicator()) {
            comm->disConnectServer();
        }
    }
}

void KQRDSDataManager::receiveWakeNote() {
    m_isSleeping = false;
    if (m_working) {
        // A link that is still up is kept, not torn down and built again.
        if (const auto comm = communicator(); comm && !comm->isConnected()) {
            comm->reconnectServerAnyWay();
        }
    }
}

void KQRDSDataManager::onReceiveNextDayData(int32_t /*date*/) {
    bool expected = false;
    // Several frames show the new day, and the clock's day change may come at the same moment: the first one
    // resets.
    if (!m_resettingSystem.compare_exchange_strong(expected, true)) {
        return;
    }
    MainQueue::shared().async([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // Announced before clean() empties the caches and tables.
        self->m_center->post(std::string(kNotificationWillResetSystem));
        self->clean();
        self->resetSystem();
        // Lowered once the reset is done here; resetSystem() has only scheduled its window, which
        // appears later.
        self->m_resettingSystem = false;
    });
}

void KQRDSDataManager::theOtherDay() {
    // The date is not read, so 0 serves; what matters is sharing the guard that lets one reset
    // through.
    onReceiveNextDayData(0);
}

void KQRDSDataManager::fetchFilesGoneWithout() {
    // A start-up that went on without files (a first one against a server that had none) left the security
    // master empty: the link that comes back fetches them, and the master and the tables read from them load.
    if (!m_working || !m_downloader->downloader().needLoadload() ||
        m_fetchingFilesGoneWithout.exchange(true)) {
        return;
    }
    KQ_LOG_INFO("VEZ: fetching the files the start-up went on without");
    DispatchQueue::blocking()->async([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->m_downloader->continueDownloadWithCallBack(nullptr);
        self->loadDownloadedFiles(nullptr);  // as at a start
        // Lowered only after the load, so that a log-in in the meantime starts no second fetch.
        self->m_fetchingFilesGoneWithout = false;
        // The screens read the master as after a reset's files: rows shown as unknown take their names.
        MainQueue::shared().async([weak] {
            if (const auto again = weak.lock())
                again->m_center->post(std::string(kNotificationDidResetSystem));
        });
    });
}

// Empties the day's data but leaves the connection up, unlike stopWorking().
void KQRDSDataManager::clean() {
    m_cacheManager->clean();
    m_quoteBook.clear();
    m_tables->brokerNames->clean();
    m_tables->freeTextTranslator->clean();
    m_tables->securities->clean();
    m_downloader->clean();
    m_groupManager->stopWorking();
    KQCBlock_AHReader::reader().clean();
}

void KQRDSDataManager::stopWorking() {
    StopTrace::note("KQRDSDataManager::stopWorking");
    m_groupManager->stopWorking();
    if (const auto comm = communicator()) {
        comm->stopPingTimer();
        comm->stopWorking();
        comm->disConnectServer();
    }
    // The threads are joined before the router, the pending quotes and the deliveries are emptied,
    // so that one still finishing cannot fill them again afterwards.
    ThreadReaper::joinAll();
    m_quoteRouter->clear();
    (void)m_pendingQuotes.take();
    std::lock_guard lock(m_deliveryMutex);
    m_deliveries.clear();
}

void KQRDSDataManager::resetSystem() {
    // The hook is looked up when the delay ends, so one set in the meantime is the one that runs.
    MainQueue::shared().asyncAfter(kResetWindowDelay, [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        if (const auto show = self->hooks().showResetWindow) {
            show();
        }
    });
}

}  // namespace kq
