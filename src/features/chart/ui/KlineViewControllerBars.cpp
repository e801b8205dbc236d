// The full chart screen's period tool bar, its drop-down menus, the buttons and the free-text label over the
// chart's top-right corner and the indicator bars at the bottom.

#include "features/chart/ui/KlineViewController.h"

#include "features/chart/core/KQKlineBaseJSZB.h"
#include "features/chart/core/KQKlineItemTick.h"
#include "features/chart/core/KlineItemKline.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KQChartGlyphButton.h"
#include "features/chart/ui/KlineToolView.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/TickChartViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/KlineSetting.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/TextFieldHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/ViewTags.h"
#include "ui/controls/XQButton.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>

#include <algorithm>
#include <array>
#include <functional>

namespace kq {

namespace {

using Choice = KlineIndicatorChoice;

// The count also sets the width of the overlay bar and the start of the sub-chart bar in
// layoutIndicatorBars. KQKlineBaseJSZB::overlayTitle must have a title for each index from 0 to 5.
constexpr int kOverlayCount = 6;
// The position is the adjustment type itself: 0 none, 1 forward, 2 backward. The menu rows store
// it as their data and hand it to setFuquanType, so reordering the titles would change what a pick
// does.
constexpr std::array<const char*, 3> kAdjustmentTitles = {"不复权", "前复权", "后复权"};
constexpr std::string_view kFreeTextColorKey = "g-appSecondColor";
// Tabs of indicators that cannot be chosen yet: readable, a step back from the choosable ones.
constexpr std::string_view kUnavailableTitleKey = "g-appSecondColor";

QString barText(const std::string& text) {
    return QString::fromStdString(text);
}

bool englishInterface(const AppSetting& setting) {
    return setting.lang() == AppSetting::kLangEnglish;
}

// The bottom row places its bars by hand: they overlap by a point and reach a point below the row.
class IndicatorBarsRow : public QWidget {
public:
    explicit IndicatorBarsRow(std::function<void(int)> layout) : m_layout(std::move(layout)) {}

protected:
    void resizeEvent(QResizeEvent*) override { m_layout(width()); }

private:
    std::function<void(int)> m_layout;
};

QMenu* popUpMenuOwnedBy(QWidget* owner) {
    return adoptWindowByParent(std::make_unique<QMenu>(), owner);
}

// A tab's position is the indicator index handed to `choosable`. Dimming changes the title's look
// and nothing else: the tab still takes clicks, and klinezbTabButtonClicked and
// jszbTabButtonClicked refuse them.
void dimUnavailableTabs(KQMultipleSelectionTabBarView& bar, bool (*choosable)(int)) {
    for (int i = 0; i < bar.items().size(); ++i) {
        if (XQButton* tab = bar.tabAtIndex(i); tab && !choosable(i)) {
            const TextAttributes dimmed{std::nullopt, ThemeColors::colorWithName(kUnavailableTitleKey)};
            tab->updateAttributedTitle(tab->attributedTitle().string(), dimmed);
        }
    }
}

}  // namespace

// --- Tool bar

std::unique_ptr<QWidget> KlineViewController::makeToolBar() {
    auto bar = std::make_unique<KlineToolView>(m_manager->securities(), m_appSetting);
    // Set before updateToolBarTitles, which returns at once while m_toolBar is null and would
    // leave the tabs without the day count and minute period in use.
    m_toolBar = bar.get();
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->addTarget(this, [this](NSSelectedButton* button) { toolBarViewClicked(button); });
    m_toolBar->addIconTarget(this, [this](NSSelectedButton* button) { toolBarIconClicked(button); });
    updateToolBarTitles();
    m_toolBar->setDefaultTab(m_currentSelectTab);
    return bar;
}

NSSelectedButton* KlineViewController::tabButton(int tab) const {
    return m_toolBar ? m_toolBar->buttonWithTag(tab) : nullptr;
}

NSSelectedButton* KlineViewController::fuquanButton() const {
    return m_fuquanButton;
}

QAbstractButton* KlineViewController::zoomInButton() const {
    return m_zoomInButton;
}

QAbstractButton* KlineViewController::zoomOutButton() const {
    return m_zoomOutButton;
}

void KlineViewController::makeZoomButtons(QWidget* root) {
    using Glyph = KQChartGlyphButton::Glyph;
    m_zoomInButton = adoptByParent(std::make_unique<KQChartGlyphButton>(Glyph::Plus, Glyph::Plus, 0), root);
    m_zoomOutButton =
        adoptByParent(std::make_unique<KQChartGlyphButton>(Glyph::Minus, Glyph::Minus, 0), root);
    connect(m_zoomInButton, &QAbstractButton::clicked, this, [this] { zoomInClicked(); });
    connect(m_zoomOutButton, &QAbstractButton::clicked, this, [this] { zoomOutClicked(); });
    // The buttons are siblings of the chart under `root`, so they are raised to lie above it.
    // hideZoomButtons shows them again on the tabs that zoom.
    for (KQChartGlyphButton* button : {m_zoomInButton, m_zoomOutButton}) {
        button->hide();  // the screen opens on time-sharing
        button->raise();
    }
}

// The tool bar keeps its own adjustment button hidden: this one, over the chart, carries the same tag and
// is wide enough for the English titles.
void KlineViewController::makeFuquanButton(QWidget* root) {
    // The title is a placeholder for type 0; updateToolBarTitles replaces it with the adjustment
    // in force. The tag sends a click on this button to the adjustment case of toolBarViewClicked.
    auto button =
        KlineToolView::buttonOfTitle(barText(LocalizedString(kAdjustmentTitles[0])), Choice::kTagAdjustment);
    button->setNormalBackgroundColor(Qt::transparent);
    button->setSelectedBackgroundColor(Qt::transparent);
    button->setLayerCornerRadius(kFuquanCornerRadius);
    // The handlers below capture this plain pointer. They are kept by the button itself, which
    // `root` owns, so the pointer is valid whenever one of them runs.
    NSSelectedButton* raw = adoptByParent(std::move(button), root);
    // Its arrow does what its body does.
    raw->setNormalIcon(KlineToolView::arrowImage("nav3_jt"), KlineToolView::arrowImage("pc_xl"),
                       KlineToolView::arrowImage("jiantou_highlight"), NSSelectedButton::kImageRight, this,
                       [this, raw] { toolBarViewClicked(raw); });
    raw->addTarget([this, raw] { toolBarViewClicked(raw); });
    raw->setSelected(false);
    raw->hide();
    raw->raise();
    m_fuquanButton = raw;
    // m_stack must exist by now. The zoom buttons must have been made too, or the layout call
    // below returns without placing anything.
    m_stack->installEventFilter(this);  // the buttons follow the chart's corner
    layoutCornerButtons();
}

void KlineViewController::layoutCornerButtons() {
    if (!m_fuquanButton || !m_zoomInButton || !m_zoomOutButton || !m_stack) {
        return;
    }
    // geometry() is in the coordinates of the stack's parent, so the buttons land right only while
    // they share that parent. For a chart at x 0, y 26 and 800 wide, zoom-in goes to x 782,
    // zoom-out to 764 and the adjustment button to 704, or to 608 in English. The zoom buttons'
    // top is 30 and the adjustment button's is 27, both rows centred on y 36.
    const QRect chart = m_stack->geometry();
    const int top = chart.top() + kZoomTop;
    // QRect::right() is left + width - 1, hence the added 1 to get the true edge.
    const int zoomInX = chart.right() + 1 - kZoomGap - kZoomSide;
    m_zoomInButton->setGeometry(zoomInX, top, kZoomSide, kZoomSide);
    const int zoomOutX = zoomInX - kZoomGap - kZoomSide;
    m_zoomOutButton->setGeometry(zoomOutX, top, kZoomSide, kZoomSide);
    const int width = englishInterface(m_appSetting) ? kFuquanWidthEnglish : kFuquanWidth;
    const int centreY = top + kZoomSide / 2;
    m_fuquanButton->setGeometry(zoomOutX - kZoomGap - width, centreY - kFuquanHeight / 2, width,
                                kFuquanHeight);
    placeFreeTextLabel();
}

// --- Free-text label

QLabel* KlineViewController::freeTextLabel() const {
    return m_freeTextLabel;
}

void KlineViewController::makeFreeTextLabel(QWidget* root) {
    m_freeTextLabel = adoptByParent(TextFieldHelpers::labelWithString(std::nullopt), root);
    QPalette palette = m_freeTextLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(kFreeTextColorKey));
    m_freeTextLabel->setPalette(palette);
    m_freeTextLabel->raise();
    // Today's time-sharing chart tells where its hover read-out is drawn; the screen may be gone by then.
    m_minutes.setDrawMouseInsideAtX([self = QPointer<KlineViewController>(this)](double x) {
        if (self) {
            self->drawMouseInsideAtX(x);
        }
    });
}

