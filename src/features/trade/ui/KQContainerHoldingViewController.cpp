#include "features/trade/ui/KQContainerHoldingViewController.h"

#include "features/trade/core/TradeCashIOPages.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppUser.h"
#include "ui/CachedTabBar.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSTrackingButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include <QVBoxLayout>
#include <algorithm>

#include <algorithm>

namespace kq {

namespace {

QWidget* pagePlaceholder(const std::string& titleKey, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(localizedText(titleKey), page);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(ThemeColors::colorWithName("g-appSecondColor").name()));
    layout->addWidget(title);
    return page;
}

}  // namespace

KQContainerHoldingViewController::KQContainerHoldingViewController(QWidget* parent,
                                                                   TradeWindowSelection& selection,
                                                                   TradeWindowParts parts,
                                                                   const AppUser& user)
    : QWidget(parent),
      m_selection(selection),
      m_parts(std::move(parts)),
      m_org(user.currTradeOrg().value_or("")),
      m_tabs(TradeLowerTabs::tabsForOrg(m_org)) {
    setObjectName(QStringLiteral("tradeLowerTabs"));
    setProperty(kTradeWindowBuiltInProperty, true);
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background2"));
    // Resized with the lower tabs at every depth switch though it looks the same: its picture is kept, over
    // a fill of its own in the background that showed under it.
    m_bar = new CachedTabBar(this);
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setBackgroundRole(QPalette::Window);
    m_bar->setAutoFillBackground(true);
    m_pages = new QStackedWidget(this);
    addTabs(0);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("holdingsRefresh"));
    m_refresh->setAutoRaise(true);
    m_refresh->setText(QStringLiteral("⟳"));
    m_refresh->setToolTip(localizedText("刷新"));
    m_refresh->hide();
    QObject::connect(m_refresh, &QToolButton::clicked, this, [this] { m_selection.requestRefresh(); });
    QFont buttonFont;
    buttonFont.setPixelSize(13);
    const auto pageButton = [this, &buttonFont](std::string_view key, int tag) {
        const QString title = localizedText(key);
        auto button =
            NSTrackingButton::buttonWithTitle(title, ThemeColors::colorWithName("g-blue"), buttonFont);
        button->addTarget([this, tag] {
            // A copy: its panels run modally, and the container may be gone when they return.
            const TradeCashIOPages pages = m_parts.cashIOPages;
            pages.cashIOButtonAction(tag);
        });
        button->setParent(this);
        // The button has no size hint of its own: its title's size, placed by resizeEvent.
        button->resize(QFontMetrics(buttonFont).size(Qt::TextSingleLine, title) + QSize(4, 2));
        return button.release();
    };
    m_cashIn = pageButton("入金", TradeCashIOPages::kTagDeposit);
    m_cashOut = pageButton("出金", TradeCashIOPages::kTagWithdrawal);
    m_cashFlow = pageButton("资金流水", TradeCashIOPages::kTagCashFlow);
    QObject::connect(m_bar, &QTabBar::currentChanged, this, [this](int) { tabViewAction(); });
    tabViewAction();
    configShow();
    // The window is often made before the first trade login, when no broker and no configuration are
    // known yet: the money tabs follow the broker the window trades with. At a start with the broker
    // remembered, the window knows the broker but not yet the configuration its login brings: the tabs
    // follow that too.
    const auto follow = [this] {
        const std::string org = m_selection.org();
        if (org.empty()) return;
        if (org != m_org || !sameTabs(TradeLowerTabs::tabsForOrg(org), m_tabs)) followBroker(org);
    };
    m_selectionToken = m_selection.observe(follow);
    m_loginToken = m_selection.observeRefreshWithCause([follow](bool afterLogin) {
        if (afterLogin) follow();
    });
}

bool KQContainerHoldingViewController::sameTabs(const std::vector<TradeLowerTabs::Tab>& a,
                                                const std::vector<TradeLowerTabs::Tab>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.identifier == y.identifier; });
}

void KQContainerHoldingViewController::addTabs(size_t from) {
    for (size_t i = from; i < m_tabs.size(); ++i) {
        const auto& tab = m_tabs[i];
        m_bar->addTab(localizedText(tab.titleKey));
        QWidget* page = m_parts.makeLowerTabPage(tab.identifier, m_pages, m_selection);
        m_pages->addWidget(page ? page : pagePlaceholder(tab.titleKey, m_pages));
    }
}

void KQContainerHoldingViewController::followBroker(const std::string& org) {
    m_org = org;
    // The holdings tab is always the first and keeps its page; the money pages are made for the new broker,
    // whose notice form may differ.
    const QSignalBlocker blocker(m_bar);
    while (m_bar->count() > 1) {
        m_bar->removeTab(m_bar->count() - 1);
        QWidget* page = m_pages->widget(m_pages->count() - 1);
        m_pages->removeWidget(page);
        page->deleteLater();
    }
    m_tabs = TradeLowerTabs::tabsForOrg(m_org);
    addTabs(1);
    m_bar->setCurrentIndex(0);
    tabViewAction();
    configShow();
}

void KQContainerHoldingViewController::configShow() {
    const bool pages = m_org == TradeLowerTabs::kCashIOPagesOrg;
    for (NSTrackingButton* button : {m_cashIn, m_cashOut, m_cashFlow})
        button->setVisible(pages);
    placeStrip();
}

int KQContainerHoldingViewController::selectedIndex() const {
    return m_bar->currentIndex();
}

void KQContainerHoldingViewController::selectViewControllerAtIndex(int index) {
    if (index < 0 || index >= m_bar->count() || index == m_bar->currentIndex()) {
        return;
    }
    m_bar->setCurrentIndex(index);
}

void KQContainerHoldingViewController::tabViewAction() {
    m_pages->setCurrentIndex(m_bar->currentIndex());
    m_refresh->setVisible(TradeLowerTabs::showsRefresh(m_org, m_bar->currentIndex()));
    placeStrip();
}

void KQContainerHoldingViewController::resizeEvent(QResizeEvent*) {
    const int strip = m_bar->sizeHint().height();
    m_pages->setGeometry(0, strip, width(), height() - strip);
    m_refresh->setGeometry(width() - 20 - kRefreshSide, 3, kRefreshSide, kRefreshSide);
    // Right to left from 13 in: cash flow, withdrawal, deposit, 8 apart.
    int right = width() - 13;
    for (NSTrackingButton* button : {m_cashFlow, m_cashOut, m_cashIn}) {
        const QSize size = button->size();
        button->setGeometry(right - size.width(), 3, size.width(), size.height());
        right -= size.width() + 8;
    }
    placeStrip();
}

// The tabs end short of the refresh button and the page buttons over the strip's right end, so no tab runs
// under them (English "Transfer Records" did); the strip scrolls its tabs when they need more room.
void KQContainerHoldingViewController::placeStrip() {
    int end = width();
    if (!m_refresh->isHidden()) end = std::min(end, m_refresh->x() - 2);
    for (const NSTrackingButton* button : {m_cashFlow, m_cashOut, m_cashIn}) {
        if (!button->isHidden()) end = std::min(end, button->x() - 2);
    }
    m_bar->setGeometry(0, 0, std::max(end, 0), m_bar->sizeHint().height());
}

}  // namespace kq
