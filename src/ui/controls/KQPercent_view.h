#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kq {

// One horizontal percentage bar: the left `percent` of the width filled in `backColor`, the full height. The
// market lists show it as a progress bar behind a row.
class KQPercent_view : public QWidget {
public:
    static inline const QColor kDefaultColor =
        QColor::fromRgbF(0.9294117647058824f, 0.30980392156862746f, 0.27450980392156865f);

    explicit KQPercent_view(QWidget* parent = nullptr);

    // A fraction above 1 is ignored; one below 0 counts as 0; no colour means 237/79/70. Redraws.
    void showData(float fraction, float ignored, const QColor& color = QColor());
    // "12.34%" for 0.1234.
    static QString getStr(float value);

    float percent() const { return m_percent; }
    void setPercent(float percent) { m_percent = percent; }
    const QColor& backColor() const { return m_backColor; }
    void setBackColor(const QColor& color) { m_backColor = color; }
    // A label the holder may keep here; the bar never reads it.
    QWidget* selLabel() const { return m_selLabel; }
    void setSelLabel(QWidget* label) { m_selLabel = label; }

    // The filled rectangle, y down.
    QRectF barRect() const;
    // The same for a bar of `size` filled to `percent`, for a panel that draws its bar itself.
    static QRectF barRectIn(QSize size, float percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_percent = 0;
    QColor m_backColor;
    QPointer<QWidget> m_selLabel;
};

}  // namespace kq