// As wide as its text, its right edge 6 inside the view's, centred on the zoom buttons' row.
void KlineViewController::placeFreeTextLabel() {
    if (!m_freeTextLabel || !m_stack) {
        return;
    }
    // The size hint follows the current text, so this must run after each text change. A label of
    // 100 by 16 in a view 800 wide, with the chart's top at 26, gets x 694 and y 28.
    const QSize size = m_freeTextLabel->sizeHint();
    const int right = m_freeTextLabel->parentWidget()->width() - kZoomGap;
    const int centreY = m_stack->geometry().top() + kZoomTop + kZoomSide / 2;
    m_freeTextLabel->setGeometry(right - size.width(), centreY - size.height() / 2, size.width(),
                                 size.height());
}

// Reads the text of the current stock from the cache; without a stock it counts as empty. The
// overload below decides what an empty text does to the label.
void KlineViewController::showFreeText(bool keepWithout) {
    if (!m_freeTextLabel) {
        return;
    }
    showFreeText(m_stockCode.empty() ? std::string() : ChartFreeTextFeed::textOf(*m_manager, m_stockCode),
                 keepWithout);
}

void KlineViewController::showFreeText(const std::string& text, bool keepWithout) {
    if (!m_freeTextLabel) {
        return;
    }
    // With `keepWithout` set, an empty text leaves the message already shown; without it the label
    // is cleared. That lets a caller tell "nothing new" from "this security has none".
    if (text.empty() && keepWithout) {
        return;
    }
    m_freeTextLabel->setText(barText(text));
    placeFreeTextLabel();
}

