/*
 * Shows activity cards in a scrolling list and decides when a further page is wanted. Records
 * enter through showData, become models in m_dataSource, and reloadData builds one cell for each
 * new model. Reaching the end of the list raises the page number, and the page observer is
 * expected to fetch that page and answer with showData or pageRequestFailed. Until one of these or
 * reloadActivies runs, m_waitingForPage holds back further requests from scrolling. The
 * empty-state panel and the loading indicator are siblings laid over the list, so their stacking
 * order matters.
 */
#include "features/activities/ui/KQPopularActivitiesView.h"

#include "features/activities/ui/KQPopularActivitiesViewCell.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSLabel.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace kq {

KQPopularActivitiesView::KQPopularActivitiesView(std::shared_ptr<ActivityPictureCache> pictures,
                                                 QWidget* parent)
    : QWidget(parent), m_pictures(std::move(pictures)) {
    // The scroll area is not set to resize its widget, so layoutRows gives the table its size.
    // Both scroll bars are hidden, yet the vertical one still tracks the position, and its
    // valueChanged signal drives the paging.
    const QColor background = ThemeColors::colorWithName("g-background1");
    ViewHelpers::setBackgroundColor(this, background);
    auto scroll = std::make_unique<QScrollArea>();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto table = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(table.get(), background);
    m_tableView = table.get();
    // The scroll area takes ownership of the table here; m_tableView is a plain pointer, valid as
    // long as the scroll area lives.
    scroll->setWidget(table.release());
    m_tableViewScrollView = adoptByParent(std::move(scroll), this);
    connect(m_tableViewScrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int) { loadMoreIfAtEnd(); });

    // The panel starts hidden, so nothing claims the list is empty before a reply has come.
    auto empty = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(empty.get(), background);
    auto label = std::make_unique<NSLabel>();
    label->setFont(Fonts::systemFontOfSize(kEmptyFontSize));
    label->setTextColor(ThemeColors::colorWithName("g-appColor"));
    label->setTextAlignment(2);
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setIsVerticaltextAlignment(true);
    label->setText(localizedText(kNoActivitiesKey));
    m_noAactiviesLabel = adoptByParent(std::move(label), empty.get());
    m_noAactiviesView = adoptByParent(std::move(empty), this);
    m_noAactiviesView->hide();

    auto indicator = std::make_unique<KQIndicatorView>();
    indicator->setDrawBackground(false);
    m_mProgressIndicator1 = adoptByParent(std::move(indicator), this);
    // The indicator must stay above the list and the empty panel; showData and reloadActivies
    // raise it again after they raise the panel.
    m_mProgressIndicator1->raise();
}

// Places the cells one step of 212 pixels (210 card, 2 gap) apart. Three rows start at 0, 212 and
// 424, and the table is 3 * 212 - 2 = 634 high, because no gap follows the last card. Without rows
// the height is 0, not -2.
void KQPopularActivitiesView::layoutRows() {
    const int w = m_tableViewScrollView->viewport()->width();
    const int rows = static_cast<int>(m_cells.size());
    const int step = KQPopularActivitiesViewCell::kHeight + kRowSpacing;
    // The cards keep their height; the list grows and scrolls rather than squeezing them into view.
    m_tableView->resize(w, rows == 0 ? 0 : rows * step - kRowSpacing);
    for (int row = 0; row < rows; ++row) {
        m_cells[static_cast<size_t>(row)]->setGeometry(0, row * step, w,
                                                       KQPopularActivitiesViewCell::kHeight);
    }
}

void KQPopularActivitiesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scroll area is sized before layoutRows, which takes the row width from its viewport.
    m_tableViewScrollView->setGeometry(rect());
    layoutRows();
    m_noAactiviesView->setGeometry(rect());
    m_noAactiviesLabel->setGeometry(0, 0, width(), height());
    // Centres the indicator: in a 420 by 640 view its corner is at (180, 290).
    m_mProgressIndicator1->setGeometry((width() - kIndicatorSide) / 2, (height() - kIndicatorSide) / 2,
                                       kIndicatorSide, kIndicatorSide);
}

// The first read turns the unset 0 into 1 and stores it, without telling the observer.
int32_t KQPopularActivitiesView::numberOfPage() {
    if (m_numberOfPage == 0) m_numberOfPage = 1;
    return m_numberOfPage;
}

void KQPopularActivitiesView::setNumberOfPage(int32_t page) {
    // The number is stored before the observer runs, because the observer may read it back through
    // numberOfPage to know what to fetch.
    m_numberOfPage = page;
    if (m_pageObserver) m_pageObserver(page);
}

std::vector<KQPopularActivitiesVieModel> KQPopularActivitiesView::changeTOKQPopularActivitiesVieModel(
    const std::optional<Activities>& activities) {
    std::vector<KQPopularActivitiesVieModel> models;
    if (!activities) return models;
    for (const auto& activity : *activities) {
        // Null records are skipped, so the result can be shorter than the input, and a row number
        // counts models rather than records.
        if (!activity) continue;
        // The values follow the order in which the model declares its fields. Those are five
        // strings, so reordering them in the struct would still compile but put texts in the wrong
        // places.
        models.push_back(
            {activity->m_pt(), activity->m_cd(), activity->m_pp(), activity->m_pd(), activity->m_url()});
    }
    return models;
}

