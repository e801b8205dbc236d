#pragma once

#include "marketdata/model/records/BuyOrSellBean.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kq {

// One cell of the trading window's depth table: the side mark ("买" or "卖"), the level number, the level's
// price coloured against the previous close and its volume in the side's colour. The volume area flashes
// for 0.6 s when the level's volume or broker count changed since the last value of the same level and
// stock. A click on the price or the volume (where the button is released) is reported with the row and
// the column. Main thread only.
class TradingOfBuySell_MiniViewCell : public QWidget {
public:
    static constexpr int kHeight = 20;
    static constexpr int kFlashX = 88;
    static constexpr int kFlashWidth = 85;
    static constexpr int kFlashMilliseconds = 600;
    static constexpr int kMarkWidth = 14;
    static constexpr int kMarkWidthEnglish = 22;

    // row, column identifier, true for the price.
    using ClickHandler = std::function<void(int64_t row, const std::string& identifier, bool isPrice)>;

    explicit TradingOfBuySell_MiniViewCell(std::string identifier, QWidget* parent = nullptr);

    void setClickHandler(ClickHandler handler) { m_onClick = std::move(handler); }
    const std::string& identifer() const { return m_identifer; }
    int64_t row() const { return m_row; }
    void setRow(int64_t row) { m_row = row; }

    // Shows one level of `bean` (nothing: every value reads 0) for `row`.
    void setValue(const std::optional<BuyOrSellBean>& bean, int64_t row, const std::string& identifier);
    void startFlashByRise(bool rise);
    // Ends a press highlight.
    void clearHighlight();

    static QColor riseColor();
    static QColor fallColor();
    static QColor riseBorderColor();
    static QColor fallBorderColor();

    // What the cell shows now.
    const QString& sideText() const { return m_sideText; }
    const QString& priceText() const { return m_priceText; }
    const QString& volumeText() const { return m_volumeText; }
    const QString& levelImageName() const { return m_imageName; }
    bool isFlashing() const { return m_flash.has_value(); }
    QRect priceRect() const;
    QRect volumeRect() const;
    // Where the level number is drawn, on a tile of the side's colour when the theme has no level image,
    // and the number's colour there.
    QRect levelRect() const;
    static QColor levelNumberColor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int markWidth() const;

    const std::string m_identifer;
    int64_t m_row = 0;
    std::optional<BuyOrSellBean> m_oldValue;
    QString m_sideText;
    QString m_priceText;
    QString m_volumeText;
    QString m_imageName;
    int m_levelNumber = 0;
    QColor m_priceColor;
    QColor m_volumeColor;
    // The flash's fill and border while it lasts; each flash schedules its own end, the first ends it.
    std::optional<std::pair<QColor, QColor>> m_flash;
    enum class Pressed { None, Price, Volume } m_pressed = Pressed::None;
    ClickHandler m_onClick;
};

}  // namespace kq
