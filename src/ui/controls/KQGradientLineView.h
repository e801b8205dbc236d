#pragma once

#include <QLinearGradient>
#include <QWidget>

namespace kq {

// A horizontal hair line in a fixed light grey that fades out at both ends.
class KQGradientLineView : public QWidget {
public:
    static inline const QColor kBaseColor{204, 204, 204};

    explicit KQGradientLineView(QWidget* parent = nullptr);

    // The one gradient every line draws (stops at 0, 0.35, 0.65 and 1 of the width), made on first use.
    static const QGradientStops& gradientStops();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kq