void KQPopularActivitiesView::showData(const std::optional<Activities>& activities) {
    // Cleared before any return, so an empty reply also lets the list ask again.
    m_waitingForPage = false;
    if (!activities || activities->empty()) {
        // An empty later page leaves the cards already shown in view.
        if (!m_dataSource.empty()) return;
        m_noAactiviesView->show();
        m_noAactiviesView->raise();
        m_mProgressIndicator1->raise();
        return;
    }
    m_noAactiviesView->hide();
    for (auto& model : changeTOKQPopularActivitiesVieModel(activities))
        m_dataSource.push_back(std::move(model));
    reloadData();
}

void KQPopularActivitiesView::reloadActivies(const std::optional<QString>& text) {
    // A failed fetch ends the wait too; the given text replaces the label's, with the default tip
    // for an absent or empty one.
    m_waitingForPage = false;
    m_noAactiviesLabel->setText(text && !text->isEmpty() ? *text : localizedText(kNoTipsKey));
    m_noAactiviesView->show();
    m_noAactiviesView->raise();
    m_mProgressIndicator1->raise();
}

void KQPopularActivitiesView::removeDataSource() {
    m_dataSource.clear();
    reloadData();
}

// Brings the cells in line with m_dataSource by count alone. With 20 cells and 40 models it
// creates rows 20 to 39 and does not refill rows 0 to 19, so a change to a model already shown
// would not appear. This relies on rows being appended or removed together.
void KQPopularActivitiesView::reloadData() {
    // Rows already shown keep their cells; only new rows get new ones.
    while (m_cells.size() > m_dataSource.size()) {
        KQPopularActivitiesViewCell* cell = m_cells.back();
        // The cell leaves m_cells first, so eventFilter no longer matches it. It is hidden at once
        // but deleted later from the event loop, since the call may come from within that cell's
        // own click.
        m_cells.pop_back();
        cell->hide();
        cell->deleteLater();
    }
    for (size_t row = m_cells.size(); row < m_dataSource.size(); ++row) {
        auto cell = std::make_unique<KQPopularActivitiesViewCell>(m_pictures);
        cell->showDataWithModel(m_dataSource[row]);
        cell->installEventFilter(this);
        KQPopularActivitiesViewCell* shown = adoptByParent(std::move(cell), m_tableView);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        shown->show();
        m_cells.push_back(shown);
    }
    layoutRows();
}

KQPopularActivitiesViewCell* KQPopularActivitiesView::cellAt(size_t row) const {
    return row < m_cells.size() ? m_cells[row] : nullptr;
}

void KQPopularActivitiesView::startLoading() {
    if (m_mProgressIndicator1->isLoading()) return;
    m_mProgressIndicator1->startLoading();
}

void KQPopularActivitiesView::stopLoading() {
    m_mProgressIndicator1->stopLoading();
}

// Finds the row by comparing the watched object with the cells, which have this view as their
// event filter. The release of any mouse button counts as a click, and returning true keeps the
// event from the cell itself.
bool KQPopularActivitiesView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (size_t row = 0; row < m_cells.size(); ++row) {
            if (watched == m_cells[row]) {
                tableViewSlectAction(static_cast<int64_t>(row));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KQPopularActivitiesView::tableViewSlectAction(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_dataSource.size())) return;
    // The address is copied because the handler may change the data source, which would leave a
    // reference dangling.
    const std::string url = m_dataSource[static_cast<size_t>(row)].activiesUrl;
    if (m_clickHandler) m_clickHandler(url);
}

// A maximum of 0 means that the list fits its viewport, so there is no end to scroll to. The page
// count is 0 until it is set, which also stops requests before the first reply. On page 1 of 3,
// reaching the end asks for page 2; on page 3 it asks for nothing.
void KQPopularActivitiesView::loadMoreIfAtEnd() {
    QScrollBar* bar = m_tableViewScrollView->verticalScrollBar();
    if (m_dataSource.empty() || bar->maximum() <= 0 || bar->value() < bar->maximum()) return;
    const int32_t page = numberOfPage();
    if (page >= m_pageCount || m_waitingForPage) return;
    // One page at a time: the next end of the list asks for the one after.
    m_waitingForPage = true;
    // The waiting flag is already set at this point, so a reply delivered during this call can
    // clear it.
    setNumberOfPage(page + 1);
}

// If page 3 fails, the number returns to 2, and the next scroll to the end asks for 3 again. The
// field is written directly because setNumberOfPage would notify the observer and fetch at once.
// The number never drops below 1.
void KQPopularActivitiesView::pageRequestFailed(int32_t page) {
    m_waitingForPage = false;
    m_numberOfPage = page > 1 ? page - 1 : 1;
}

}  // namespace kq
