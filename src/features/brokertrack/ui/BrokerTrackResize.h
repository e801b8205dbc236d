#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kq {

// Lays a view's subviews out by hand: `apply` runs now and after every resize of the view, for the view's
// life.
class BrokerTrackResize : public QObject {
public:
    static void watch(QWidget* view, std::function<void()> apply);

    BrokerTrackResize(QWidget* view, std::function<void()> apply);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_view;
    std::function<void()> m_apply;
};

}  // namespace kq
