/*
 * Turns the messages of one security into quotes for a panel. Taking a code on screen, appearing,
 * or the callback given to the freshness object leads to onUpdateCmd, which decides whether the
 * code streams, asks for the snapshot and opens the channel. After that, onUpdate and
 * onReceiveResponse filter messages by kind and code and pass a quote to hand. m_isShowData is the
 * gate they share: while it is false, an arriving message reaches neither the report handler nor
 * m_freshness.
 */
#include "features/trade/depth/core/TradingDepthFeed.h"

#include "features/trade/depth/core/DepthEntitlements.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/port/QuoteReportSnapshot.h"

namespace kq {

namespace {

SingleSecurityFeed::Interest depthInterest() {
    SingleSecurityFeed::Interest interest{{kLadderPushTypes.begin(), kLadderPushTypes.end()}, false};
    interest.kinds.push_back(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
    return interest;
}

}  // namespace

std::shared_ptr<TradingDepthFeed> TradingDepthFeed::create(TradingQuoteRights rights,
                                                           std::shared_ptr<QuotesPort> port) {
    auto feed = std::shared_ptr<TradingDepthFeed>(new TradingDepthFeed(std::move(rights), std::move(port)));
    // Attached here and not in the constructor, since a weak_ptr to the feed exists only once a
    // shared_ptr owns it. A strong capture would close a ring (feed, m_security, handler, feed)
    // that is never freed.
    feed->m_security->setUpdateHandler(
        [weak = std::weak_ptr<TradingDepthFeed>(feed)](const QuoteUpdate& update) {
            if (const auto self = weak.lock()) {
                self->onUpdate(update);
            }
        });
    return feed;
}

// m_freshness is built from the port of m_security, so m_security must stay declared before it.
TradingDepthFeed::TradingDepthFeed(TradingQuoteRights rights, std::shared_ptr<QuotesPort> port)
    : m_rights(std::move(rights)),
      m_security(SingleSecurityFeed::create(std::move(port), "TradingDepthFeed", depthInterest())),
      m_freshness(m_security->port().freshness([this] {
          if (isAppeared()) onUpdateCmd();
      })) {}

bool TradingDepthFeed::changeStockCode(const std::string& code) {
    if (!m_security->takeCode(code)) {
        return false;
    }
    // The previous code's permission says nothing of this one.
    m_isShowData = false;
    m_stockType = m_rights.stockType ? m_rights.stockType(code) : -1;
    // Off screen the code and its type are merely stored; the next appear() makes the request.
    if (isAppeared()) {
        onUpdateCmd();
    }
    return true;
}

void TradingDepthFeed::appear() {
    if (m_security->appear()) {
        onUpdateCmd();
    }
}

void TradingDepthFeed::disappear() {
    m_security->disappear();
}

void TradingDepthFeed::onUpdateCmd() {
    const auto& code = stockCode();
    if (code.empty()) {
        return;
    }
    if (!DepthEntitlements::streams(code, m_stockType, m_rights)) {
        m_isShowData = false;
        return;
    }
    requestFromServer();
    m_security->openChannel();
}

// The gate opens before the request, so no answer to it can be dropped. A cached record goes
// straight to m_onReport and not through hand, so old figures do not count as an update for
// m_freshness.
void TradingDepthFeed::requestFromServer() {
    m_isShowData = true;
    const auto cached = m_security->requestReport(kSnapshotDepth);
    if (cached && m_onReport) {
        m_onReport(screenQuoteOfReport(*cached), true);
    }
}

void TradingDepthFeed::onUpdate(const QuoteUpdate& update) {
    // A depth push moves the order book alone: the push's own book and the service's figures are all the
    // panel shows of it, and the whole record is not copied for each.
    const bool bookPush = isLadderPushType(update.kind) && update.snapshot && update.snapshot->book;
    // A book push of another code also goes this way and is dropped by the code comparison there.
    if (!bookPush || update.code != stockCode()) {
        onReceiveResponse(update.message);
        return;
    }
    if (m_isShowData) {
        hand(pushedQuote(*update.snapshot), false);
    }
}

void TradingDepthFeed::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    const auto& code = stockCode();
    if (!response || !m_isShowData || code.empty()) {
        return;
    }
    const int16_t type = response->type();
    if (isLadderPushType(type)) {
        const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response);
        if (item && item->itemCode() == code) {
            deliverRecord(false);
        }
        return;
    }
    if (type == RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType) {
        const auto snapshot =
            std::dynamic_pointer_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response);
        if (snapshot && snapshot->itemCode() == code) {
            deliverRecord(true);
        }
    }
}

// With no handler the record is not read, but hand still runs with null so that the arrival is
// noted.
void TradingDepthFeed::deliverRecord(bool fromSnapshot) {
    const auto report = m_onReport ? m_security->report() : nullptr;
    hand(report ? screenQuoteOfReport(*report) : nullptr, fromSnapshot);
}

std::shared_ptr<const QuoteSnapshot> TradingDepthFeed::pushedQuote(const QuoteSnapshot& pushed) const {
    const auto figures = m_security->port().quote(stockCode());
    if (!figures) {
        return nullptr;
    }
    // The change is the one the record computes from these prices at every push that moves them.
    auto quote = std::make_shared<QuoteSnapshot>(*figures);
    quote->code = stockCode();
    quote->book = pushed.book;
    return quote;
}

// The update is noted even for a null quote: it proves that data arrives, whether or not there is
// something to show.
void TradingDepthFeed::hand(std::shared_ptr<const QuoteSnapshot> quote, bool fromSnapshot) {
    if (m_freshness) m_freshness->noteUpdate();
    if (quote && m_onReport) {
        m_onReport(quote, fromSnapshot);
    }
}

}  // namespace kq
