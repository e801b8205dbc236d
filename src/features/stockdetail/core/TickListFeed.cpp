/*
 * Keeps the tick list model in step with one security at a time. A change of code, or coming on
 * screen, subscribes first and then requests the ticks and opens the channel as far as the data
 * rule or the permission allows. Replies and pushes come back through one handler, which drops
 * those of other securities and reads the merged list or the report from the port. The model is
 * updated before the reload handler runs, so the view draws the new state.
 */
#include "features/stockdetail/core/TickListFeed.h"

#include "features/stockdetail/core/DetailTickRequest.h"
#include "features/stockdetail/core/TickListLayout.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

namespace kq {

// The constructor is private, which rules out make_shared. The feed must be owned by a shared_ptr,
// since weak_from_this() supplies the handle for the subscription and the requests.
std::shared_ptr<TickListFeed> TickListFeed::create(std::shared_ptr<MarketDataPort> port) {
    return std::shared_ptr<TickListFeed>(new TickListFeed(std::move(port)));
}

TickListFeed::TickListFeed(std::shared_ptr<MarketDataPort> port)
    : m_port(requirePort(std::move(port), "TickListFeed")) {}

void TickListFeed::onItemChangeWithStockCode(const std::string& code) {
    // An empty code passes even when the current one is empty, so it still clears the list.
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    closeChannel();
    // The code first: whoever redraws on the clean reads the new security, never the old one again.
    m_stockCode = code;
    if (m_displayInScreen) {
        listen();
    }
    clean();
    std::string type;
    if (!code.empty()) {
        if (m_securityType) {
            type = m_securityType(code);
        } else if (const auto row = m_port->securities().searchStockByCode(code)) {
            type = row->SecurityType;
        }
    }
    // Set before onUpdateCmd(), because permitted() passes the model's type to the permission. The
    // clean() above can run with the old type, as it shows an empty list either way.
    m_model.setSecurityType(std::move(type));
    onUpdateCmd();
}

void TickListFeed::appear() {
    if (m_displayInScreen) {
        return;
    }
    m_displayInScreen = true;
    listen();
    onUpdateCmd();
}

void TickListFeed::listen() {
    // Dropped before the code is tested, so an empty code ends up with no subscription.
    m_subscription.reset();
    if (m_stockCode.empty()) {
        return;
    }
    m_subscription = m_port->subscribe(
        {{m_stockCode},
         {VEZ_TTFRAME_DATA_FLOAT_Response::kType, RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType,
          VEZItemTodayTradeTicksExtResponse::kReplyType, VEZItemTodayTradeTicksExtResponse::kSerialPushType},
         {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            // The feed owns this subscription, so a strong capture would keep the feed alive
            // through its own handler. An update that comes after the feed is gone is ignored.
            if (const auto self = weak.lock()) {
                self->onReceiveResponse(update.message);
            }
        });
}

void TickListFeed::disappear() {
    if (!m_displayInScreen) {
        return;
    }
    m_displayInScreen = false;
    closeChannel();
    m_subscription.reset();
}

bool TickListFeed::permitted() const {
    return m_dataRule || !m_permission || m_permission(m_stockCode, m_model.SecurityType());
}

void TickListFeed::onUpdateCmd() {
    if (m_stockCode.empty() || !m_displayInScreen) {
        return;
    }
    // With a rule set the permission is not asked. Rule 1 requests without opening the channel,
    // and a value other than 1 or 2 does neither.
    if (m_dataRule) {
        const int64_t rule = m_dataRule(m_stockCode);
        if (rule == 1 || rule == 2) {
            requestFromServer();
        }
        if (rule == 2) {
            openChannel();
        }
        return;
    }
    if (!permitted()) {
        return;
    }
    // Each call requests again, but openChannel() does nothing while a channel is held, so
    // repeated updates don't stack channels.
    requestFromServer();
    openChannel();
}

void TickListFeed::requestFromServer() {
    if (m_stockCode.empty()) {
        return;
    }
    auto report = m_port->quoteReport(m_stockCode);
    // A previous close of 0 counts as unknown, so a cached report that has none yet also leads to
    // the snapshot request.
    if (m_followsReport && (!report || report->prevclose() == 0)) {
        // The ten-level snapshot (10006, data type 11) brings the previous close; its reply fills it in.
        report = m_port->requestQuoteReport(m_stockCode, weak_from_this(), QuoteReportDepth::kIndex);
    }
    // Reset before the cached report is read: without such a report, no earlier previous close or
    // flag is left in the model.
    if (!m_followsReport) {
        m_model.setPrevClose(0);
        m_model.setAnPan(false);
    }
    if (report) {
        m_model.setPrevClose(report->prevclose());
        // Read here too: once the previous close is known the snapshot no longer sets the flag, and a delayed
        // user would be held to four ticks on a grey-market day.
        m_model.setAnPan(TickListLayout::anpanFlag(report->anpan()));
    }
    m_model.setStockCode(m_stockCode);

    // Only the ticks the held ones lack: the request describes the first and last settled tick and their
    // count.
    TickList held = m_port->heldTicks(m_stockCode).value_or(TickList{});
    // The request must read the held ticks before they are moved into the model. They are shown at
    // once, and the reply later replaces them with the merged list.
    requestMissingTicks(*m_port, m_stockCode, held, weak_from_this());
    showitemTradeTick(std::move(held));
}

void TickListFeed::openChannel() {
    // An open channel is kept without comparing its code, so a change of security has to close it
    // first, as onItemChangeWithStockCode() does.
    if (m_stockCode.empty() || m_channel) {
        return;
    }
    // No handler is given: the tick pushes are handled by the subscription made in listen().
    m_channel = m_port->subscribe({{m_stockCode}, {}, {kChannelLevel10}}, nullptr);
}

void TickListFeed::closeChannel() {
    m_channel.reset();
}

void TickListFeed::clean() {
    m_model.clean();
    showitemTradeTick(std::nullopt);
}

void TickListFeed::showitemTradeTick(std::optional<TickList> ticks) {
    // The permission is checked at each showing, so once it is withdrawn the next update empties
    // the list instead of leaving the old ticks.
    m_model.setTicksArray(ticks && permitted() ? std::move(*ticks) : TickList{});
    reload();
}

void TickListFeed::setReportData(const std::shared_ptr<const QuoteReport>& report) {
    // The first non-zero previous close wins. After a report with 0, one with 9.8 still fills it
    // in, and a later 9.9 is ignored.
    if (!report || m_model.prevClose() != 0) {
        return;
    }
    m_model.setPrevClose(report->prevclose());
    m_model.setAnPan(TickListLayout::anpanFlag(report->anpan()));
    reload();
}

void TickListFeed::reload() {
    if (m_reload) {
        m_reload();
    }
}

// The message type picks the case, then the cast and the code comparison guard the use of its
// fields. For report pushes, m_followsEveryReport is tested first and so overrides
// m_followsReport.
void TickListFeed::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response || m_stockCode.empty()) {
        return;
    }
    switch (response->type()) {
    case VEZ_TTFRAME_DATA_FLOAT_Response::kType:
        if (m_followsEveryReport) {
            if (const auto field = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_FLOAT_Response>(response);
                field && field->itemCode() == m_stockCode && field->valType() == kValTypePrevClose) {
                // The push carries a single value, so the grey-market flag stays as it was until a
                // report is read.
                m_model.setPrevClose(field->val());
                reload();
            }
            break;
        }
        if (!m_followsReport) {
            break;
        }
        // The record is copied only while it can still fill something in.
        if (const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response);
            item && item->itemCode() == m_stockCode && m_model.prevClose() == 0) {
            // The pushed field only serves as a signal, whichever field it is; the values come
            // from the port's report.
            setReportData(m_port->quoteReport(m_stockCode));
        }
        break;
    case RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType:
        if (m_followsEveryReport) {
            const auto snapshot =
                std::dynamic_pointer_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response);
            const auto report =
                snapshot && snapshot->itemCode() == m_stockCode ? m_port->quoteReport(m_stockCode) : nullptr;
            if (report) {
                // Written directly and not through setReportData(), which would ignore the report
                // once a previous close is known. Here 9.8 gives way to 9.9.
                m_model.setPrevClose(report->prevclose());
                m_model.setAnPan(TickListLayout::anpanFlag(report->anpan()));
                reload();
            }
            break;
        }
        if (!m_followsReport) {
            break;
        }
        if (const auto snapshot =
                std::dynamic_pointer_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response);
            snapshot && snapshot->itemCode() == m_stockCode && m_model.prevClose() == 0) {
            setReportData(m_port->quoteReport(m_stockCode));
        }
        break;
    case VEZItemTodayTradeTicksExtResponse::kReplyType:
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType:
        if (const auto ticks = std::dynamic_pointer_cast<const VEZItemTodayTradeTicksExtResponse>(response);
            ticks && ticks->stockCode() == m_stockCode) {
            if (response->type() == VEZItemTodayTradeTicksExtResponse::kSerialPushType) {
                // Marked before the list is handed over, so the flag is in place when the view
                // redraws. A reply leaves the flag untouched.
                m_model.setPush(true);
            }
            // The whole day again, the ticks held back behind a gap included: the quote model has merged it.
            showitemTradeTick(m_port->tradeTicks(m_stockCode));
        }
        break;
    default:
        break;
    }
}

}  // namespace kq
