#pragma once

#include "ui/OwnerTimers.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kq {

class NSRefreshIcon;

// The small refresh control of the quote and order screens: a circular-arrow icon that spins while the
// owner's refresh runs, a tool tip with the time of the last update, and a red dot on the icon once no
// refresh has started for 5 seconds. A click only reports; the owner starts and stops the spin. Main thread
// only.
class NSRefreshButton : public QWidget {
public:
    static constexpr double kStaleSeconds = 5.0;
    // Half a turn per cycle.
    static constexpr int kHalfTurnMilliseconds = 300;
    static constexpr int kIconSide = 18;
    static constexpr int kDotSide = 4;
    static constexpr int kDotInset = 2;
    static inline const QColor kDotColor{255, 59, 48};

    explicit NSRefreshButton(QWidget* parent = nullptr);
    ~NSRefreshButton() override;

    QWidget* refreshButton() const;
    QWidget* redDotView() const { return m_redDotView; }
    const QDateTime& lastDate() const { return m_lastDate; }

    void addTarget(std::function<void()> action);

    // Hides the dot and counts the 5 seconds again, stamps the time and spins from a half turn.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    // Stamps the time only.
    void SetUpdateTime();

    void startTimer();
    void stopTimer();
    void onTimer();
    // "<last update> MM-dd HH:mm:ss".
    QString m_toolTip() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    NSRefreshIcon* m_refreshButton = nullptr;
    QWidget* m_redDotView = nullptr;
    QVariantAnimation* m_rotation = nullptr;
    QDateTime m_lastDate;
    OwnerTimers::Id m_timer = 0;
};

}  // namespace kq
