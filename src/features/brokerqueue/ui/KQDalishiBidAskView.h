#pragma once

#include "features/brokerqueue/core/DalishiBlockTexts.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kq {

// The bid/ask block of a broker-queue panel: the best prices, the price step, the bid share of the first five
// levels as a bar and ten levels a side with quantity and broker count. Users with delayed Hong Kong data see
// no level rows outside the grey market; in the grey market the block draws its badge behind the rows.
class KQDalishiBidAskView : public QWidget {
public:
    static constexpr int kLevels = DalishiBlockTexts::kLevels;
    static constexpr int kBarTop = 20;
    static constexpr int kBarHeight = 16;

    explicit KQDalishiBidAskView(QWidget* parent = nullptr);

    // `delayed`: the user's Hong Kong data is delayed; the level rows then keep what they show unless the
    // block is in grey-market mode.
    void setReportData(const DalishiQuote& quote, bool delayed);
    void clean();
    void showAnPan(bool show, const std::optional<std::string>& info,
                   const std::optional<std::string>& openTime);

    bool showAnpan() const { return m_showAnpan; }
    float bidShare() const { return m_bidShare; }
    QLabel* priceStepLabel() const { return m_diffPrice; }
    QLabel* bestBidLabel() const { return m_bidPrice; }
    QLabel* bestAskLabel() const { return m_askPrice; }
    QLabel* bidRow(int level) const { return m_bidRows[static_cast<size_t>(level)]; }
    QLabel* askRow(int level) const { return m_askRows[static_cast<size_t>(level)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutSubViews();
    std::vector<QLabel*> figureLabels() const;
    void fillFigureLabels();
    QRectF barRect() const;

    QLabel* m_bidLabel;
    QLabel* m_askLabel;
    QLabel* m_diffPrice;
    QLabel* m_bidPrice;
    QLabel* m_askPrice;
    std::array<QLabel*, kLevels> m_bidRows{};
    std::array<QLabel*, kLevels> m_askRows{};
    // The bar's even split until the first report.
    float m_bidShare = 0.5f;
    bool m_showAnpan = false;
    QImage m_image;
};

}  // namespace kq
