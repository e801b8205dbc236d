/*
 * Stacks a one-tab title bar over a view handed in from outside, and keeps both at the strip's
 * width.
 */
#include "features/brokerqueue/ui/EconomySeatsInfoStrip.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QTabBar>

namespace kq {

EconomySeatsInfoStrip::EconomySeatsInfoStrip(QWidget* tab, QWidget* parent) : QWidget(parent), m_tab(tab) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("jjdl-background"));
    setPalette(palette);
    setAutoFillBackground(true);
    m_tabBar = new QTabBar(this);
    m_tabBar->addTab(localizedText("经纪席位"));
    m_tabBar->setTabTextColor(0, ThemeColors::colorWithName("g-appColor"));
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    m_tabBar->setFocusPolicy(Qt::NoFocus);
    // Reparenting makes the strip delete the view along with itself. Should the view be destroyed
    // earlier, the QPointer m_tab turns null, which resizeEvent tests for.
    m_tab->setParent(this);
}

void EconomySeatsInfoStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_tabBar->setGeometry(0, 0, width(), kTabBarHeight);
    if (m_tab) m_tab->setGeometry(0, kTabBarHeight, width(), height() - kTabBarHeight);
}

}  // namespace kq
