/*
 * Joins the market-data connection to the cache, the downloader and the screens. Going out, a
 * request is packaged with its keys, passes the send queue and returns to writeToComm for the
 * socket. Coming in, a frame is parsed on the connection's reader and applied to the cache, then
 * either merged as a quote push or queued in arrival order; at the end of a batch one main-queue
 * task hands both to the router. Frames the parser leaves raw are offered to the downloader before
 * anyone else. m_deliveryMutex guards the queued deliveries and the count of group replies still
 * owed.
 */
#include "marketdata/service/KQRDSDataManager.h"

#include "foundation/AlertPresenter.h"
#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/base/VEZRequestGroup.h"
#include "marketdata/messages/base/VEZUploadFramesRequest.h"
#include "marketdata/messages/quote/ControlFrameTypes.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRequestPackage.h"
#include "marketdata/service/MarketChannelLeases.h"
#include "marketdata/service/QuoteChannelLease.h"
#include "marketdata/service/ReportQuote.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQSmartCommunicationProtocol.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "net/MarketDataFrame.h"
#include "platform/Bundle.h"
#include "platform/Immortal.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/SystemClock.h"

#include <algorithm>
#include <filesystem>

namespace kq {
namespace {

// The security whose market keeps the grey-market calendar.
constexpr std::string_view kDarkPoolMarketCode = "EHSI";

// The lock ends with this expression, so the address may outlast its object. It serves only as a
// number to build the cancel key from; an expired or empty sender gives null.
const void* senderAddress(const std::weak_ptr<void>& sender) {
    return sender.lock().get();
}

}  // namespace

const std::shared_ptr<KQRDSDataManager>& KQRDSDataManager::defaultManager() {
    // Never destroyed: replies on the market-data threads may still reach it while the process ends.
    static const std::shared_ptr<KQRDSDataManager>& manager =
        makeImmortal<std::shared_ptr<KQRDSDataManager>>(create());
    return manager;
}

// The parts need a pointer to a manager that is already owned by a shared_ptr, which a constructor
// cannot supply, so the wiring happens here after make_shared.
std::shared_ptr<KQRDSDataManager> KQRDSDataManager::create(std::shared_ptr<Clock> clock,
                                                           std::shared_ptr<NotificationCenter> center,
                                                           std::shared_ptr<ReferenceTables> tables) {
    auto manager = std::make_shared<KQRDSDataManager>(Private{}, std::move(clock), center, std::move(tables));
    manager->m_groupManager->setDelegate(manager);
    manager->m_parser->setDelegate(manager);
    manager->m_downloader->setDelegate(manager);
    manager->m_cacheManager->setDelegate(manager);
    // The channel leases belong to the manager, so they get it weakly; a strong pointer would make
    // a cycle and keep both alive.
    manager->m_marketChannels = std::make_shared<MarketChannelLeases>(
        sendMarketChannelsThrough(std::weak_ptr<KQRDSDataManagerProtocol>(manager)));
    // Channels are allowed by the security type the service's own master knows; the queue's worker asks it,
    // so it reads the tables the cache holds under its lock.
    manager->m_groupManager->setSecurityTypeLookup(
        [cache = std::weak_ptr<KQCacheManager>(manager->m_cacheManager)](const std::string& code) {
            // The cache is held weakly, so the lookup can be asked after it is gone. A missing
            // cache and an unknown code both give an empty type.
            const auto owner = cache.lock();
            const auto row = owner ? owner->referenceTables()->securities->searchStockByCode(code) : nullptr;
            return row ? row->SecurityType : std::string();
        });
    // The quote cache reads the group file just before the security master loads: the master takes that copy.
    manager->m_downloader->downloader().setGroupFileSource(
        [cache =
             std::weak_ptr<KQCacheManager>(manager->m_cacheManager)]() -> std::shared_ptr<const CGroupFile> {
            const auto owner = cache.lock();
            return owner ? owner->groupFile() : nullptr;
        });
    manager->observeNotifications();
    return manager;
}

// Members are initialised in the order the class declares them, so m_clock and m_tables must be
// declared before the cache, the send queue and the downloader that are built from them. Null
// arguments are replaced here, so those parts get a real clock and real tables.
KQRDSDataManager::KQRDSDataManager(Private, std::shared_ptr<Clock> clock,
                                   std::shared_ptr<NotificationCenter> center,
                                   std::shared_ptr<ReferenceTables> tables)
    : m_clock(clock ? std::move(clock) : SystemClock::shared()),
      m_center(center ? std::move(center) : NotificationCenter::defaultCenter().shared_from_this()),
      m_tables(tables ? std::move(tables) : ReferenceTables::make()),
      m_cacheManager(std::make_shared<KQCacheManager>(m_tables)),
      m_groupManager(std::make_shared<KQGroupManager>(m_clock)),
      m_parser(std::make_shared<KQProtocolParser>()),
      m_downloader(std::make_shared<KQDownloadManager>(m_tables, m_clock)) {}

// Ends the queue's worker, which would otherwise run on with a delegate that can no longer be
// locked.
KQRDSDataManager::~KQRDSDataManager() {
    m_groupManager->stopWorking();
}

// Null stands for a fresh set of tables, so m_tables is not left null.
void KQRDSDataManager::useReferenceTables(std::shared_ptr<ReferenceTables> tables) {
    m_tables = tables ? std::move(tables) : ReferenceTables::make();
    handTablesDown();
}

// The send queue needs no call here: its security-type lookup goes through the cache each time and
// so follows the change.
void KQRDSDataManager::handTablesDown() {
    m_cacheManager->useReferenceTables(m_tables);
    m_downloader->downloader().useReferenceTables(m_tables);
}

// --- KQRDSDataManagerProtocol

std::shared_ptr<KQSmartCommunicationProtocol> KQRDSDataManager::communicator() const {
    // Callers work on the copy they get, so a link replaced in the meantime stays alive until they
    // are done with it.
    std::lock_guard lock(m_mutex);
    return m_comm;
}

void KQRDSDataManager::setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol> communicator) {
    std::shared_ptr<KQSmartCommunicationProtocol> previous;
    {
        // Only the exchange happens under the lock. The old link is stopped and its waiting
        // downloads are abandoned after it is released, so anything that asks for communicator()
        // meanwhile is not blocked.
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_comm, communicator);
    }
    // Setting the link already in use only sets its delegate again: it is not stopped, and its
    // downloads go on waiting.
    if (previous && previous != communicator) {
        previous->stopWorking();
        // What was asked on the old link can only be answered on it.
        m_downloader->abandonWaiting();
    }
    if (communicator) {
        communicator->setDelegate(weak_from_this());
    }
}

