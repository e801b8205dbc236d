/*
 * Stacks the chart and the grid as pages 0 and 1 above the information tabs and routes stock
 * changes, refreshes and button presses between them through optional callbacks. Button presses on
 * the tool bar enter at toolBarViewAction(), which posts notifications for the side panes and the
 * tabs; the bottom one comes back through this controller's own observer to BottomHideOrShow(),
 * which does the folding. The page switch has a single path, mutipButtonAction(), used by the bar,
 * the undo step and the grid's double click or Return. m_stockCode outlives each switch and is
 * handed to the page that comes up.
 */
#include "features/chart/ui/KLineNoticNewsF10ContainerViewController.h"

#include "features/chart/ui/KQChartGlyphButton.h"
#include "features/chart/ui/KQKlineToolBarView.h"
#include "foundation/KQUndoManager.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>

namespace kq {

namespace {

// Equals kInfoTabsHeight - kInfoTabsFold (245 - 220 = 25), so the folded tabs show just this title
// row and its fold button; change the three together.
constexpr int kTabsHeaderHeight = 25;
constexpr std::string_view kPlaceholderTitle = "新闻公告";

// The container's view: lays its panes out whenever its size changes.
class PaneView : public QWidget {
public:
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) {
            onResize();
        }
    }
};

// The information tabs' title row with the fold button, over the pane's background.
class InfoTabsPlaceholder : public QWidget {
public:
    explicit InfoTabsPlaceholder(QWidget* parent) : QWidget(parent) {
        auto* title = new QLabel(localizedText(kPlaceholderTitle), this);
        title->setFont(Fonts::systemFontOfSize(12));
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
        title->setPalette(palette);
        title->setGeometry(8, 0, 200, kTabsHeaderHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
        painter.fillRect(QRect(0, kTabsHeaderHeight - 1, width(), 1),
                         ThemeColors::colorWithName("g-seperator"));
    }
};

}  // namespace

KLineNoticNewsF10ContainerViewController::KLineNoticNewsF10ContainerViewController(FullChart chart, Grid grid,
                                                                                   InfoTabs tabs,
                                                                                   NotificationCenter* center,
                                                                                   KQUndoManager* undo,
                                                                                   ViewController* parentVC)
    : ViewController(parentVC),
      m_chart(std::move(chart)),
      m_grid(std::move(grid)),
      m_tabs(std::move(tabs)),
      m_center(center ? center : &NotificationCenter::defaultCenter()),
      m_undo(undo),
      m_undoStep(std::make_shared<UndoStep>(UndoStep{this})) {
    // Posts from this controller arrive here too. A notification without a boolean "selected" is
    // ignored.
    m_bottomObserver =
        m_center->addObserver(std::string(kNotificationBottomHideOrShow), [this](const Notification& note) {
            const auto selected = note.userInfo.find("selected");
            if (selected != note.userInfo.end() && selected->is_boolean()) {
                BottomHideOrShow(selected->get<bool>());
            }
        });
}

// The undo history shares ownership of the step, so the step can outlive this controller; it is
// unregistered first and then loses its pointer back.
KLineNoticNewsF10ContainerViewController::~KLineNoticNewsF10ContainerViewController() {
    if (m_undo) {
        m_undo->unRegisterUndoWithTarget(m_undoStep, &UndoStep::back);
    }
    m_undoStep->owner = nullptr;
}

std::unique_ptr<QWidget> KLineNoticNewsF10ContainerViewController::loadView() {
    auto view = std::make_unique<PaneView>();
    m_pages = new QStackedWidget(view.get());
    // Empty widgets stand in for absent views so that the page indexes stay fixed: 0 for the
    // chart, 1 for the grid.
    QWidget* chart = m_chart.view ? m_chart.view : new QWidget();
    QWidget* grid = m_grid.view ? m_grid.view : new QWidget();
    m_pages->addWidget(chart);
    m_pages->addWidget(grid);
    if (!m_tabs.view) {
        m_tabs.view = new InfoTabsPlaceholder(view.get());
    }
    m_tabs.view->setParent(view.get());
    // The tabs' fold button stands at the right end of their title row.
    m_hideNewButton = new KQChartGlyphButton(KQChartGlyphButton::Glyph::Minus,
                                             KQChartGlyphButton::Glyph::Plus, 0, m_tabs.view);
    m_hideNewButton->setCheckable(true);
    m_hideNewButton->resize(KQKlineToolBarView::kSide, KQKlineToolBarView::kSide);
    // The click has already toggled the button. It only posts; the tabs move when the notification
    // comes back to BottomHideOrShow().
    connect(m_hideNewButton, &QAbstractButton::clicked, this,
            [this] { post(kNotificationBottomHideOrShow, m_hideNewButton->isChecked()); });
    m_toolBar = new KQKlineToolBarView(view.get());
    m_toolBar->mutipButton()->show();
    m_toolBar->addTarget([this](KQChartGlyphButton* button) { toolBarViewAction(button); });
    // Set after the panes, the fold button and the bar exist, since layoutPanes() uses them
    // without checks.
    view->onResize = [this] { layoutPanes(); };
    // setParent() leaves a widget hidden, so the panes are shown explicitly; they appear along
    // with the container.
    for (QWidget* child : {static_cast<QWidget*>(m_pages), m_tabs.view, static_cast<QWidget*>(m_toolBar)}) {
        child->show();
    }
    return view;
}

