// The reply and push dispatchers of TradeProxy: run on the receive queue under `condition`.
#include "trade/link/TradeProxy.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "trade/messages/TradeXml.h"

#include <charconv>

namespace kq {

void TradeProxy::xmlparseData(ByteView document) {
    // The reply's moment, on both clocks, as it is taken: before the work of reading it.
    const TradeMoment read = m_ledger->now();
    // A UTF-8 document, nearly every one, is read where it lies; only another encoding is converted.
    std::optional<std::string> decoded;
    std::string_view text = asText(document);
    if (!TradeXml::isValidUtf8(text)) {
        decoded = TradeXml::decodeReply(text);
        if (!decoded) {
            KQ_LOG_ERROR("交易resp异常数据:{} bytes in neither UTF-8 nor GB 18030", document.size());
            return;
        }
        text = *decoded;
    }
    // Replies hold account figures and can run to megabytes: the log gets their kind, size and first bytes.
    KQ_LOG_DEBUG("交易resp:\n{} of {} bytes: {}", BaseRes::rootNameForLog(text), text.size(),
                 BaseRes::excerptForLog(text));
    const auto root = TradeXml::parse(text);
    if (!root) {
        KQ_LOG_ERROR("交易resp异常error:{} 数据:{} of {} bytes ",
                     "not a well-formed document without DOCTYPE", BaseRes::rootNameForLog(text),
                     text.size());
        return;
    }
    const auto msgnum = root->attribute("msgnum");
    const std::string result = root->childText("result").value_or("");
    // Any answer shows the link alive again.
    setSilent(false);

    std::unique_lock guard(m_lock);
    const bool loggedIn = m_tradeuserdata->loginObj()->strresult() == std::optional<std::string>("1");
    if (loggedIn && (result == kCodeKickOff1 || result == kCodeKickOff2)) {
        guard.unlock();
        kickOff(*root);
        return;
    }
    // The fills of one order go to their own slot, marked with the request's number before it was sent.
    const auto slot = TradeTable::slotForReplyRoot(root->name(), msgnum, [&](TradeSlot candidate) {
        return m_tradeuserdata->slot(candidate)->msgnum();
    });
    // A reply after its request's time-out still tells its order's fate.
    const auto late = [&] {
        int32_t number = 0;
        const bool numbered =
            msgnum &&
            std::from_chars(msgnum->data(), msgnum->data() + msgnum->size(), number).ec == std::errc{};
        if (slot && numbered && settleLateReply(*root, number, *slot, read)) {
            return;
        }
        KQ_LOG_WARN("trade reply {} of {} dropped: no request waits for it", root->name(),
                    msgnum.value_or("-"));
    };
    const auto found = msgnum ? m_conditionMap.find(*msgnum) : m_conditionMap.end();
    if (found == m_conditionMap.end()) {
        late();
        return;
    }
    const std::shared_ptr<PendingRequest> pending = found->second;
    m_conditionMap.erase(found);
    if (!slot) {
        // Its request ends at the time-out.
        KQ_LOG_WARN("trade reply root {} is read by nothing", root->name());
        return;
    }
    if (pending->ended()) {
        late();
        return;
    }
    const auto& object = m_tradeuserdata->slot(*slot);
    object->parseXmlData(*root);
    // Frames and deadlines take turns on this queue: only a clean-up elsewhere can have ended it meanwhile.
    if (pending->finish(Wait::Answered, object->clone(), read) && pending->counts) {
        m_timeOutCount = 0;
    }
}

void TradeProxy::xmlparseDataPush(ByteView document) {
    const TradeMoment arrived = m_ledger->now();
    // Pushes are UTF-8 only: a push in another encoding is not the server's.
    const std::string_view text = asText(document);
    if (!TradeXml::isValidUtf8(text)) {
        return;
    }
    KQ_LOG_INFO("接收到推送数据:{} of {} bytes: {}", BaseRes::rootNameForLog(text), text.size(),
                BaseRes::excerptForLog(text));
    const auto root = TradeXml::parse(text);
    if (!root) {
        return;
    }
    const TradeTable::PushRow* row = TradeTable::pushRow(root->name());
    if (!row) {
        return;
    }
    if (row->parse == TradePushParse::KickOff) {
        kickOff(*root);
        return;
    }
    if (row->slot && row->parse != TradePushParse::None) {
        std::shared_ptr<TradeStuctData> order;
        {
            std::lock_guard guard(m_lock);
            const auto& object = m_tradeuserdata->slot(*row->slot);
            if (row->parse == TradePushParse::Reply) {
                object->parseXmlData(*root);
            } else {
                object->parsePushXmlData(*root);
            }
            if (row->carriesOrder) order = m_tradeuserdata->querytodayorderObj()->pushOrder();
        }
        if (order) learnFromPush(*order, arrived);
    }
    if (!row->notification.empty()) {
        schedulePushNotice(row->notification, row->carriesOrder);
    }
}

void TradeProxy::schedulePushNotice(std::string_view name, bool carriesOrder) {
    // The notice reads the store when it is posted, so it shows the latest push.
    const auto delay =
        std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(timing().pushDelay));
    MainQueue::shared().asyncAfter(delay, [weak = weak_from_this(), name = std::string(name), carriesOrder] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        std::shared_ptr<TradeStuctData> order;
        if (carriesOrder) {
            std::lock_guard guard(self->m_lock);
            order = self->m_tradeuserdata->querytodayorderObj()->pushOrder();
        }
        self->post(name, std::nullopt, order);
    });
}

nlohmann::json TradeProxy::orderInfo(const TradeStuctData& order) {
    // The values an order push carries; the record itself stays the store's pushOrder.
    nlohmann::json info = nlohmann::json::object();
    const std::pair<const char*, const std::optional<std::string>&> fields[] = {
        {"order_id", order.order_id()},           {"stock_code", order.stock_code()},
        {"market_code", order.market_code()},     {"order_side", order.order_side()},
        {"order_price", order.order_price()},     {"order_qty", order.order_qty()},
        {"order_date", order.order_date()},       {"order_time", order.order_time()},
        {"order_status", order.order_status()},   {"order_status_name", order.order_status_name()},
        {"origin_status", order.origin_status()}, {"filled_qty", order.filled_qty()},
        {"filled_price", order.filled_price()},   {"trade_type", order.trade_type()},
        {"terminal", order.terminal()},           {"ccy_code", order.ccy_code()},
    };
    for (const auto& [name, value] : fields) {
        if (value) {
            info[name] = *value;
        }
    }
    return info;
}

void TradeProxy::kickOff(const TradeXmlElement& root) {
    auto text = root.childText("err_msg");
    const bool loggedIn = m_isLogining.load();
    // Sent off by the broker, most often for a login of the account elsewhere: what appears at the broker
    // from now on may be that login's.
    noteLoggedInElsewhere(m_ledger->now());
    disconnectServer();
    if (loggedIn) {
        MainQueue::shared().async(
            [self = shared_from_this(), text = std::move(text)] { self->delayShowKickOff(text); });
    }
}

void TradeProxy::delayShowKickOff(std::optional<std::string> text) {
    post(kNotificationKickOff, text ? std::move(text) : LocalizedString(kTextKickOff));
}

}  // namespace kq