void KlineViewController::drawMouseInsideAtX(double x) {
    KlineView* host = m_minutes.klineView();
    if (!m_freeTextLabel || m_currentSelectTab != Choice::kTabTimeSharing || !host) {
        return;
    }
    // The label's left edge in the chart view's coordinates, the ones `x` comes in. With the label
    // at 694 and the chart starting at 0, a read-out at 700 hides the label and one at 693 shows
    // it. A hidden label keeps its geometry, so the same test brings it back.
    const int left = m_freeTextLabel->x() - host->mapTo(m_freeTextLabel->parentWidget(), QPoint(0, 0)).x();
    const bool hidden = x >= left;
    // isHidden() tells the label's own state, whereas isVisible() would also be false when a
    // parent is hidden. Returning here keeps each mouse move from queueing a call that changes
    // nothing.
    if (hidden == m_freeTextLabel->isHidden()) {
        return;
    }
    // Told while the chart paints: the label, over the chart, changes after the paint.
    QMetaObject::invokeMethod(
        this,
        [this, hidden] {
            // Checked again because the tab may have changed, or the label gone with its view,
            // between queueing and running. The context object `this` makes Qt drop the call if
            // the controller is destroyed first.
            if (m_freeTextLabel && m_currentSelectTab == Choice::kTabTimeSharing) {
                m_freeTextLabel->setHidden(hidden);
            }
        },
        Qt::QueuedConnection);
}