KQKlineToolBarView* KLineNoticNewsF10ContainerViewController::toolBarView() {
    // The bar is made in loadView(), so the view has to be loaded before the pointer is read.
    view();
    return m_toolBar;
}

int KLineNoticNewsF10ContainerViewController::mode() const {
    // Before the view is loaded there are no pages and the mode counts as the single chart, so
    // stock changes go to the chart's callback.
    return m_pages ? m_pages->currentIndex() : 0;
}

// Places everything from the bottom up. In a pane 800 high the tabs start at 800 - 245 = 555, or
// at 775 when folded, with their lower 220 points pushed past the bottom edge rather than resized.
void KLineNoticNewsF10ContainerViewController::layoutPanes() {
    QWidget* root = view();
    const int width = root->width();
    const int tabsTop = root->height() - kInfoTabsHeight + (m_bottomFolded ? kInfoTabsFold : 0);
    m_tabs.view->setGeometry(0, tabsTop, width, kInfoTabsHeight);
    m_hideNewButton->move(width - KQKlineToolBarView::kMargin - KQKlineToolBarView::kSide,
                          (kTabsHeaderHeight - KQKlineToolBarView::kSide) / 2);
    // In the grid the pages start below the bar; the single chart lies under it.
    const int pagesTop = mode() == 1 ? KQKlineToolBarView::kHeight : 0;
    // In a pane shorter than the tabs tabsTop falls below pagesTop, and the height is held at 0.
    m_pages->setGeometry(0, pagesTop, width, std::max(0, tabsTop - pagesTop));
    m_toolBar->setGeometry(0, 0, width, KQKlineToolBarView::kHeight);
    // The single chart starts at the same top edge as the bar, which must stay above it to be seen
    // and clicked.
    m_toolBar->raise();
}

void KLineNoticNewsF10ContainerViewController::post(std::string_view name, bool selected) {
    m_center->post(std::string(name), nullptr, nlohmann::json{{"selected", selected}});
}

// Takes the state rather than toggling, so repeated calls with the same value are harmless.
// setChecked() does not emit clicked, so updating the button posts nothing further. Before the
// view is loaded only the flag is kept, and the layout reads it later.
void KLineNoticNewsF10ContainerViewController::BottomHideOrShow(bool selected) {
    m_bottomFolded = selected;
    if (m_hideNewButton) {
        m_hideNewButton->setChecked(selected);
    }
    if (m_pages) {
        layoutPanes();
    }
}

// Full screen is on only while all three panes are hidden: with left and right hidden but the tabs
// unfolded, the zoom button is unchecked.
void KLineNoticNewsF10ContainerViewController::updateZoomButton() {
    const bool all = m_toolBar->hiddenLeftButton()->isChecked() &&
                     m_toolBar->hiddenRightButton()->isChecked() && m_hideNewButton->isChecked();
    m_toolBar->zoomButton()->setChecked(all);
}

void KLineNoticNewsF10ContainerViewController::toolBarViewAction(KQChartGlyphButton* button) {
    view();
    switch (button->tag()) {
    case KQKlineToolBarView::kLeftTag:
        updateZoomButton();
        post(kNotificationLeftHideOrShow, button->isChecked());
        break;
    case KQKlineToolBarView::kRightTag:
        updateZoomButton();
        post(kNotificationRightHideOrShow, button->isChecked());
        break;
    case KQKlineToolBarView::kZoomTag: {
        // The zoom button's new state is imposed on all three pane buttons, whatever each showed
        // before, and then announced once per pane.
        const bool selected = button->isChecked();
        m_toolBar->hiddenLeftButton()->setChecked(selected);
        m_toolBar->hiddenRightButton()->setChecked(selected);
        m_hideNewButton->setChecked(selected);
        post(kNotificationLeftHideOrShow, selected);
        post(kNotificationRightHideOrShow, selected);
        post(kNotificationBottomHideOrShow, selected);
        break;
    }
    case KQKlineToolBarView::kMultiTag:
        // The bar has toggled it already; the switch toggles it once more itself.
        button->setChecked(!button->isChecked());
        mutipButtonAction(button);
        break;
    default:
        break;
    }
}

