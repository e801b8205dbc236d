#pragma once

#include "ui/OwnerTimers.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace kq {

// The program's spinner: a ring of small elements that fade or shrink one after another, the highlight
// travelling once around the ring every 0.6 s, optionally on a dark rounded box with a shadow. Hidden while
// idle; startLoading() shows it and stopLoading() hides it. The ring turns by repainting on the screens'
// clock, one element step at a time. Main thread only.
class KQIndicatorView : public QWidget {
public:
    // Control sizes as the stored layouts number them.
    static constexpr uint64_t kRegularControlSize = 0;
    static constexpr uint64_t kSmallControlSize = 1;
    static constexpr uint64_t kMiniControlSize = 2;
    static constexpr double kCycleSeconds = 0.6;
    static constexpr double kBoxCornerRadius = 5.0;
    static inline const QColor kDefaultBackgroundColor = QColor::fromRgbF(0, 0, 0, 0.75f);
    static inline const QColor kDefaultContentColor = QColor::fromRgbF(0.7f, 0.7f, 0.7f, 1.0f);
    static inline const QColor kShadowColor = QColor::fromRgbF(0, 0, 0, 0.8f);
    static constexpr double kShadowBlurRadius = 4.0;

    // One run of the ring as the style and size made it.
    struct Run {
        int64_t count = 0;
        QSizeF elementSize;
        double cornerRadius = 0;
        // Centre of the first element; the others stand on a circle around the view's centre.
        QPointF firstCentre;
        bool animatesScale = false;  // else opacity
        double fromValue = 0;
        double toValue = 0;
        double restingValue = 0;
        double instanceDelay = 0;
        bool drawsBackground = false;
    };

    explicit KQIndicatorView(QWidget* parent = nullptr, int64_t style = 0);

    const QColor& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const QColor& contentColor() const { return m_contentColor; }
    void setContentColor(const QColor& color) { m_contentColor = color; }
    int64_t style() const { return m_style; }
    void setStyle(int64_t style) { m_style = style; }
    uint64_t controlSize() const { return m_controlSize; }
    void setControlSize(uint64_t size) { m_controlSize = size; }
    bool drawBackground() const { return m_drawBackground; }
    // true also gives the view its shadow, false takes it away.
    void setDrawBackground(bool draw);

    bool isLoading() const { return m_loading; }
    void startLoading();
    void stopLoading();
    // The ring being shown; nothing while idle.
    const std::optional<Run>& currentRun() const { return m_run; }
    // What element `index` shows now: its opacity, or its scale.
    double elementValue(int64_t index) const;

    // The ring of a style for a view of `size`; nothing for a style that draws nothing.
    static std::optional<Run> runForStyle(int64_t style, uint64_t controlSize, QSizeF size,
                                          bool drawBackground);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void beginAnimation();
    void addShadow();

    QColor m_backgroundColor = kDefaultBackgroundColor;
    QColor m_contentColor = kDefaultContentColor;
    int64_t m_style = 0;
    uint64_t m_controlSize = kRegularControlSize;
    bool m_drawBackground = true;
    bool m_loading = false;
    std::optional<Run> m_run;
    Clock::TimePoint m_started{};
    OwnerTimers::Id m_ticker = 0;
};

}  // namespace kq