void KlineViewController::hideFuquan(bool hidden) {
    if (m_fuquanButton) {
        m_fuquanButton->setHidden(hidden);
    }
}

void KlineViewController::hideZoomButtons(bool hidden) {
    for (KQChartGlyphButton* button : {m_zoomInButton.data(), m_zoomOutButton.data()}) {
        if (button) {
            button->setHidden(hidden);
        }
    }
}

void KlineViewController::zoomInClicked() {
    zoomWithRate(true);
}

void KlineViewController::zoomOutClicked() {
    zoomWithRate(false);
}

// Only the bar and tick charts zoom; the time-sharing chart's window is fixed to the session.
void KlineViewController::zoomWithRate(bool in) {
    KlineView* host = currentKlineView();
    // Without a chart view the item is null, both casts below fail and `changed` stays false, so
    // `host` is not touched further down.
    KlineItem* item = host ? host->klineItem().get() : nullptr;
    bool changed = false;
    if (auto* candles = dynamic_cast<KlineItemKline*>(item)) {
        changed = in ? candles->zoomInWithRate(kZoomRate) : candles->zoomOutWithRate(kZoomRate);
    } else if (auto* ticks = dynamic_cast<KQKlineItemTick*>(item)) {
        changed = in ? ticks->zoomInWithRate(kZoomRate) : ticks->zoomOutWithRate(kZoomRate);
    }
    if (changed) {
        host->update();
    }
}

bool KlineViewController::eventFilter(QObject* watched, QEvent* event) {
    // Move matters as well as Resize, since the buttons are placed in the parent's coordinates. Qt
    // has updated the geometry before it sends either event, so the layout reads the new one. The
    // event is passed on, and the stack still handles it.
    if (watched == m_stack && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        layoutCornerButtons();
    }
    return ViewController::eventFilter(watched, event);
}

void KlineViewController::toolBarViewClicked(NSSelectedButton* button) {
    if (!button) {
        return;
    }
    // The tool bar has already made a clicked period tab the only selected one.
    const int tag = static_cast<int>(ViewTags::tag(button));
    if (Choice::isBarTab(tag)) {
        hideFuquan(false);
    }
    // A click on a tab's body applies the choice made last in its menu; the arrow, handled in
    // toolBarIconClicked, opens the menu to make a new one.
    switch (tag) {
    case Choice::kTabTimeSharing:
        fsMenuActionWithIndex(m_currentFSIndex);  // the day count chosen last
        break;
    case Choice::kTabMinuteMenu:
        klineMenuViewClicked(m_current60Selected);  // the minute entry chosen last
        break;
    case Choice::kTagAdjustment:
        updateToolBarTitles();  // the check mark of the current adjustment
        // Not transient: fuquanMenu keeps one menu for the life of the view, so it must survive
        // being closed.
        popUpToolBarMenu(fuquanMenu(), button, false);
        break;
    default:
        // Relies on the tags from kTabDay to kTabTicks being consecutive. Tags outside that range
        // that no case above takes do nothing.
        if (tag >= Choice::kTabDay && tag <= Choice::kTabTicks) {
            changeTabItem(tag);
        }
        break;
    }
}

