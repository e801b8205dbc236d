/*
 * Collects the day's headlines and turns some of them into alerts. appear subscribes to the
 * replies and starts a delayed update, which requests the full list and opens the news channel;
 * both kinds of reply arrive in onReceive. That method updates m_dataSource, shows it through the
 * showList hook and offers records to pickSomeNewsToPush, which uses the store to remember per
 * user what was raised or read. disappear undoes all of this but keeps the records.
 */
#include "features/news/core/HeadlineFeed.h"

#include "features/news/core/KQMSGNewsManager.h"
#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/FileManager.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayRequest.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"
#include "marketdata/messages/quote/KQMSG.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <spdlog/fmt/fmt.h>

#include <chrono>

namespace kq {
namespace {

std::optional<std::string> masterCodeOf(const StockBaseInfroManager& master, const std::string& code) {
    const auto row = master.searchStockByCode(code);
    return row ? std::optional(row->stockCode) : std::nullopt;
}

}  // namespace

// The callbacks below rely on weak_from_this, which works only for an object owned by a
// shared_ptr. The Private tag lets make_shared reach the public constructor while keeping other
// callers on this path.
std::shared_ptr<HeadlineFeed> HeadlineFeed::create(std::shared_ptr<MarketDataPort> port,
                                                   KQMSGNewsManager& store, std::shared_ptr<Clock> clock) {
    return std::make_shared<HeadlineFeed>(Private{}, std::move(port), store, std::move(clock));
}

HeadlineFeed::HeadlineFeed(Private, std::shared_ptr<MarketDataPort> port, KQMSGNewsManager& store,
                           std::shared_ptr<Clock> clock)
    : m_port(requirePort(std::move(port), "HeadlineFeed")), m_store(store), m_clock(std::move(clock)) {}

HeadlineFeed::~HeadlineFeed() = default;

void HeadlineFeed::setHooks(Hooks hooks) {
    m_hooks = std::move(hooks);
}

void HeadlineFeed::appear() {
    // The day's list and the pushes name no security: they come under the empty code, in arrival order.
    m_subscription =
        m_port->subscribe({{std::string()},
                           {KQClassifyNews_TodayResponse::kType, KQClassifyNews_TodayResponse::kPackagedType},
                           {}},
                          [weak = weak_from_this()](const QuoteUpdate& update) {
                              // Held weakly, since a strong capture would let the feed's own
                              // subscription keep it alive. The lock then keeps it alive until the
                              // reply is handled.
                              const auto self = weak.lock();
                              const auto* reply = update.as<KQClassifyNews_TodayResponse>();
                              if (self && reply) {
                                  self->onReceive(*reply);
                              }
                          });
    // Comes after the subscription, so the reply to the request finds a listener.
    onUpdateCmd();
}

void HeadlineFeed::disappear() {
    closeChannel();
    // Without this, an update still waiting would open the channel again after the line has left
    // the screen.
    m_pendingUpdate.reset();
    m_subscription = KQSubscription();
}

void HeadlineFeed::onUpdateCmd() {
    const auto delay =
        std::chrono::duration_cast<Timer::Duration>(std::chrono::duration<double>(m_updateDelay));
    // Assigning the new timer drops the one before, so repeated calls put the update off and do
    // not add up to several requests.
    m_pendingUpdate = Timer::oneShot(
        DispatchQueue::main(), delay,
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                // Cleared first, so isUpdatePending is already false while the request and the
                // channel are started.
                self->m_pendingUpdate.reset();
                self->requestFromServer();
                self->openChannel();
            }
        },
        m_clock);
}

bool HeadlineFeed::isUpdatePending() const {
    return m_pendingUpdate && m_pendingUpdate->isValid();
}

void HeadlineFeed::requestFromServer() {
    m_port->send(std::make_shared<KQClassifyNews_TodayRequest>(), std::string(), weak_from_this());
}

void HeadlineFeed::openChannel() {
    // One lease is enough, so a second call does nothing until closeChannel empties it. The lease
    // has no handler of its own: pushed news reaches onReceive through the subscription made in
    // appear.
    if (!m_channel) {
        m_channel = m_port->subscribe({{}, {}, {QuoteChannel::kNews}}, nullptr);
    }
}

void HeadlineFeed::closeChannel() {
    m_channel.reset();
}

