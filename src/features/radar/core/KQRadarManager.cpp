/*
 * Listens to the market-wide feed of marked trades and passes on the ones the user's filters keep.
 * start subscribes a handler for the pushes, then opens the channel and observes the link
 * notifications; stop undoes all of it. A push runs through onReceiveResponse to ProcNewData,
 * which filters the trade, updates the buy and sell runs, sounds the tone when a run is long
 * enough and last calls the delegate. The working flag ties the two sides together: after a system
 * reset the channel opens again only while it is set.
 */
#include "features/radar/core/KQRadarManager.h"

#include "features/radar/core/SystemSound.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/StockBaseInfroManager.h"

namespace kq {

namespace {

// 0 stands for a code the master does not have; passes matches it with neither kind, so such a
// trade is dropped.
uint8_t masterTypeOf(const StockBaseInfroManager& master, const std::string& code) {
    const auto row = master.searchStockByCode(code);
    return row ? row->cSecurityType : 0;
}

}  // namespace

std::shared_ptr<KQRadarManager> KQRadarManager::create(std::shared_ptr<MarketDataPort> port) {
    auto checked = requirePort(std::move(port), "KQRadarManager");
    // The look-up keeps the port, which the engine holds anyway.
    SecurityTypeOf typeOf = [reference =
                                 std::shared_ptr<const ReferencePort>(checked)](const std::string& code) {
        return masterTypeOf(reference->securities(), code);
    };
    // The look-up above must have copied the pointer before it is moved away here. The cast to
    // QuotesPort picks the other overload.
    return create(std::shared_ptr<QuotesPort>(std::move(checked)), std::move(typeOf));
}

std::shared_ptr<KQRadarManager> KQRadarManager::create(std::shared_ptr<QuotesPort> port,
                                                       SecurityTypeOf typeOf) {
    // The constructor is private, so make_shared cannot reach it. A shared_ptr must own the
    // engine, because start and addNotification take weak_from_this, which would be empty
    // otherwise and leave the handlers doing nothing.
    return std::shared_ptr<KQRadarManager>(new KQRadarManager(std::move(port), std::move(typeOf)));
}

// An empty look-up is replaced by one that answers 0, so passes drops every trade instead of
// throwing on the call of an empty function.
KQRadarManager::KQRadarManager(std::shared_ptr<QuotesPort> port, SecurityTypeOf typeOf)
    : m_port(requirePort(std::move(port), "KQRadarManager")),
      m_typeOf(typeOf ? std::move(typeOf) : SecurityTypeOf([](const std::string&) { return uint8_t{0}; })) {}

KQRadarManager::~KQRadarManager() = default;

NotificationCenter& KQRadarManager::center() const {
    return m_center ? *m_center : NotificationCenter::defaultCenter();
}

std::filesystem::path KQRadarManager::termsPath() const {
    if (m_termsPath) {
        return *m_termsPath;
    }
    return FileManager::getFilePathWithFileName(kDataFileRadarAlert).value_or(std::string());
}

const KQRadarTermTable* KQRadarManager::readRadarAlertConfig() {
    // A non-zero index in the first record marks the table as loaded, and the file is not read
    // again. A failed read leaves the records untouched, and the next call tries once more.
    if (m_radarInfoArray[0].wIndex != 0) {
        return &m_radarInfoArray;
    }
    const auto path = termsPath();
    if (path.empty()) {
        return nullptr;
    }
    const auto table = KQRadarTermsReader::readFile(path);
    if (!table) {
        return nullptr;
    }
    m_radarInfoArray = *table;
    return &m_radarInfoArray;
}

void KQRadarManager::start() {
    // The exchange tests and sets the flag in one step, so a second start without a stop adds no
    // second subscription or observers.
    if (m_working.exchange(true)) {
        return;
    }
    // Every push of the feed, whatever security it names, one by one: merged quote updates would drop alerts.
    m_subscription = m_port->subscribe(
        {{std::string(kEveryQuoteCode)}, {VEZItemTodayTradeTicksExtResponse::kPushType}, {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            // The engine owns the subscription, so a strong pointer in the handler would form a
            // cycle and keep the engine alive for good.
            if (const auto self = weak.lock()) {
                self->onReceiveResponse(update.message);
            }
        });
    openChannel();
    addNotification();
}

void KQRadarManager::stop() {
    // Cleared first: a reset notification handled before the observers are gone then finds the
    // flag down and does not open the channel again. The run counters and the tone total are not
    // reset here.
    m_working = false;
    closeChannel();
    removeNotification();
    m_subscription.reset();
}

void KQRadarManager::openChannel() {
    // Callable repeatedly, from start and after a reset: a channel already held is kept. It has no
    // handler of its own, as the pushes arrive through the subscription made in start.
    if (!m_channel) {
        // The service holds the feed over a log-in and opens it again on the new link.
        m_channel = m_port->subscribe({{}, {}, {QuoteChannel::kMarketTicks}}, nullptr);
    }
}

void KQRadarManager::closeChannel() {
    m_channel.reset();
}

void KQRadarManager::startWinPlayer() {
    if (m_sound) {
        m_sound->play();
    }
}

void KQRadarManager::addNotification() {
    const std::weak_ptr<KQRadarManager> weak = weak_from_this();
    // `this` is used only while registering, to find the center; the stored handler holds just the
    // weak pointer.
    const auto on = [this, weak](std::string_view name, void (KQRadarManager::*handler)()) {
        return center().addObserver(std::string(name), [weak, handler](const Notification&) {
            if (const auto self = weak.lock()) {
                ((*self).*handler)();
            }
        });
    };
    m_observers.push_back(on(kNotificationDidDisconnect, &KQRadarManager::serverDidDisConnected));
    m_observers.push_back(on(kNotificationWillResetSystem, &KQRadarManager::willResetSystem));
    m_observers.push_back(on(kNotificationDidResetSystem, &KQRadarManager::didResetSystem));
}

void KQRadarManager::removeNotification() {
    m_observers.clear();
}

void KQRadarManager::willResetSystem() {
    closeChannel();
}

void KQRadarManager::didResetSystem() {
    if (m_working) {
        openChannel();
    }
}

void KQRadarManager::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response || response->type() != VEZItemTodayTradeTicksExtResponse::kPushType) {
        return;
    }
    if (const auto* ticks = dynamic_cast<const VEZItemTodayTradeTicksExtResponse*>(response.get())) {
        onReceiveVEZItemTodayTradeTicksExtResponse(*ticks);
    }
}