void KlineViewController::toolBarIconClicked(NSSelectedButton* button) {
    if (!button) {
        return;
    }
    const int tag = static_cast<int>(ViewTags::tag(button));
    if (tag == Choice::kTabTimeSharing) {
        // A new selection menu at each click, ticked at the day count chosen last.
        m_dayCountMenu = std::make_unique<NSSelectedMenu>();
        std::vector<QString> titles;
        for (const auto& title : dayCountTitles(m_appSetting)) {
            titles.push_back(barText(title));
        }
        // Taken before `titles` is moved into the menu, after which the vector no longer holds
        // them. Index 2 gives "3天"; an index outside the list gives no ticked row.
        const std::optional<QString> current =
            m_currentFSIndex >= 0 && static_cast<size_t>(m_currentFSIndex) < titles.size()
                ? std::optional<QString>(titles[static_cast<size_t>(m_currentFSIndex)])
                : std::nullopt;
        m_dayCountMenu->setItems(std::move(titles));
        m_dayCountMenu->addTarget(this, [this](NSSelectedButton* sender) { fsMenuClicked(sender); });
        m_dayCountMenu->setCurrentTitle(current);
        popUpToolBarMenu(m_dayCountMenu->menu(view()), button, true);
    } else if (tag == Choice::kTabMinuteMenu) {
        QMenu* menu = popUpMenuOwnedBy(view());
        for (const auto& entry : minuteEntries()) {
            // In English the label is built from the period, so 15 reads "15min"; otherwise the
            // entry's own title is looked up.
            const std::string label = englishInterface(m_appSetting) ? std::to_string(entry.period) + "min"
                                                                     : LocalizedString(entry.menuTitle);
            QAction* item =
                menu->addAction(barText(label), this, [this, tag = entry.tag] { klineMenuViewClicked(tag); });
            item->setCheckable(true);
            // The menu is built anew at each click on the arrow, so this mark needs no updating
            // after a pick.
            item->setChecked(entry.tag == m_current60Selected);
        }
        popUpToolBarMenu(menu, button, true);
    }
}

void KlineViewController::popUpToolBarMenu(QMenu* menu, const NSSelectedButton* button, bool transient) {
    // The adjustment menu is spared because it is reused. A one-time menu may have been scheduled
    // for deletion already when it closed; Qt allows deleteLater to be called twice.
    if (m_toolBarMenu && m_toolBarMenu != m_fuquanMenu) {
        m_toolBarMenu->deleteLater();  // made for one opening
    }
    m_toolBarMenu = menu;
    if (transient) {
        // Deletion waits for the event loop, so the action of the picked row can still run after
        // the menu starts to hide. m_toolBarMenu is a QPointer and turns null by itself once the
        // menu is gone.
        connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    }
    // At the button's left edge, just below the bar.
    menu->popup(m_toolBar->mapToGlobal(QPoint(button->x(), m_toolBar->height() + kMenuGap)));
}

void KlineViewController::fsMenuClicked(NSSelectedButton* sender) {
    if (sender) {
        // Takes the base off the row's tag to get the position: position 3 means time-sharing of 4
        // days.
        fsMenuActionWithIndex(static_cast<int>(ViewTags::tag(sender) - NSSelectedMenu::kTagBase));
    }
}

QMenu* KlineViewController::toolBarMenu() const {
    // The cast holds because popUpToolBarMenu stores nothing but a QMenu here; a null pointer
    // stays null.
    return static_cast<QMenu*>(m_toolBarMenu.data());
}

QMenu* KlineViewController::fuquanMenu() {
    if (m_fuquanMenu) {
        return m_fuquanMenu;
    }
    m_fuquanMenu = popUpMenuOwnedBy(view());
    for (size_t i = 0; i < kAdjustmentTitles.size(); ++i) {
        QAction* item = m_fuquanMenu->addAction(barText(LocalizedString(kAdjustmentTitles[i])), this,
                                                [this, i] { setFuquanType(static_cast<int>(i)); });
        item->setData(static_cast<int>(i));
        item->setCheckable(true);
        // The stored type is clamped to the rows there are, so a value of 5 ticks the last row and
        // -1 the first. Later changes of the mark are made by updateToolBarTitles.
        item->setChecked(static_cast<int>(i) == std::clamp(fuquanType(), 0, 2));
    }
    return m_fuquanMenu;
}

