#pragma once

#include <memory>
#include <optional>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The orders of the day, with the server's order pushes merged in. A reply replaces the whole list (orders
// merged by pushes go unless the reply lists them again); a push replaces the equal order in place or
// appends it, and before any reply only becomes pushOrder.
class ResQueryTodayOrder : public BaseResOf<ResQueryTodayOrder> {
public:
    static constexpr std::string_view kRoot = "today_order_response";
    static constexpr std::string_view kPushRoot = "today_order_notify";

    // Nothing until the first reply.
    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }
    // The record of the latest push; the push notification hands it on.
    const std::shared_ptr<TradeStuctData>& pushOrder() const { return m_pushOrder; }
    void setPushOrder(std::shared_ptr<TradeStuctData> order) { m_pushOrder = std::move(order); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
    void parsePushXmlData(const TradeXmlElement& root) override;
    void clearLists() override;

    // The record of an order push.
    static std::shared_ptr<TradeStuctData> pushedOrder(const TradeXmlElement& root);

private:
    std::optional<TradeRecords> m_records;
    std::shared_ptr<TradeStuctData> m_pushOrder;
};

}  // namespace kq
