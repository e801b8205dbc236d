#pragma once

#include <QColor>
#include <QRectF>
#include <QScrollBar>

namespace kq {

// The scroll bar of the dark skins: a thin, rounded, translucent knob and no track, so the scroll view's own
// background shows behind it. Light knobs (the dark skins') are white at 0.2, dark knobs black at 0.4.
class KQMyScroller : public QScrollBar {
public:
    static constexpr double kKnobRadius = 4;
    static inline const QColor kLightKnob = QColor::fromRgbF(1, 1, 1, 0.2f);
    static inline const QColor kDarkKnob = QColor::fromRgbF(0, 0, 0, 0.4f);

    explicit KQMyScroller(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Light knobs (true) for dark backgrounds.
    void setLightKnob(bool light);
    bool isLightKnob() const { return m_lightKnob; }

    // The knob thinned across the bar to half its thickness (halves rounded up), kept centred.
    static QRectF thinKnobRect(const QRectF& knob, Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lightKnob = true;
};

}  // namespace kq