void KlineViewController::updateToolBarTitles() {
    if (!m_toolBar) {
        return;
    }
    const auto titles = dayCountTitles(m_appSetting);
    // One day shows the chart's general name instead of "当天". Other values index the list
    // directly, so m_currentFSIndex must lie within it: 2 shows "3天".
    const std::string fsTitle =
        m_currentFSIndex == 0 ? LocalizedString("分时") : titles[static_cast<size_t>(m_currentFSIndex)];
    m_toolBar->setButtonTitle(barText(fsTitle), Choice::kTabTimeSharing);
    for (const auto& entry : minuteEntries()) {
        if (entry.tag == m_current60Selected) {
            // Periods from 120 minutes up keep the entry's tab title as it stands; shorter ones
            // are spelled from the number, so 30 gives "30min".
            const std::string english60 =
                entry.period >= 120 ? entry.tabTitle : std::to_string(entry.period) + "min";
            const std::string title =
                englishInterface(m_appSetting) ? english60 : LocalizedString(entry.tabTitle);
            m_toolBar->setButtonTitle(barText(title), Choice::kTabMinuteMenu);
        }
    }
    const int type = std::clamp(fuquanType(), 0, 2);
    if (m_fuquanButton) {
        KlineToolView::setButtonTitle(barText(LocalizedString(kAdjustmentTitles[static_cast<size_t>(type)])),
                                      m_fuquanButton);
        m_fuquanButton->setSelected(m_fuquanButton->isSelected());  // shows the title of its state
    }
    // The menu outlives each opening, so its check marks are brought in line here rather than when
    // it is built.
    if (m_fuquanMenu) {  // made on first use
        for (QAction* item : m_fuquanMenu->actions()) {
            item->setChecked(item->data().toInt() == type);
        }
    }
}

// --- Indicator bars

std::unique_ptr<QWidget> KlineViewController::makeIndicatorBars() {
    // layoutIndicatorBars uses the check box and the three bars without null checks. Qt holds back
    // the resize event of a widget until it is shown, so the row must not be shown before this
    // method has made them all.
    auto row = std::make_unique<IndicatorBarsRow>([this](int width) { layoutIndicatorBars(width); });
    m_indicatorBars = row.get();
    m_indicatorBars->setFixedHeight(kIndicatorBarsHeight);

    m_multipCheckBox = adoptByParent(std::make_unique<KQMyCheckBox>(true), m_indicatorBars);
    m_multipCheckBox->label()->setText(barText(LocalizedString("多指标")));
    m_multipCheckBox->label()->setFont(Fonts::systemFontOfSize(12));
    NSSelectedButton* box = m_multipCheckBox->button();
    box->addTarget([this, box] {
        // The handler flips the button itself and passes the new state on; updateIndicatorBars
        // then sets it once more from the stored setting.
        box->setSelected(!box->isSelected());
        mutipJSZBAction(box->isSelected());
    });

    m_setDefaultZB = adoptByParent(std::make_unique<KQMultipleSelectionTabBarView>(), m_indicatorBars);
    m_setDefaultZB->setPreferWidth(kRestoreWidth);
    m_setDefaultZB->addItems({barText(LocalizedString("恢复默认"))});

    m_klinezbTabView = adoptByParent(std::make_unique<KQMultipleSelectionTabBarView>(), m_indicatorBars);
    QStringList overlays;
    for (int i = 0; i < kOverlayCount; ++i) {
        overlays << barText(std::string(KQKlineBaseJSZB::overlayTitle(i)));
    }
    m_klinezbTabView->addItems(overlays);
    dimUnavailableTabs(*m_klinezbTabView, &overlayChoosable);

    m_jszbTabView = adoptByParent(std::make_unique<KQMultipleSelectionTabBarView>(), m_indicatorBars);
    // Several sub-charts can be on at once, whereas the overlay bar is left at single selection,
    // which updateIndicatorBars relies on.
    m_jszbTabView->setAllowMutipleSelection(true);
    QStringList subCharts;
    for (int i = 0; i < Choice::kSubChartButtons; ++i) {
        // A sub-chart is named by one bit, not by its position: the tab at index 3 stands for the
        // value 8. The stored choice is the sum of such bits.
        subCharts << barText(std::string(KQKlineBaseJSZB::subChartTitle(int64_t{1} << i)));
    }
    m_jszbTabView->addItems(subCharts);
    dimUnavailableTabs(*m_jszbTabView, &subChartChoosable);

    // The delegate is set last, so nothing done while filling the bars can call back into this
    // screen.
    for (KQMultipleSelectionTabBarView* bar : {m_setDefaultZB, m_klinezbTabView, m_jszbTabView}) {
        bar->setDelegate(this);
    }
    return row;
}

