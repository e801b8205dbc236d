#pragma once

#include <QScrollArea>

namespace kq {

// A scroll view that does not trap the wheel inside a scrolling page: switched off (the default) it hands
// every wheel event to the view around it; switched on it scrolls itself until a straight vertical turn
// would take it past its top or bottom, and hands that one on. Main thread only.
class KQCanntScrollView : public QScrollArea {
public:
    explicit KQCanntScrollView(QWidget* parent = nullptr);

    bool enableScroll() const { return m_enableScroll; }
    void setEnableScroll(bool enable) { m_enableScroll = enable; }

    // Whether a wheel turn of these deltas (negative dy: towards the end) scrolls this view.
    bool scrollsItself(int dy, int dx) const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_enableScroll = false;
};

}  // namespace kq
