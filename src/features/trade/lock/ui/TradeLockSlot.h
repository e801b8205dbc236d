#pragma once

#include <QWidget>

#include <functional>

namespace kq {

// The lock screen's place over the trading area, which makes the screen when it first shows: a window
// that is never locked never makes it. The screen fills the place.
class TradeLockSlot final : public QWidget {
public:
    // Makes the lock screen's view, a child of the given parent.
    using Maker = std::function<QWidget*(QWidget* parent)>;
    explicit TradeLockSlot(Maker make, QWidget* parent = nullptr);

    // The lock screen's view, made now when it was not yet.
    QWidget* content();
    bool isMade() const { return m_content != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Maker m_make;
    QWidget* m_content = nullptr;
};

}  // namespace kq