void KlineViewController::layoutIndicatorBars(int width) {
    // The check box fills the room left of "restore defaults"; where its caption needs more than that room
    // (a wider font or language), the bars move right instead of cutting the caption.
    const int checkWidth = m_multipCheckBox->sizeHint().width();
    // A check box 40 wide needs 48 and leaves the bar at 62; one 80 wide pushes it to 88. In the
    // first case the overlay bar starts at 116 and the sub-chart bar at 380, which in a row of 800
    // leaves it 420.
    const int restoreX = std::max(kRestoreX, kCheckBoxInset + checkWidth + kCheckBoxInset);
    m_setDefaultZB->setGeometry(restoreX, 0, kRestoreWidth, kIndicatorBarHeight);
    m_multipCheckBox->setGeometry(kCheckBoxInset, (kIndicatorBarHeight - kCheckBoxHeight) / 2,
                                  restoreX - kCheckBoxInset - kCheckBoxInset, kCheckBoxHeight);
    const int overlayX = restoreX + kRestoreWidth - 1;
    const int overlayWidth = kOverlayTabWidth * kOverlayCount;
    m_klinezbTabView->setGeometry(overlayX, 0, overlayWidth, kIndicatorBarHeight);
    // One point is taken off per overlay tab, so the sub-chart bar starts 6 points before the full
    // overlay width ends.
    const int subChartX = overlayX + overlayWidth - kOverlayCount;
    // A row narrower than the start of this bar gives it width 0 instead of a negative one.
    m_jszbTabView->setGeometry(subChartX, 0, std::max(0, width - subChartX), kIndicatorBarHeight);
}

XQButton* KlineViewController::overlayButton(int index) const {
    return m_klinezbTabView ? m_klinezbTabView->tabAtIndex(index) : nullptr;
}

XQButton* KlineViewController::subChartButton(int index) const {
    return m_jszbTabView ? m_jszbTabView->tabAtIndex(index) : nullptr;
}

bool KlineViewController::overlayChoosable(int index) {
    // An overlay can be chosen when an indicator object exists for its index; adding one there
    // also makes its tab full-coloured and clickable.
    return KQKlineBaseJSZB::klineZBObjectWithType(index) != nullptr;
}

bool KlineViewController::subChartChoosable(int index) {
    // The range is tested before the shift, because shifting by a negative count or by 64 or more
    // is undefined in C++.
    return index >= 0 && index < Choice::kSubChartButtons &&
           KQKlineBaseJSZB::jszbObjectWithType(int64_t{1} << index) != nullptr;
}

void KlineViewController::tabBarViewButtonActionAtIndex(KQMultipleSelectionTabBarView* bar, XQButton*,
                                                        int64_t index) {
    if (index < 0 || index == KQMultipleSelectionTabBarView::kNotFound) {
        return;
    }
    // The bar tells which set the index belongs to. Whatever is neither of the first two is taken
    // for the sub-chart bar, so a further bar with this delegate needs its own branch.
    if (bar == m_setDefaultZB) {
        m_setDefaultZB->setButtonState(false, index);  // never stays selected
        restoreDefaultIndicators();
    } else if (bar == m_klinezbTabView) {
        klinezbTabButtonClicked(static_cast<int>(index));
    } else {
        jszbTabButtonClicked(static_cast<int>(index));
    }
}

KlineIndicatorChoice KlineViewController::choice() const {
    // Made afresh for each use, for the group of the current tab. Click handlers change their own
    // object and updateIndicatorBars then reads a new one, so a change has to reach m_setting and
    // not just the object.
    return KlineIndicatorChoice(*m_setting, Choice::groupOfTab(m_currentSelectTab));
}