// Writes straight to the link, past the send queue with its replacing, throttle and pace. False
// when there is no link, it is not connected or it refuses the data.
bool KQRDSDataManager::sendRequestData(const Bytes& data, int32_t type) {
    const auto comm = communicator();
    return comm && comm->isConnected() && comm->sendData(data, type);
}

void KQRDSDataManager::sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                                   std::weak_ptr<void> sender) {
    if (!request) {
        return;
    }
    // Without a code there is no merge key, so the request goes out under a cancel key alone.
    if (stockCode.empty()) {
        sendRequest(std::move(request), std::move(sender));
        return;
    }
    // Items-data requests of different reply kinds neither replace nor merge with one another.
    const int16_t type =
        request->type() == RDSREQUESTITEMSDATAHEADRequest::kType ? request->responseType() : request->type();
    // Both keys are worked out before `sender` is moved into the request. The cancel key has no
    // code in it: a screen that asks for A and then for B with the same type uses one key, and B
    // replaces a pending A. The merge key has no sender in it: two screens asking for A share one.
    const int64_t cancelID = KQRequestPackage::cancelIDForSender(senderAddress(sender), type);
    const int64_t mergeID = KQRequestPackage::mergeIDForProtocoType(type, stockCode);
    request->setSender(std::move(sender));
    sendRequestPkg(KQRequestPackage::packageWithRequest(std::move(request), cancelID, mergeID));
}

void KQRDSDataManager::sendRequest(std::shared_ptr<VEZBaseRequest> request, std::weak_ptr<void> sender) {
    if (!request) {
        return;
    }
    // As above, the key must be taken before the sender is moved away.
    const int64_t cancelID = KQRequestPackage::cancelIDForSender(senderAddress(sender), request->type());
    request->setSender(std::move(sender));
    sendRequestPkg(KQRequestPackage::packageWithRequest(std::move(request), cancelID));
}

