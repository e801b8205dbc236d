#include "trade/messages/ResQueryTodayOrder.h"

#include "trade/messages/TradeRowReader.h"

#include <algorithm>
#include <array>

namespace kq {
namespace {

using Field = TradeRowReader::Field;
using T = TradeStuctData;

constexpr std::array<Field, 15> kTodayOrderRow{{
    {"order_id", &T::setOrder_id},
    {"market_code", &T::setMarket_code},
    {"stock_code", &T::setStock_code},
    {"order_side", &T::setOrder_side},
    {"order_price", &T::setOrder_price},
    {"order_qty", &T::setOrder_qty},
    {"order_date", &T::setOrder_date},
    {"order_time", &T::setOrder_time},
    {"order_status", &T::setOrder_status},
    {"order_status_name", &T::setOrder_status_name},
    {"origin_status", &T::setOrigin_status},
    {"filled_price", &T::setFilled_price},
    {"trade_type", &T::setTrade_type},
    {"terminal", &T::setTerminal},
    {"ccy_code", &T::setCcy_code},
}};

// A push carries its values as child elements. Its stop price is read where the back office sends one: a
// push replaces the listed row, and a stop-loss order without its trigger could not be modified.
constexpr std::array<Field, 16> kTodayOrderPush{{
    {"order_id", &T::setOrder_id},
    {"stock_code", &T::setStock_code},
    {"market_code", &T::setMarket_code},
    {"order_side", &T::setOrder_side},
    {"order_price", &T::setOrder_price},
    {"order_qty", &T::setOrder_qty},
    {"order_time", &T::setOrder_time},
    {"order_status", &T::setOrder_status},
    {"order_status_name", &T::setOrder_status_name},
    {"origin_status", &T::setOrigin_status},
    {"filled_qty", &T::setFilled_qty},
    {"filled_price", &T::setFilled_price},
    {"trade_type", &T::setTrade_type},
    {"terminal", &T::setTerminal},
    {"ccy_code", &T::setCcy_code},
    {"stop_price", &T::setStopLoss_price},
}};

}  // namespace

std::shared_ptr<TradeStuctData> ResQueryTodayOrder::pushedOrder(const TradeXmlElement& root) {
    auto record = std::make_shared<TradeStuctData>();
    TradeRowReader::fillFromChildren(*record, root, kTodayOrderPush);
    // "date time" with exactly one space between splits into the two fields, the date written with "/".
    if (const auto& time = record->order_time()) {
        const size_t space = time->find(' ');
        if (space != std::string::npos && time->find(' ', space + 1) == std::string::npos) {
            std::string date = time->substr(0, space);
            std::replace(date.begin(), date.end(), '-', '/');
            std::string clock = time->substr(space + 1);
            record->setOrder_date(std::move(date));
            record->setOrder_time(std::move(clock));
        }
    }
    TradeRowReader::applyStatusRule(*record);
    return record;
}

void ResQueryTodayOrder::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    // A refusal carries no rows: the orders known so far stay, for the lists and for a cancel-all.
    if (result() != 1) {
        return;
    }
    m_records =
        TradeRowReader::records(root, kTodayOrderRow, [](TradeStuctData& record, const TradeXmlElement& row) {
            TradeRowReader::applyStatusRule(record);
            record.setFilled_qty(TradeRowReader::filledQuantity(row));
            record.setStopLoss_price(row.attribute("stop_price"));
            record.setSeat_no(row.attribute("seat_no"));
        });
}

void ResQueryTodayOrder::parsePushXmlData(const TradeXmlElement& root) {
    if (root.name() != kPushRoot) {
        return;
    }
    auto record = pushedOrder(root);
    if (m_records) {
        const auto found = std::find_if(m_records->begin(), m_records->end(),
                                        [&](const auto& listed) { return listed->isEqual(*record); });
        if (found != m_records->end()) {
            *found = record;
        } else {
            m_records->push_back(record);
        }
    }
    m_pushOrder = std::move(record);
}

void ResQueryTodayOrder::clearLists() {
    if (m_records) {
        m_records->clear();
    }
}

}  // namespace kq
