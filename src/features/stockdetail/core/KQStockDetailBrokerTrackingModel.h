#pragma once

#include "marketdata/model/CStockBrokerSums.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// The rows of the broker tracking tab: up to ten net buyers beside up to ten net sellers of the day's ticks,
// the scale of their share bars and the accuracy note of the estimate.
class KQStockDetailBrokerTrackingModel {
public:
    using BrokerList = CStockBrokerSums::BrokerList;
    static constexpr int64_t kMaxRows = 10;

    int64_t count() const { return m_count; }
    const BrokerList& buy() const { return m_buy; }
    const BrokerList& sell() const { return m_sell; }
    struct Row {
        std::string brokerName;
        double shares = 0;
    };
    // A row of the buying or the selling side as drawn; nothing past the side's end.
    std::optional<Row> rowOf(bool buying, int64_t row) const;
    // The largest net shares shown: the scale of the bars; 0 after clean().
    double bigVol() const { return m_bigVol; }

    // The estimate's lists; count becomes the longer list's length, at most ten.
    void showdata_BuyArray(BrokerList buy, BrokerList sell);
    void clean();

    // The bar of a row's shares, 0 to 1; 0 while the scale is 0.
    double barOf(double shares) const;
    // The accuracy note: the estimate's precision in per cent, two decimals.
    static std::string tipsText(double precision);

private:
    int64_t m_count = 0;
    BrokerList m_buy;
    BrokerList m_sell;
    double m_bigVol = 0;
};

}  // namespace kq