void KQRDSDataManager::sendRequestPkg(const std::shared_ptr<KQRequestPackage>& package) {
    const auto comm = communicator();
    if (comm) {
        // Comes before the connection test, because a link that was lost and is back again would
        // pass that test and the loss would go unnoticed.
        holdIfLostSinceLogIn(comm->lossCount());
    }
    // Other requests made while the link is down are dropped here, and their sender is not told.
    if (!comm || !comm->isConnected()) {
        // A screen's channel asked for while the link is down is kept for the next log-in.
        const bool kept = package && package->request() &&
                          package->request()->type() == RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel &&
                          m_groupManager->isHoldingChannels();
        if (!kept) {
            return;
        }
    }
    m_groupManager->addRequest(package);
}

// Called back by the send queue for each package it lets out. It asks for the link anew, since the
// link may have changed while the package waited.
bool KQRDSDataManager::writeToComm(const std::shared_ptr<KQRequestPackage>& package) {
    const auto comm = communicator();
    if (!comm || !package || !package->request()) {
        return false;
    }
    const VEZBaseRequest& request = *package->request();
    // A request of several frames goes out whole from here: its begin and data frames, then its end frame.
    if (const auto* frames = dynamic_cast<const VEZUploadFramesRequest*>(&request)) {
        // A refused begin frame ends the write before any data frame leaves. Once past it, the
        // result is that of the last frame, sent at the end of the method.
        if (!comm->sendData(frames->uploadBegin(), request.type())) {
            return false;
        }
        for (const Bytes& frame : frames->uploadData()) {
            (void)comm->sendData(frame, request.type());
        }
    }
    if (const auto* group = dynamic_cast<const VEZRequestGroup*>(&request)) {
        // Owed before it leaves: the first reply may come before the write returns.
        const uint64_t number = awaitGroupReplies(*group);
        if (!comm->sendData(request.toData(), request.type())) {
            // Nothing left, so no reply will come. The wait is ended at once, or it would hold
            // back other deliveries until the timer ran out.
            endGroupWait(number);
            return false;
        }
        return true;
    }
    return comm->sendData(request.toData(), request.type());
}

// --- receive path

void KQRDSDataManager::onConnect() {}

void KQRDSDataManager::onReceiveData(const Bytes& frame) {
    // Parsed here, on the connection's reader, in arrival order. A task per frame on a shared pool costs more
    // than most parses, wakes a worker per frame and lets neighbours overtake each other, so that the older
    // push of a security could land last.
    receiveFrame(frame);
}

bool KQRDSDataManager::receiveShowingLife(const Bytes& frame) {
    return receiveFrame(frame);
}

// The answer tells whether the frame was expected: true for a parsed message and for a frame the
// parser leaves nothing of; for a raw frame, true only if a download was waiting for it.
bool KQRDSDataManager::receiveFrame(const Bytes& frame) {
    Bytes raw;
    auto response = m_parser->parseData(frame, &raw);
    if (response) {
        // The cache holds the data before any screen hears of it.
        m_cacheManager->onReceiveResponse(response);
        // Each message takes one of two ways: offerQuote passes over everything but quote pushes,
        // and relayResponse passes over those. The relay comes last because it takes the pointer
        // away.
        offerQuote(response);
        relayResponse(std::move(response));
        return true;
    }
    if (raw.empty()) {
        return true;
    }
    // Asked of the unwrapped frame, before taking it may end its exchange.
    const bool awaited = m_downloader->awaitsFrame(raw);
    // The downloader has first claim; only a frame it does not take is relayed to subscribers.
    if (!m_downloader->onReceiveRowData(raw)) {
        relayRowData(std::move(raw));
    }
    return awaited;
}

