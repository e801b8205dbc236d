#pragma once

#include "features/stockdetail/core/PricePointRows.h"

#include <QWidget>

#include <string>
#include <vector>

namespace kq {

// The price-point list: one 20-point row per price, highest first: price, volume, the bar of outer, inner and
// neutral volume as long as the row's volume against the largest, and the share of the day's volume. It grows
// to its rows' height inside the tab's scroll area.
class StockDetailOf_PricePointsTickDataView : public QWidget {
public:
    static constexpr int kRowHeight = 20;

    explicit StockDetailOf_PricePointsTickDataView(QWidget* parent = nullptr);

    void showitemTradeTick(const PricePointRows::Rows& rows, const std::string& code, float preClose);
    void removeDataSource();
    const std::vector<PricePointRow>& rows() const { return m_rows; }
    double bigVol() const { return m_bigVol; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<PricePointRow> m_rows;
    double m_bigVol = 0;
    float m_preClose = 0;
};

}  // namespace kq
