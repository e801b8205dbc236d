/*
 * Builds the IPO centre's window and routes stock picks from its pages to one shared pane. The
 * hooks are checked before any page is constructed, since the pages take references out of them.
 * Tab changes go through tabViewAction, which sets the pane's visibility, switches the page and
 * loads the US data when that tab is chosen. Picks arrive through the three delegate methods and
 * end in showInPane, which does nothing when the shell supplied no way to change the stock. The
 * widgets exist only after viewDidLoad.
 */
#include "features/ipo/ui/KQIPOViewController.h"

#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/XQButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace kq {
namespace {

// A page of the background colour, in place of a stock pane the shell did not make.
QWidget* emptyCentrePage(QWidget* parent) {
    auto* page = new QWidget(parent);
    // Without auto-fill a plain child widget does not paint its palette's window colour.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    page->setPalette(palette);
    return page;
}

// Called from the initializer list, so a missing user or setting throws before the page
// constructors dereference them.
IpoCentreHooks requireReference(IpoCentreHooks hooks) {
    hooks.reference = requirePort(std::move(hooks.reference), "KQIPOViewController");
    if (!hooks.user || !hooks.setting) {
        throw std::invalid_argument("KQIPOViewController needs the signed-in user and the settings");
    }
    return hooks;
}

}  // namespace

KQIPOViewController::KQIPOViewController(IpoCentreHooks hooks)
    : m_hooks(requireReference(std::move(hooks))),
      m_hongKong(std::make_unique<KQIPOMarketShowViewController>(m_hooks)),
      m_aShares(std::make_unique<KQIPO_A_MarketShowViewController>(m_hooks)),
      m_us(std::make_unique<KQIPO_US_MarketShowViewController>(m_hooks.reference->securities())),
      m_web(std::make_unique<VQIPOViewController>(*m_hooks.user, *m_hooks.setting)) {
    // The pages get a plain pointer back to the centre; it stays valid because the centre owns the
    // pages and they are destroyed with it.
    m_hongKong->setDelegate(this);
    m_aShares->setDelegate(this);
    m_us->setDelegate(this);
    m_us->setHasChannelPermission(m_hooks.hasChannelPermission);
}

KQIPOViewController::~KQIPOViewController() = default;

void KQIPOViewController::viewDidLoad() {
    QWidget* root = view();
    auto* row = new QHBoxLayout(root);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QWidget(root);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    m_tabView = new KQTitleTabBarView(left);
    m_tabView->setFixedHeight(kTabBarHeight);
    m_tabView->addTarget(this, [this] { tabViewAction(); });
    top->addWidget(m_tabView, 1);
    // The toggle sits in the 20-point gap between the tab bar and the pane.
    auto toggle = XQButton::selectedButtonWithNormalImage(ImageUtils::imageWithName("ck_r"),
                                                          ImageUtils::imageWithName("ck_r"));
    // Ownership passes from the smart pointer to the Qt parent set on the next line, which deletes
    // the button; the QPointer member only observes it.
    m_hiddenRightButton = toggle.release();
    m_hiddenRightButton->setParent(left);
    m_hiddenRightButton->setFixedSize(kToggleSize, kToggleSize);
    m_hiddenRightButton->setProperty("tag", kToggleTag);
    QObject::connect(m_hiddenRightButton, &QAbstractButton::clicked, this, [this] { buttonActionr(); });
    auto* gap = new QWidget(left);
    gap->setFixedSize(20, kTabBarHeight);
    auto* gapLayout = new QVBoxLayout(gap);
    gapLayout->setContentsMargins(0, 6, 2, 0);
    gapLayout->addWidget(m_hiddenRightButton, 0, Qt::AlignTop | Qt::AlignLeft);
    top->addWidget(gap);
    column->addLayout(top);
    m_line1 = new KQLineView(left);
    m_line1->setFixedHeight(1);
    column->addWidget(m_line1);
    m_tabContentView = new QStackedWidget(left);
    // The order of these four pages must match the tab constants and the titles added below,
    // because the tab index is used directly as the stack index: 2 is both kUSTab and the US page.
    m_tabContentView->addWidget(m_hongKong->view());
    m_tabContentView->addWidget(m_aShares->view());
    m_tabContentView->addWidget(m_us->view());
    m_tabContentView->addWidget(m_web->view());
    column->addWidget(m_tabContentView, 1);
    row->addWidget(left, 1);
    // The hook is optional. Without it m_stockPane stays empty, a blank page holds the 320-point
    // place, and picks are dropped in showInPane.
    if (m_hooks.makeStockPane) m_stockPane = m_hooks.makeStockPane();
    m_paneView = m_stockPane.controller ? m_stockPane.controller->view() : emptyCentrePage(root);
    m_paneView->setParent(root);
    m_paneView->setFixedWidth(kPaneWidth);
    row->addWidget(m_paneView);
    // The titles are added last, when the stack, toggle and pane that tabViewAction works on
    // already exist.
    m_tabView->addItems(
        {localizedText("港股"), localizedText("A股"), localizedText("美股"), localizedText("网页版")});
    m_tabContentView->setCurrentIndex(0);
}

