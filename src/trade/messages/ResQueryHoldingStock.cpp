/*
 * Reads the position rows into a fresh list. Quantities and codes are copied by table, while a
 * callback picks the stock name by interface language and lets the cost and average price stand in
 * for each other.
 */
#include "trade/messages/ResQueryHoldingStock.h"

#include "foundation/AppSetting.h"
#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using Field = TradeRowReader::Field;
using T = TradeStuctData;

constexpr std::array<Field, 7> kHoldingRow{{
    {"market_code", &T::setMarket_code},
    {"stock_code", &T::setStock_code},
    {"qty", &T::setQty},
    {"qty_sellable", &T::setQty_sellable},
    {"qty_sell_pending", &T::setQty_sell_pending},
    {"qty_today_buy", &T::setQty_today_buy},
    {"qty_today_sell", &T::setQty_today_sell},
}};

// A missing attribute and an empty one count alike, so a row without a usable translated name
// falls back to stock_name.
bool nonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The name in the interface language in force, read for each row.
std::optional<std::string> nameOf(const TradeXmlElement& row) {
    const uint64_t lang = AppSetting::defaultSetting().lang();
    auto simplified = row.attribute("stock_namegb");
    if (nonEmpty(simplified) && lang == AppSetting::kLangSimplifiedChinese) {
        return simplified;
    }
    auto traditional = row.attribute("stock_namebig5");
    if (nonEmpty(traditional) && lang == AppSetting::kLangTraditionalChinese) {
        return traditional;
    }
    // Also the name for any other language; it may be unset.
    return row.attribute("stock_name");
}

// A price of exactly 0 (or none) is the other price, as sent.
std::optional<std::string> priceOr(const std::optional<std::string>& price,
                                   const std::optional<std::string>& other) {
    return TradeRowReader::leadingNumber(price.value_or(std::string())) == 0 ? other : price;
}

}  // namespace

void ResQueryHoldingStock::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_records =
        TradeRowReader::records(root, kHoldingRow, [](TradeStuctData& record, const TradeXmlElement& row) {
            record.setStock_name(nameOf(row));
            // Both prices are read before either is set, so each fallback sees the value as sent.
            // With cost "0" and average "12.5", both fields become "12.5"; if both are zero or
            // missing, each takes the other's text.
            const auto cost = row.attribute("cost_price");
            const auto average = row.attribute("avg_price");
            record.setCost_price(priceOr(cost, average));
            record.setAvg_price(priceOr(average, cost));
            record.setCcy_code(row.attribute("ccy"));
        });
}

}  // namespace kq
