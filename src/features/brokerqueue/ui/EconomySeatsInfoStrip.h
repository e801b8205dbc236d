#pragma once

#include <QPointer>
#include <QWidget>

class QTabBar;

namespace kq {

// The stock page's information strip while it holds the broker-seats tab alone: the tab's title over the
// tab's view.
class EconomySeatsInfoStrip : public QWidget {
public:
    static constexpr int kTabBarHeight = 25;

    // `tab` is adopted.
    explicit EconomySeatsInfoStrip(QWidget* tab, QWidget* parent = nullptr);
    QTabBar* tabBar() const { return m_tabBar; }
    QWidget* tab() const { return m_tab; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_tabBar = nullptr;
    QPointer<QWidget> m_tab;
};

}  // namespace kq