void KlineViewController::updateIndicatorBars() {
    // The bars are made together, so this one check stands for all of them and for the check box.
    if (!m_klinezbTabView) {
        return;
    }
    const auto current = choice();
    // Single selection: every tab is unselected first, so "no overlay" (1000, no such tab) leaves none.
    m_klinezbTabView->setButtonState(true, current.overlay());
    for (int i = 0; i < Choice::kSubChartButtons; ++i) {
        // Each bit drives the tab at its position: a value of 5 selects tabs 0 and 2 and unselects
        // the others, which also undoes a click that was refused.
        m_jszbTabView->setButtonState(((current.subCharts() >> i) & 1) != 0, i);
    }
    m_setDefaultZB->setButtonState(false, 0);
    m_multipCheckBox->button()->setSelected(m_setting->mutipJSZB());
}

void KlineViewController::applyIndicatorsToItem() {
    const auto current = choice();
    switch (m_currentSelectTab) {
    case Choice::kTabTimeSharing:
        // The time-sharing chart draws its volume pane itself; the other choices are kept for it.
        if (!m_stockCode.empty()) {
            m_minutes.setStock(m_stockCode);
        }
        break;
    case Choice::kTabTicks:
        // Before data is loaded there may be no item. The choice is not lost, since it is held in
        // the settings and not in the item.
        if (const auto& item = m_ticks->item()) {
            item->setKlineZBType(current.overlay());
            item->setJszbType(current.subCharts());
        }
        break;
    default:
        if (const auto& item = m_bars.item()) {
            item->setKlineZBType(current.overlay());
            item->setJszbType(current.subCharts());
        }
        break;
    }
    if (KlineView* view = currentKlineView()) {
        view->update();
    }
}

void KlineViewController::klinezbTabButtonClicked(int index) {
    m_lastAlert.clear();
    if (!overlayChoosable(index)) {
        updateIndicatorBars();  // the bar had already selected the tab
        return;
    }
    auto current = choice();
    current.clickOverlay(index);
    // Runs after the choice has changed, so that a click on the overlay already shown ends with
    // the tab state the choice decided, not the one the bar set by itself.
    updateIndicatorBars();
    applyIndicatorsToItem();
    saveChoices();
}

void KlineViewController::jszbTabButtonClicked(int index) {
    m_lastAlert.clear();
    XQButton* button = subChartButton(index);
    if (!button) {
        return;
    }
    if (!subChartChoosable(index)) {
        updateIndicatorBars();
        return;
    }
    auto current = choice();
    using Answer = KlineIndicatorChoice::SubChartAnswer;
    // The bar has toggled the tab by now, so isSelected() is the state the user asks for, not the
    // one before the click.
    const Answer answer = current.clickSubChart(index, button->isSelected());
    if (answer == Answer::TooMany) {
        m_lastAlert = LocalizedString("CantContainMoreJSZBInWindow");
    }
    // Runs for each answer: after TooMany it takes the selection off the refused tab. Redrawing
    // and saving follow for Changed alone.
    updateIndicatorBars();
    if (answer == Answer::Changed) {
        applyIndicatorsToItem();
        saveChoices();
    }
}

void KlineViewController::mutipJSZBAction(bool on) {
    // Stored first, because updateIndicatorBars sets the check box from the setting and would
    // otherwise turn the click back.
    m_setting->setMutipJSZB(on);
    updateIndicatorBars();
    saveChoices();
}

void KlineViewController::restoreDefaultIndicators() {
    auto current = choice();
    // False means nothing changed, so there is nothing to redraw or save. The button's own
    // selection was cleared before, in tabBarViewButtonActionAtIndex.
    if (current.restoreDefaults()) {
        updateIndicatorBars();
        applyIndicatorsToItem();
        saveChoices();
    }
}

}  // namespace kq