// Turns a quote push into an update for the main thread. It runs on the receiving thread after the
// cache has taken the push, and relies on that for the previous close and the merged ladder.
void KQRDSDataManager::offerQuote(const std::shared_ptr<VEZBaseResponse>& response) {
    if (m_quoteRouter->count() == 0) {
        return;
    }
    const int16_t kind = response->type();
    const bool row = isRowPushType(kind);
    if (!row && !isLadderPushType(kind)) {
        return;
    }
    const auto* item = dynamic_cast<const VEZ_TTFRAME_DATA_ItemResponse*>(response.get());
    // A push nobody subscribed to ends here, before the quote book is touched, so it leaves no
    // trace in the book's snapshot.
    if (!item || !item->itemCode() || !m_quoteRouter->wants(kind, *item->itemCode())) {
        return;
    }
    const std::string& code = *item->itemCode();
    QuoteUpdate update{kind, code, response, nullptr, 0, {}};
    if (row) {
        // The cache has applied the push: its previous close is the one the change is against.
        const auto report = m_cacheManager->itemReportOfStockCode(code);
        // Without a cached report the previous close is passed as 0.
        update.snapshot = m_quoteBook.apply(*response, report ? report->prevclose() : 0.0f);
        update.since = update.snapshot ? update.snapshot->version : 0;
    } else {
        // An order-book push sets no scalar field; its book is the ladder the cache merged from it, which
        // one, five and ten levels alike complete.
        const auto report = m_cacheManager->itemReportOfStockCode(code);
        BidAskLadder book;
        if (report) {
            report->copyBid_Ask(&book);
        }
        // With no cached report there is no ladder to apply, so the update carries the snapshot as
        // it already stands, which may be null.
        update.snapshot = report ? m_quoteBook.applyBook(code, book) : m_quoteBook.snapshotOf(code);
        // The largest value lies above every snapshot version, so no field counts as changed by
        // this update. A row push carries its own version instead: the push that makes version 8
        // carries 8.
        update.since = UINT64_MAX;
    }
    m_pendingQuotes.put(std::move(update));
}

KQSubscription KQRDSDataManager::subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                                 QuoteHandler handler) {
    return m_quoteRouter->subscribe(std::move(codes), std::move(kinds), std::move(handler));
}

std::shared_ptr<const QuoteSnapshot> KQRDSDataManager::quoteSnapshotOfStockCode(
    const std::string& code) const {
    return m_quoteBook.snapshotOf(code);
}

// Built afresh from the cache on each call, so it can also answer for a security whose pushes
// nobody has subscribed to, for which the quote book may hold nothing.
std::shared_ptr<const QuoteSnapshot> KQRDSDataManager::cachedQuoteOfStockCode(const std::string& code) const {
    const auto report = m_cacheManager->itemReportOfStockCode(code);
    return report ? std::make_shared<const QuoteSnapshot>(quoteSnapshotOfReport(code, *report)) : nullptr;
}

void KQRDSDataManager::relayResponse(std::shared_ptr<VEZBaseResponse> response) {
    // A quote push goes its merged way (offerQuote) and nowhere else: queued here it would cross to the main
    // queue only to be dropped there.
    const int16_t kind = response->type();
    if (isRowPushType(kind) || isLadderPushType(kind)) {
        return;
    }
    deliver(std::move(response), {});
}

void KQRDSDataManager::relayRowData(Bytes frame) {
    deliver(nullptr, std::move(frame));
}

// Takes either a message or a raw frame, with the other one empty. It only queues; handOver()
// moves the queue on once the batch ends.
void KQRDSDataManager::deliver(std::shared_ptr<VEZBaseResponse> response, Bytes frame) {
    std::optional<int16_t> kind;
    if (response) {
        kind = response->type();
    } else if (const auto head = MarketDataFrame::readHead(frame)) {
        kind = head->type;
    }
    std::lock_guard lock(m_deliveryMutex);
    // A frame whose head cannot be read has no kind, and an empty optional equals no type, so it
    // never counts as a group reply. For a group of three parts the count runs 3, 2, 1, 0, and the
    // queue is held until it reaches 0.
    if (m_groupRepliesOwed > 0 && kind == m_groupReplyType) {
        --m_groupRepliesOwed;
    }
    m_deliveries.push_back({std::move(response), std::move(frame)});
}

uint64_t KQRDSDataManager::awaitGroupReplies(const VEZRequestGroup& group) {
    // Zero means nothing is awaited, and endGroupWait() ignores it; so callers need not tell the
    // two cases apart.
    if (group.responseType() < 0 || group.parts().empty()) {
        return 0;
    }
    uint64_t number = 0;
    {
        std::lock_guard lock(m_deliveryMutex);
        m_groupReplyType = group.responseType();
        // Added to, not set, because an earlier group may still be waiting: with 2 replies owed
        // and a new group of 4 parts, 6 are owed.
        m_groupRepliesOwed += group.parts().size();
        number = ++m_groupsWritten;
    }
    // A reply the server never sends holds the others no longer than this.
    m_clock->schedule(m_clock->now() + kGroupReplyWait, [weak = weak_from_this(), number] {
        // The timer holds the manager weakly, so a pending wait does not keep it alive.
        if (const auto self = weak.lock()) {
            self->endGroupWait(number);
        }
    });
    return number;
}

