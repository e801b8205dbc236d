#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

namespace kq {

// A plain view with a background colour and a stored centre point that the view itself never uses (the pie
// chart draws around it).
class BackgroundView : public QWidget {
public:
    explicit BackgroundView(QWidget* parent = nullptr);

    const QColor& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QPointF center() const { return m_center; }
    void setCenter(QPointF center) { m_center = center; }

private:
    QColor m_backgroundColor;
    QPointF m_center;
};

}  // namespace kq
