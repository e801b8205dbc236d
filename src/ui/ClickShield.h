#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>

#include <memory>

namespace kq {

// What a window that just closed leaves behind for a moment: the rest of a quick double or triple click on
// it must not land on whatever lay beneath (a row that loads an order). For the double-click interval after
// the close, mouse presses, releases and double clicks inside the window's former frame are swallowed.
// Main thread only.
class ClickShield : public QObject {
public:
    // Shields `globalFrame` from now on; the shield removes itself when its time is up.
    static void afterClose(const QRect& globalFrame);
    // Shields still up (tests).
    static int activeCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClickShield(const QRect& frame, int milliseconds);
    bool expired() const { return m_since.elapsed() >= m_milliseconds; }

    QRect m_frame;
    int m_milliseconds;
    QElapsedTimer m_since;
};

}  // namespace kq