// Gives up on replies that are still missing and lets the held deliveries go. Called by the timer
// and after a failed write.
void KQRDSDataManager::endGroupWait(uint64_t group) {
    {
        std::lock_guard lock(m_deliveryMutex);
        // Only the newest group may clear the count, since the count covers all groups together.
        // If group 2 is written while group 1 waits, the timer of group 1 does nothing and that of
        // group 2 clears what is left. A count of 0 means there is nothing to release.
        if (group == 0 || group != m_groupsWritten || m_groupRepliesOwed == 0) {
            return;
        }
        m_groupRepliesOwed = 0;
    }
    // Outside the block above, because handOver() takes the same mutex.
    handOver();
}

void KQRDSDataManager::onReceiveBatchEnd() {
    handOver();
}

void KQRDSDataManager::handOver() {
    {
        std::lock_guard lock(m_deliveryMutex);
        // The exchange must stay the last test. It marks a task as posted, and short-circuiting
        // keeps it from running when nothing is to be sent or replies are owed. Were it run first,
        // the mark would be set with no task to clear it, and nothing would be handed over again.
        if ((m_deliveries.empty() && m_pendingQuotes.size() == 0) || m_groupRepliesOwed > 0 ||
            std::exchange(m_handedOver, true)) {
            return;
        }
    }
    MainQueue::shared().async([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->drainDeliveries();
        }
    });
}

void KQRDSDataManager::drainDeliveries() {
    std::vector<Delivery> deliveries;
    {
        std::lock_guard lock(m_deliveryMutex);
        deliveries.swap(m_deliveries);
        // Cleared under the same lock as the swap, so a delivery queued from now on finds the mark
        // down and gets a task of its own.
        m_handedOver = false;
    }
    // Taken after the mark is cleared: a quote put in meanwhile is either taken here or left for
    // the next task, and is not stranded.
    const auto quotes = m_pendingQuotes.take();
    // The subscribers are called with no lock held: they may subscribe, unsubscribe or send.
    for (const auto& delivery : deliveries) {
        if (delivery.response) {
            routeMessage(delivery.response);
        } else {
            routeFrame(delivery.frame);
        }
    }
    // Quotes follow the queued messages, so within one turn a subscriber hears ticks and replies
    // first, then the merged quotes.
    for (const auto& quote : quotes) {
        m_quoteRouter->route(quote);
    }
}

void KQRDSDataManager::routeMessage(const std::shared_ptr<VEZBaseResponse>& response) const {
    const int16_t kind = response->type();
    if (m_quoteRouter->count() == 0) {
        return;
    }
    auto code = echoedCodeOf(*response);
    if (!m_quoteRouter->wants(kind, code)) {
        return;
    }
    // Read at delivery, not at arrival, so the snapshot may already include pushes that came after
    // this message.
    auto snapshot = code.empty() ? nullptr : m_quoteBook.snapshotOf(code);
    // It sets no snapshot field.
    m_quoteRouter->route(QuoteUpdate{kind, std::move(code), response, std::move(snapshot), UINT64_MAX, {}});
}

void KQRDSDataManager::routeFrame(const Bytes& frame) const {
    const auto head = MarketDataFrame::readHead(frame);
    // Raw frames are routed under the empty code; one with an unreadable head, or of a kind nobody
    // asked for there, is dropped.
    if (!head || !m_quoteRouter->wants(head->type, std::string())) {
        return;
    }
    QuoteUpdate update{head->type, std::string(), nullptr, nullptr, UINT64_MAX, frame};
    m_quoteRouter->route(update);
}

// Takes messages the parser hands over itself instead of returning them from parseData. The cache
// is filled before the relay, so a subscriber finds the data there.
void KQRDSDataManager::onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    if (!response) {
        return;
    }
    m_downloader->onReceiveResponse(response);
    m_cacheManager->onReceiveResponse(response);
    relayResponse(response);
}