void KQRadarManager::onReceiveVEZItemTodayTradeTicksExtResponse(
    const VEZItemTodayTradeTicksExtResponse& response) {
    const auto& ticks = response.tradeTicks();
    // Only the last trade of a push is processed; one carrying three trades yields at most one
    // alert, from the third.
    if (!ticks.empty() && ticks.back()) {
        ProcNewData(ticks.back());
    }
}

// Both filters are bit masks. With m_secType 4, a type 'A' fails (4 & 1 is 0) and 'F' passes;
// other types fail whatever the mask. With m_filterIndex 3, a tick id of 4 fails (3 & 4 is 0),
// while the default 15 lets it through.
bool KQRadarManager::passes(const ItemTradeTick& tick) const {
    const auto& code = tick.itemCode();
    const uint8_t type = code && !code->empty() ? m_typeOf(*code) : 0;
    if (type == kTypeStock) {
        if ((m_secType & kSecTypeStock) == 0) {
            return false;
        }
    } else if (type == kTypeFuture) {
        if ((m_secType & kSecTypeFuture) == 0) {
            return false;
        }
    } else {
        return false;
    }
    return (static_cast<int32_t>(m_filterIndex) & tick.tickId()) != 0;
}

void KQRadarManager::ProcNewData(const std::shared_ptr<ItemTradeTick>& tick) {
    if (!tick || !passes(*tick)) {
        return;
    }
    // A trade on one side ends the other side's run; one with neither flag leaves both runs as
    // they are.
    if (tick->inOutFlag() == ItemTradeTick::kOuter) {
        ++m_nInCount;
        m_nOutCount = 0;
    } else if (tick->inOutFlag() == ItemTradeTick::kInner) {
        ++m_nOutCount;
        m_nInCount = 0;
    }
    // At 0 no tone sounds, yet the runs are still counted. At 3, the trades outer, outer, inner,
    // outer, outer, outer sound once, at the last: the inner trade broke the first run. The run
    // restarts from 0 after its tone, so three more are needed for the next.
    if (m_soundFrequency >= 1) {
        if (m_nInCount == m_soundFrequency) {
            m_nInCount = 0;
            startWinPlayer();
            ++m_soundTotalCount;
        }
        if (m_nOutCount == m_soundFrequency) {
            m_nOutCount = 0;
            startWinPlayer();
            ++m_soundTotalCount;
        }
    }
    // Called after the counters have moved, so a listener that reads them sees this trade
    // included. Without a listener the counting and the tone go on.
    if (const auto listener = m_delegate.lock()) {
        listener->onReceiveNewRadarInfo(tick);
    }
}

}  // namespace kq
