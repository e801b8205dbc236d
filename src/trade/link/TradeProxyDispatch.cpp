// The reply and push dispatchers of TradeProxy: run on the receive queue under `condition`.
#include "trade/link/TradeProxy.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/TextCodec.h"
#include "trade/messages/TradeXml.h"

namespace kq {

void TradeProxy::xmlparseData(ByteView document) {
    std::string text(asText(document));
    if (!TradeXml::isValidUtf8(text)) {
        const auto decoded = TextCodec::decode(document, TextEncoding::GB18030);
        if (!decoded) {
            KQ_LOG_ERROR("交易resp异常数据:{} bytes in neither UTF-8 nor GB 18030", document.size());
            return;
        }
        text = *decoded;
    }
    KQ_LOG_ERROR("交易resp:\n{}", BaseRes::maskedForLog(text));
    const auto root = TradeXml::parse(text);
    if (!root) {
        KQ_LOG_ERROR("交易resp异常error:{} 数据:{} ", "not a well-formed document without DOCTYPE",
                     BaseRes::maskedForLog(text));
        return;
    }
    const auto msgnum = root->attribute("msgnum");
    const std::string result = root->childText("result").value_or("");

    std::unique_lock guard(m_lock);
    const bool loggedIn = m_tradeuserdata->loginObj()->strresult() == std::optional<std::string>("1");
    if (loggedIn && (result == kCodeKickOff1 || result == kCodeKickOff2)) {
        guard.unlock();
        kickOff(*root);
        return;
    }
    const auto found = msgnum ? m_conditionMap.find(*msgnum) : m_conditionMap.end();
    if (found == m_conditionMap.end()) {
        KQ_LOG_WARN("trade reply {} of {} dropped: no request waits for it", root->name(), msgnum.value_or("-"));
        return;
    }
    const std::shared_ptr<PendingRequest> pending = found->second;
    m_conditionMap.erase(found);
    const auto slot = TradeTable::slotForReplyRoot(root->name());
    if (!slot) {
        // Its request ends at the time-out.
        KQ_LOG_WARN("trade reply root {} is read by nothing", root->name());
        return;
    }
    std::lock_guard waiter(pending->mutex);
    if (pending->end) {
        KQ_LOG_WARN("trade reply {} of {} came after its request ended; dropped", root->name(), *msgnum);
        return;
    }
    const auto& object = m_tradeuserdata->slot(*slot);
    object->parseXmlData(*root);
    pending->end = Wait::Answered;
    pending->reply = object->clone();
    pending->woken.notify_one();
}

void TradeProxy::xmlparseDataPush(ByteView document) {
    // Pushes are UTF-8 only: a push in another encoding is not the server's.
    const std::string text(asText(document));
    if (!TradeXml::isValidUtf8(text)) {
        return;
    }
    KQ_LOG_INFO("接收到推送数据:{}", BaseRes::maskedForLog(text));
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
        std::lock_guard guard(m_lock);
        const auto& object = m_tradeuserdata->slot(*row->slot);
        if (row->parse == TradePushParse::Reply) {
            object->parseXmlData(*root);
        } else {
            object->parsePushXmlData(*root);
        }
    }
    if (!row->notification.empty()) {
        schedulePushNotice(row->notification);
    }
}

void TradeProxy::schedulePushNotice(std::string_view name) {
    // The notice reads the store when it is posted, so it shows the latest push.
    const auto delay = std::chrono::duration_cast<MainQueue::Duration>(
        std::chrono::duration<double>(timing().pushDelay));
    MainQueue::shared().asyncAfter(delay, [weak = weak_from_this(), name = std::string(name)] {
        if (const auto self = weak.lock()) {
            self->post(name);
        }
    });
}

void TradeProxy::kickOff(const TradeXmlElement& root) {
    auto text = root.childText("err_msg");
    const bool loggedIn = m_isLogining.load();
    disconnectServer();
    if (loggedIn) {
        MainQueue::shared().async([self = shared_from_this(), text = std::move(text)] {
            self->delayShowKickOff(text);
        });
    }
}

void TradeProxy::delayShowKickOff(std::optional<std::string> text) {
    post(kNotificationKickOff, text ? std::move(text) : LocalizedString(kTextKickOff));
}

}  // namespace kq
