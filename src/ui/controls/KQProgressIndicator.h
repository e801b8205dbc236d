#pragma once

#include <QColor>
#include <QWidget>

namespace kq {

// A flat, self-drawn progress bar: a track and a bar from the left edge, value − min over max − min of
// the width (not clamped: the holder sets a range first). Main thread only.
class KQProgressIndicator : public QWidget {
public:
    static inline const QColor kDefaultForegroundColor{48, 143, 255};

    explicit KQProgressIndicator(QWidget* parent = nullptr);

    void setMinValue(double value) { m_minValue = value; }
    void setMaxValue(double value) { m_maxValue = value; }
    void setDoubleValue(double value);
    double doubleValue() const { return m_value; }
    // Invalid colours fall back: the track to the desktop's faint label colour, the bar to the accent blue.
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const QColor& backgroundColor() const { return m_backgroundColor; }
    void setForegroundColor(const QColor& color) { m_foregroundColor = color; }
    const QColor& foregroundColor() const { return m_foregroundColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_minValue = 0;
    double m_maxValue = 0;
    double m_value = 0;
    QColor m_backgroundColor;
    QColor m_foregroundColor;
};

}  // namespace kq
