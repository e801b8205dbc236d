#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <string_view>

namespace kq {

// A three-part bar of a fixed height, centred vertically: buy (red), sell (blue) and neutral (light grey)
// shares from the left edge, all three shortened together by a length factor. The trade-ticks card shows one
// per price level, scaled by that price's volume against the largest.
class KQPercent_qualifiedWidth_View : public QWidget {
public:
    static constexpr std::string_view kBuyColorKey = "g-red";
    static inline const QColor kSellColor = QColor::fromRgbF(0.18823529411764706f, 0.5607843137254902f, 1.0f);
    // The desktop's light grey.
    static inline const QColor kNeutralColor{170, 170, 170};
    static constexpr float kDefaultDrawHeight = 20.0f;

    explicit KQPercent_qualifiedWidth_View(QWidget* parent = nullptr);

    // Buy and the rest as sell (the neutral share kept); a buy above 1 is ignored. Redraws.
    void showData(float buy, float widthFactor);
    // Buy, sell and the neutral rest |1 − buy − sell|; a buy above 1 is ignored. Redraws.
    void showDataBuy(float buy, float sell, float widthFactor);
    static QString getStr(float value);

    float buyPercent() const { return m_buyPercent; }
    void setBuyPercent(float value) { m_buyPercent = value; }
    float sellPercent() const { return m_sellPercent; }
    void setSellPercent(float value) { m_sellPercent = value; }
    float middlePercent() const { return m_middlePercent; }
    void setMiddlePercent(float value) { m_middlePercent = value; }
    float perInWidthF() const { return m_perInWidthF; }
    void setPerInWidthF(float value) { m_perInWidthF = value; }
    float drawHiht() const { return m_drawHiht; }
    void setDrawHiht(float value) { m_drawHiht = value; }
    QWidget* buyLabel() const { return m_buyLabel; }
    void setBuyLabel(QWidget* label) { m_buyLabel = label; }
    QWidget* selLabel() const { return m_selLabel; }
    void setSelLabel(QWidget* label) { m_selLabel = label; }

    // Buy, sell and neutral rectangles, y down.
    std::array<QRectF, 3> partRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_buyPercent = 0;
    float m_sellPercent = 0;
    float m_middlePercent = 0;
    float m_perInWidthF = 0;
    float m_drawHiht = kDefaultDrawHeight;
    QPointer<QWidget> m_buyLabel;
    QPointer<QWidget> m_selLabel;
};

}  // namespace kq