void KQIPOViewController::viewWillAppear() {
    if (m_hooks.refreshAdvertisements) m_hooks.refreshAdvertisements();
}

void KQIPOViewController::tabViewAction() {
    const auto index = static_cast<int>(m_tabView->selectedIndex());
    isHiddenStockDetailViewContrillerWith(index == kWebTab);
    // An index outside the stack leaves the current page in place.
    if (index >= 0 && index < m_tabContentView->count()) m_tabContentView->setCurrentIndex(index);
    if (index == kUSTab) m_us->loadData();
}

void KQIPOViewController::isHiddenStockDetailViewContrillerWith(bool hidden) {
    // Called for its effect: the toggle and the pane are created when the view loads, and a page's
    // pick can arrive before that.
    view();
    m_hiddenRightButton->setVisible(!hidden);
    m_paneView->setFixedWidth(hidden ? 0 : kPaneWidth);
    m_paneView->setVisible(!hidden);
}

void KQIPOViewController::buttonActionr() {
    // Selected means collapsed: the first click turns false into true and sets width 0, the second
    // restores 320. The toggle itself stays visible, unlike on the web tab, so the pane can be
    // reopened.
    const bool selected = !m_hiddenRightButton->isSelected();
    m_hiddenRightButton->setSelected(selected);
    m_paneView->setFixedWidth(selected ? 0 : kPaneWidth);
    m_paneView->setVisible(!selected);
}

void KQIPOViewController::returnSelectStock_K(const std::string& code, bool) {
    showInPane(code);
}

void KQIPOViewController::returnSelectStock_A(const std::string& code, bool hiddenStockDetail) {
    if (code.empty()) return;
    // The A-share page decides whether its pick has details to show: the pane follows its word, and comes
    // back when it was collapsed.
    isHiddenStockDetailViewContrillerWith(hiddenStockDetail);
    // With the pane hidden its stock is left unchanged.
    if (!hiddenStockDetail) showInPane(code);
}

void KQIPOViewController::returnSelectStock_U(const std::string& code, bool) {
    showInPane(code);
}

void KQIPOViewController::showInPane(const std::string& code) {
    if (code.empty() || !m_stockPane.changeStockCode) return;
    m_stockPane.changeStockCode(code);
}

int KQIPOViewController::paneWidth() const {
    // isVisible is also false while a parent is not shown, so an open pane reports 0 until the
    // centre itself is on screen.
    return m_paneView && m_paneView->isVisible() ? m_paneView->width() : 0;
}

int KQIPOViewController::currentPage() const {
    return m_tabContentView ? m_tabContentView->currentIndex() : 0;
}

}  // namespace kq