void HeadlineFeed::onReceive(const KQClassifyNews_TodayResponse& reply) {
    // A packaged reply is the whole list and replaces the records. Its considered records may
    // raise notices but never desktop notifications, as they are passed with isPush false.
    if (reply.type() == KQClassifyNews_TodayResponse::kPackagedType) {
        auto list = MarqueeRules::fullList(reply.msgs());
        m_dataSource = std::move(list.shown);
        for (const auto& record : list.considered) {
            pickSomeNewsToPush(record, false);
        }
        if (m_hooks.showList) m_hooks.showList(m_dataSource, true);
        return;
    }
    if (reply.type() != KQClassifyNews_TodayResponse::kType || reply.msgs().empty()) {
        return;
    }
    // A pushed reply is read for its first record only. If pushOnto turns that record down, the
    // line is not redrawn and no alert is raised.
    const auto& record = reply.msgs().front();
    if (!MarqueeRules::pushOnto(m_dataSource, record)) {
        return;
    }
    if (m_hooks.showList) m_hooks.showList(m_dataSource, false);
    pickSomeNewsToPush(record, true);
}

bool HeadlineFeed::qualifies(const KQMSG& record) const {
    const std::string headline = record.msgHeadLine().value_or(std::string());
    const auto resolve = m_hooks.resolve ? m_hooks.resolve : [this](const std::string& code) {
        return masterCodeOf(m_port->securities(), code);
    };
    // Keywords are enough on their own, even if the headline names no watched security.
    return MarqueeRules::shouldPush(headline, resolve, m_hooks.isWatched) ||
           MarqueeRules::hasNewsKeywords(headline);
}

std::string HeadlineFeed::userID() const {
    if (m_hooks.userID) return m_hooks.userID();
    return AppUser::defaultUser().UAPID().value_or(std::string());
}

void HeadlineFeed::pickSomeNewsToPush(const Record& record, bool isPush) {
    if (!record || !qualifies(*record)) {
        return;
    }
    const std::string user = userID();
    // A push alerts whatever the stored state is, and is saved so that a later full list finds it.
    if (isPush) {
        if (m_hooks.pushMessage) m_hooks.pushMessage(record);
        if (m_hooks.addNotice) m_hooks.addNotice(record);
        m_store.saveToUserID(user, *record);
        return;
    }
    // State 0 raises a notice and saves the headline, 1 raises the notice again without saving,
    // and 2, already opened, stays quiet. An empty user or a store failure also reads as 0, so the
    // notice is then raised each time.
    switch (m_store.msgStateForKey(record->getMsg().m_ID, user)) {
    case 0:
        if (m_hooks.addNotice) m_hooks.addNotice(record);
        m_store.saveToUserID(user, *record);
        break;
    case 1:
        if (m_hooks.addNotice) m_hooks.addNotice(record);
        break;
    default:
        break;
    }
}

// Moves a saved headline to state 2, which ends its notices from later lists.
void HeadlineFeed::markRead(const KQMSG& record) {
    m_store.haveLookMsgForKey(record.getMsg().m_ID, userID());
}

// A date of 20240105 and id 77 give Data\news\context\20240105\77.txt. localPathOf keeps the same
// date and id parts, so the two must change together.
std::string HeadlineFeed::serverNameOf(const KQMSG& record) {
    const KQMSGHead head = record.getMsg();
    return fmt::format("Data\\news\\context\\{}\\{}.txt", head.m_dateIssue, head.m_ID);
}

std::string HeadlineFeed::localPathOf(const KQMSG& record) {
    const KQMSGHead head = record.getMsg();
    return fmt::format("{}/news/context/{}/{}.txt", FileManager::dataPath(), head.m_dateIssue, head.m_ID);
}

}  // namespace kq

namespace kq {

void HeadlineFeed::requestMsg(FilesPort& port, const KQMSG& record) {
    port.fetchFile(serverNameOf(record), kFetchTimeOut);
}

std::string HeadlineFeed::itemTextOf(const KQMSG& record) {
    const std::string time =
        DateUtils::convertTimeToStringWithIntValue(record.getMsg().m_timeIssue, "HHmm", "HH:mm");
    // A record without a source still shows its empty brackets.
    return time + " [" + record.msgFrom().value_or(std::string()) + "] " + titleOf(record) + "\t\t";
}

std::string HeadlineFeed::titleOf(const KQMSG& record) {
    return record.msgHeadLine().value_or(std::string());
}

HeadlineFeed::Alert HeadlineFeed::alertOf(const KQMSG& record) {
    return Alert{std::to_string(record.getMsg().m_ID), record.msgFrom().value_or(std::string()),
                 titleOf(record)};
}

}  // namespace kq