void KQRDSDataManager::onParserSpecialData(const Bytes& frame, int16_t type) {
    // Decides which of the two log-out frames counts: the forced log-out is ignored when this is
    // true, the kick when it is false.
    const bool publicEdition = AppUser::defaultUser().isLedrinox();
    switch (type) {
    case ControlFrameTypes::kForcedLogout:
        if (publicEdition) {
            return;
        }
        // State is cleared and the link closed before the notification is posted, so its listeners
        // find both done. The notification goes out even when there is no link.
        clean();
        if (const auto comm = communicator()) {
            comm->disConnectServer();
        }
        post(kNotificationLogout);
        return;
    case ControlFrameTypes::kKick: {
        if (!publicEdition) {
            return;
        }
        // Listeners get a record of fixed size: a shorter frame is filled up with zero bytes, a
        // longer one is cut.
        Bytes record(kKickRecordSize, 0);
        std::copy_n(frame.begin(), std::min(frame.size(), kKickRecordSize), record.begin());
        clean();
        if (const auto comm = communicator()) {
            comm->disConnectServer();
        }
        post(kNotificationLogout, {{"info", nlohmann::json::binary(std::move(record))}});
        return;
    }
    case ControlFrameTypes::kNotice:
        post(kNotificationNewNoticeComing, {{"info", nlohmann::json::binary(frame)}});
        return;
    case ControlFrameTypes::kBrokerNotice:
        post(kNotificationBrokerNoticeComing, {{"info", nlohmann::json::binary(frame)}});
        return;
    default:
        return;
    }
}

void KQRDSDataManager::post(std::string_view name, nlohmann::json userInfo) {
    // The name is copied because a string_view may not outlast the call. The center is captured by
    // itself, so the notification still goes out if the manager is gone by then.
    MainQueue::shared().async([center = m_center, name = std::string(name), info = std::move(userInfo)] {
        center->post(name, nullptr, info);
    });
}

// --- files

int16_t KQRDSDataManager::requestFileNamed(const std::string& serverName, bool afterLogin) {
    VEZFileWithTimeRequest request(serverName);
    return requestFileWithReq(request, afterLogin);
}

int16_t KQRDSDataManager::requestFileWithReq(VEZFileWithTimeRequest& request, bool afterLogin) {
    const auto comm = communicator();
    // The raw pointer holds for the whole call because `comm` keeps the link alive; it is null
    // when there is no link.
    return m_downloader->requestFileWithReq(request, comm.get(), afterLogin);
}

std::vector<int16_t> KQRDSDataManager::requestFilesWithReqs(
    const std::vector<VEZFileWithTimeRequest*>& requests, bool afterLogin, size_t atOnce,
    const std::function<void(size_t)>& willSend) {
    const auto comm = communicator();
    return m_downloader->requestFilesWithReqs(requests, comm.get(), afterLogin, atOnce, willSend);
}

void KQRDSDataManager::onReceiveFileChanged(const std::string& fileName) {
    // Before log-in nothing reads the reference files yet.
    if (m_cacheManager->getAllMarketsCount() == 0) {
        return;
    }
    const auto darkPoolPath = FileManager::getFilePathWithFileName(kDataFileDarkpool);
    // Only the last part of the path is compared, since the changed file is reported by name. For
    // a path ending in x/y.dat, the name y.dat matches.
    if (darkPoolPath && fileName == std::filesystem::path(*darkPoolPath).filename().string()) {
        // The grey-market copies live in the Hong Kong market, the market of its index.
        const auto index = m_cacheManager->stockOfStockCode(std::string(kDarkPoolMarketCode));
        // If the index is unknown or has no such market, the reload is skipped and the
        // notification below is still sent.
        if (const auto market = std::dynamic_pointer_cast<CMarket>(index ? index->market() : nullptr)) {
            market->loadDarkPool(*m_tables->securities);
        }
    }
    // Posted after the reload, so listeners to a grey-market change read the new copies.
    post(kNotificationFileHasChanged, {{"fileName", fileName}});
}

void KQRDSDataManager::showText(const std::string& text, float percent, const ProgressCallBack& callBack) {
    if (callBack) {
        // The callback and text are copied into the task, which may run after the caller has
        // returned.
        MainQueue::shared().async([callBack, text, percent] { callBack(text, percent); });
    }
}