// Flips the button and shows the page that matches its new state. The undo step calls this same
// method with the same button, so going back from the grid is simply a second flip.
void KLineNoticNewsF10ContainerViewController::mutipButtonAction(KQChartGlyphButton* button) {
    view();
    if (!button) {
        return;
    }
    button->setChecked(!button->isChecked());
    const bool multi = button->isChecked();
    m_toolBar->setButtonToolTips(button);
    m_pages->setCurrentIndex(multi ? 1 : 0);
    // Needed after the page change because the pages' top edge depends on mode().
    layoutPanes();
    if (multi) {
        if (m_undo) {
            m_undo->registerUndoWithTarget(m_undoStep, &UndoStep::back, button);
        }
        const auto existing = m_grid.stockArray ? m_grid.stockArray() : std::vector<std::string>{};
        // A grid that already has stocks is not given the default list; it only receives the
        // current code.
        if (!existing.empty()) {
            if (m_grid.reFlashNewSingleStock && !m_stockCode.empty()) {
                m_grid.reFlashNewSingleStock(m_stockCode);
            }
            return;
        }
        // Builds the first list with the current code in front and no duplicate. For E00002 the
        // defaults become E00001, E00003, E00004, and the result is E00002, E00001, E00003,
        // E00004. A code outside the defaults goes before all three, again making four; with no
        // current code the three defaults stand alone.
        std::vector<std::string> codes = kDefaultGrid;
        if (!m_stockCode.empty()) {
            if (const auto found = std::find(codes.begin(), codes.end(), m_stockCode); found != codes.end()) {
                codes.erase(found);
                codes.emplace_back(kFourthGridCode);
            }
            codes.insert(codes.begin(), m_stockCode);
        }
        if (m_grid.reFlashNewStockArray) {
            m_grid.reFlashNewStockArray(codes);
        }
        if (m_grid.view) {
            m_grid.view->setFocus();
        }
        return;
    }
    // While the grid was showing, changeStockItem() did not reach the chart, so the chart is given
    // the current code now.
    if (m_chart.onItemChangeWithStockCode && !m_stockCode.empty()) {
        m_chart.onItemChangeWithStockCode(m_stockCode);
    }
    // Leaving the grid by the button must also remove its back step, or a later undo would flip
    // the pages again.
    if (m_undo) {
        m_undo->unRegisterUndoWithTarget(m_undoStep, &UndoStep::back);
    }
}

void KLineNoticNewsF10ContainerViewController::changeStockItem(const std::string& code) {
    if (code.empty()) {
        return;
    }
    // Stored before anything is forwarded, and used later to bring the other page up to date; the
    // page not showing hears nothing now.
    m_stockCode = code;
    if (m_tabs.changeStockItem) {
        m_tabs.changeStockItem(code);
    }
    if (mode() == 1) {
        if (m_grid.reFlashNewSingleStock) {
            m_grid.reFlashNewSingleStock(code);
        }
    } else if (m_chart.onItemChangeWithStockCode) {
        m_chart.onItemChangeWithStockCode(code);
    }
}

void KLineNoticNewsF10ContainerViewController::refreshViewController() {
    if (mode() == 1) {
        if (m_grid.refreshViewController) {
            m_grid.refreshViewController();
        }
    } else if (m_chart.refreshViewController) {
        m_chart.refreshViewController();
    }
    if (m_tabs.refreshViewController) {
        m_tabs.refreshViewController();
    }
}

// Goes to the full chart whichever page is showing.
void KLineNoticNewsF10ContainerViewController::insertNewline() {
    if (m_chart.insertNewline) {
        m_chart.insertNewline();
    }
}

// Leaves m_stockCode alone; the receiver of the code decides whether the security changes.
void KLineNoticNewsF10ContainerViewController::returnNowSelectStockCode(const std::string& code) {
    if (m_openStock) {
        m_openStock(code);
    }
}

void KLineNoticNewsF10ContainerViewController::returnDoubleSelectStockCode(const std::string& code) {
    returnKeyDownSelectStockCode(code);
}

// Works through the bar's button, so that its state, the pages and the undo step change together.
// This is a toggle, meant for when the grid is showing. The code passed in is not used: the chart
// comes up on m_stockCode.
void KLineNoticNewsF10ContainerViewController::returnKeyDownSelectStockCode(const std::string& /*code*/) {
    toolBarView()->sendActionToButtonWithTag(KQKlineToolBarView::kMultiTag);
}

}  // namespace kq
