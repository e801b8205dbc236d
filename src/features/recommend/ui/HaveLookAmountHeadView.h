#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string_view>

#include <QLabel>

namespace kq {

// The round view-count badge of a subject row: a circle in the ramp's colour of the count, an eye near the
// top, the count under it in white and a small arrow at the top-right corner. Main thread only.
class HaveLookAmountHeadView : public QWidget {
public:
    static constexpr int kEyeWidth = 14;
    static constexpr int kEyeHeight = 9;
    static constexpr int kEyeTop = 8;
    static constexpr int kTextGap = 4;
    static constexpr int kArrowSize = 14;
    static constexpr double kFontSize = 16;
    static constexpr std::string_view kEyeImage = "havelookeyeswhite";
    static constexpr std::string_view kArrowImage = "topImg";
    // The fill a badge shows before its first count.
    static inline const QColor kInitialColor = QColor::fromRgbF(1.0f, 0.5f, 0.0f);

    explicit HaveLookAmountHeadView(QWidget* parent = nullptr);
    // Shows `value`'s text on the initial orange until the next setHaveLookedValue().
    HaveLookAmountHeadView(int64_t value, QWidget* parent);

    int64_t haveLookedValue() const { return m_haveLookedValue; }
    void setHaveLookedValue(int64_t value);
    const QColor& bgColor() const { return m_bgColor; }
    bool showArrow() const { return m_showArrow; }
    void setShowArrow(bool show);
    QLabel* arrowImageView() const { return m_arrowImageView; }

    static QColor mapColorWithValue(int64_t value);
    static QColor hexStringToColor(std::string_view text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int64_t m_haveLookedValue = 0;
    QColor m_bgColor;
    QImage m_eyesImg;
    QPointer<QLabel> m_arrowImageView;  // a child
    bool m_showArrow = false;
};

}  // namespace kq