bool KQRDSDataManager::downloadAllFilesWithCallBack(const ProgressCallBack& callBack) {
    // The download steps already arrive on the main queue.
    const VEZDownloadFileObj::StepCallBack steps = [callBack](const std::string& text, float overall, float) {
        if (callBack) {
            callBack(text, overall);
        }
    };
    m_downloader->downloader().takeRefusedArchives();  // an earlier download's were told, or are stale
    // All three sets are fetched before loadDownloadedFiles() reads them. The step callback passes
    // on the text and the overall share, and leaves out the third value.
    m_downloader->downloadBaseFileWithCallBack(steps);
    m_downloader->downloadBlockFileWithCallBack(steps);
    m_downloader->downloadSpecialFileWithCallBack(steps);
    loadDownloadedFiles(callBack);
    showText(LocalizedString("进入系统..."), 1.0f, callBack);
    // Set only once everything is loaded. The method answers true on every path; refused archives
    // are told separately, by tellRefusedArchives().
    m_working = true;
    return true;
}

void KQRDSDataManager::loadDownloadedFiles(const ProgressCallBack& callBack) {
    // The quote cache's group file first (the master takes Hong Kong's rows from it), then the master, then
    // the markets made from both and the tables read beside them.
    m_cacheManager->loadFile();
    m_downloader->loadSystemAfterDownloadWithCallBack(callBack);
    showText(LocalizedString("正在初始化系统..."), kInitialisingStep, callBack);
    m_cacheManager->loadDatas();
    m_tables->brokerNames->initBrkName();
    KQCBlock_AHReader::reader().readFile();
    m_tables->freeTextTranslator->readFile();
}

void KQRDSDataManager::tellRefusedArchives() {
    // The list is taken, not just read, so the same refusals are not told twice.
    const auto refused = m_downloader->downloader().takeRefusedArchives();
    if (refused.empty()) {
        return;
    }
    std::string reasons;
    for (const auto& archive : refused) {
        // The line break goes before each reason but the first, so two reasons give two lines with
        // no empty one at either end.
        reasons += (reasons.empty() ? "" : "\n") + VEZDownloadFileObj::refusalText(archive);
    }
    showRefusedFiles(reasons);
}

void KQRDSDataManager::showRefusedFiles(const std::string& reasons) {
    const std::string title = LocalizedString(kRefusedFilesTitle);
    const auto presenter = AlertPresenter::shared();
    // With no presenter to show a prompt, the reasons go to the log instead of being lost.
    if (!presenter) {
        KQ_LOG_WARN("{}: {}", title, reasons);
        return;
    }
    // Kept until dismissed: the panels the start-up opens next (the US-quotes agreement) would hide a
    // transient prompt before its reasons are read.
    AlertPresenter::Alert alert;
    alert.messageText = title;
    alert.informativeText = reasons;
    alert.buttons = {LocalizedString("确定")};
    presenter->beginSheet(nullptr, alert, {});
}

// Starts from the files already on disk. The order is that of loadDownloadedFiles(), group file,
// then master, then markets, but nothing is fetched, and the broker names and the other tables
// read there are not read here.
void KQRDSDataManager::loadFilesSystem(const ProgressCallBack& callBack) {
    m_cacheManager->loadFile();
    m_downloader->loadSystemAfterDownloadWithCallBack(callBack);
    showText(LocalizedString("正在初始化系统..."), kLocalInitialisingStep, callBack);
    m_cacheManager->loadDatas();
    showText(LocalizedString("进入系统..."), 1.0f, callBack);
}

void KQRDSDataManager::downloadINIFilesWithCompletion(const std::function<void(std::optional<Error>)>& completion) {
    m_downloader->downloadINIFilesWithCompletion(completion);
}

// --- cache accessors of the transport's protocol

std::shared_ptr<ItemReport> KQRDSDataManager::itemReportOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->itemReportOfStockCode(stockCode);
}

std::optional<std::string> KQRDSDataManager::securityTypeOfStockCode(const std::string& stockCode) const {
    const auto baseInfo = m_cacheManager->basInfoOfStockCode(stockCode);
    // No value covers two cases: the security has no base record, or its record has no type.
    return baseInfo ? baseInfo->szSecurityType() : std::nullopt;
}

bool KQRDSDataManager::hasFinanceDYOfStockCode(const std::string& stockCode) const {
    return m_cacheManager->financeDYOfStockCode(stockCode) != nullptr;
}

bool KQRDSDataManager::hasLimitPricesOfStockCode(const std::string& stockCode) const {
    const auto report = m_cacheManager->itemReportOfStockCode(stockCode);
    // One limit price other than 0 is enough: 11.0 and 0 give true, 0 and 0 give false, as does a
    // security with no report.
    return report && (report->fZtjg() != 0 || report->fDtjg() != 0);
}

}  // namespace kq
