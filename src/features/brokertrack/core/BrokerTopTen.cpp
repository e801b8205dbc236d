/*
 * Holds stateless rules that turn amounts, shares and prices into the texts, bar lengths and
 * column layouts of the top-ten tables. The numeric helpers catch a zero divisor or a non-finite
 * figure before it reaches a cell, answering with "-" or 0. Column layout depends on the number of
 * tabs first, then on the selected tab, the panel and the language.
 */
#include "features/brokertrack/core/BrokerTopTen.h"

#include "marketdata/model/records/ReportBase.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kq {
namespace {

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// An index outside the stock tabs falls back to tab 0 before the offset is added: tab 2 gives 2,
// or 6 on a grey-market day, and index 7 gives 0 or 4.
int16_t BrokerTopTen::aggregationType(int64_t index, bool anpan) {
    const int64_t tab = index >= 0 && index < kStockTabs ? index : 0;
    return static_cast<int16_t>(tab + (anpan ? kGreyMarketOffset : 0));
}

std::string BrokerTopTen::accuracyLine(std::string_view prefix, double accuracy) {
    return std::string(prefix) + formatted("%.2f%%", std::isfinite(accuracy) ? accuracy : 0.0);
}

// An amount of 50 in a turnover of 200 gives "25.00"; the per cent sign is not part of the text.
std::string BrokerTopTen::turnoverShare(double amount, double turnover) {
    if (turnover == 0 || !std::isfinite(turnover) || !std::isfinite(amount)) {
        return "-";
    }
    return formatted("%.2f", amount / turnover * 100);
}

std::string BrokerTopTen::seatName(int32_t seat, std::string_view name, bool buyTable) {
    char number[16];
    std::snprintf(number, sizeof number, buyTable ? "%04d" : "%d", seat);
    return std::string(number) + " " + std::string(name);
}

double BrokerTopTen::barFraction(double shares, double bigVol) {
    // Written as a negated comparison so that a NaN bigVol also gives 0. The result is not
    // clamped: shares above bigVol give more than 1.
    if (!(bigVol > 0) || !std::isfinite(shares)) {
        return 0;
    }
    return shares / bigVol;
}

int BrokerTopTen::priceDirection(double price, double previousClose) {
    // Both prices go through their three-decimal text, so differences that round away count as
    // flat: 10.0004 against 10 compares 10.000 with 10.000 and gives 0, while 10.0006 becomes
    // 10.001 and gives 1.
    const double a = std::strtod(formatted("%0.3f", price).c_str(), nullptr);
    const double b = std::strtod(formatted("%0.3f", previousClose).c_str(), nullptr);
    return a > b ? 1 : (a < b ? -1 : 0);
}

std::string BrokerTopTen::averagePrice(double amount, double shares) {
    if (shares == 0 || !std::isfinite(amount / shares)) {
        return "-";
    }
    return ReportBase::formatPrice(amount / shares);
}

std::optional<BrokerTopTen::Column> BrokerTopTen::column(std::string_view identifier, int tabs, int64_t index,
                                                         bool inStock, bool english) {
    // S and s are what the ticks card's panel takes off a width. On the stock tabs column2 gets 7
    // * s back: its 100 becomes 100 - 20 + 14 = 94, while column4 shrinks from 100 to 78.
    const double S = inStock ? 20 : 0;
    const double s = inStock ? 2 : 0;
    if (tabs == kStockTabs) {
        const bool seats = index == 1 || index == 3;
        const bool gross = index == 0 || index == 1;
        if (identifier == "column1") return Column{"序号", "序号", (english ? 20 : 50) - S, Align::Centre};
        if (identifier == "column2")
            return Column{seats ? "买入席位" : "买入券商", seats ? "卖出席位" : "卖出券商",
                          (english ? 95 : 100) - S + 7 * s, Align::Left};
        if (identifier == "column4")
            return Column{gross ? "买入量" : "净买入量", gross ? "卖出量" : "净卖出量", 100 - S - s,
                          Align::Left};
        if (identifier == "column3")
            return Column{gross ? "买入额" : "净买入额", gross ? "卖出额" : "净卖出额",
                          (english ? 110 : 80) - S - s, Align::Right};
        if (identifier == "column5") {
            const char* title = inStock ? "占比%" : "占总成交%";
            return Column{title, title, (english ? 85 : 80) - S - s, Align::Right};
        }
        if (identifier == "column6") return Column{"平均价", "平均价", 80 - S - s, Align::Right};
        return std::nullopt;
    }
    // The broker tabs ignore the language, and an index other than 0 takes the net titles.
    if (tabs == kBrokerTabs) {
        const bool gross = index == 0;
        if (identifier == "column1") return Column{"序号", "序号", 50 - S, Align::Centre};
        if (identifier == "column2") return Column{"买入证券", "卖出证券", 100 - S, Align::Left};
        if (identifier == "column4")
            return Column{gross ? "买入量" : "净买入量", gross ? "卖出量" : "净卖出量", 80 - S, Align::Right};
        if (identifier == "column3")
            return Column{gross ? "买入额" : "净买入额", gross ? "卖出额" : "净卖出额", 80 - S, Align::Right};
        if (identifier == "column5") return Column{"占总成交%", "占总成交%", 80 - S, Align::Right};
        if (identifier == "column6") return Column{"平均价", "平均价", 80 - S, Align::Right};
    }
    return std::nullopt;
}

}  // namespace kq
