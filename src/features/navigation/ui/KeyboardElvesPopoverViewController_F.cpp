/*
 * Draws the rows and selection held by the KeyboardElvesSearch and passes filter clicks back to
 * it. The child widgets are mostly made on first request and kept in QPointers. A changed list
 * goes through reloadData, which replaces the model's rows, while a page built later is only
 * appended, so the model has to stay a leading part of the search's rows. showCacheView switches
 * the header between the two layouts and does not touch the rows, so callers pair it with
 * reloadData. m_numberOf remembers which button the bar stands under and is where the next slide
 * starts.
 */
#include "features/navigation/ui/KeyboardElvesPopoverViewController_F.h"

#include "features/navigation/core/KeyboardElvesSearch.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/SearchResultListModel.h"
#include "ui/controls/StockBaseInforTableCellView.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QListView>
#include <QPropertyAnimation>
#include <QScrollBar>

namespace kq {

namespace {

// The title of a button stands at index tag - 1, so tag 1 is "全部" and tag 5 is "台股". The titles
// are also the keys given to LocalizedString.
constexpr std::array<const char*, KeyboardElvesPopoverViewController_F::kButtonCount> kButtonTitles = {
    "全部", "港股", "美股", "沪深", "台股"};

// Tags count from 1, so tag 3 gives x = 50 * (3 - 1) = 100, the left edge of the third button.
QPoint barPositionUnder(int tag, int y) {
    return {KeyboardElvesPopoverViewController_F::kButtonWidth * (tag - 1), y};
}

}  // namespace

KeyboardElvesPopoverViewController_F::KeyboardElvesPopoverViewController_F(KeyboardElvesSearch& search)
    : m_search(search), m_model(adoptByParent(std::make_unique<SearchResultListModel>(), this)) {
    // A long answer is built a page at a time: scrolling to the end of the list builds the next page.
    m_model->setMoreRows(
        [this] {
            // Only results grow by pages. With 40 rows in the list and a count of 100 there is
            // more to fetch; at 100 rows, or in the history layout, there is not.
            return m_search.layout() == KeyboardElvesSearch::Layout::Results &&
                   static_cast<size_t>(m_model->rowCount()) < m_search.count();
        },
        [this] {
            // The search may be ahead of the list. With 40 rows listed and 60 built, the 20
            // waiting rows are just appended; a new page is built only once the list has caught
            // up.
            if (static_cast<size_t>(m_model->rowCount()) >= m_search.arry().size()) {
                m_search.buildMoreRows();
            }
            appendBuiltRows();
        });
}

// Appends only the tail, assuming the rows already listed are the first ones of arry(). After a
// new search or filter that no longer holds, and reloadData has to replace them all.
void KeyboardElvesPopoverViewController_F::appendBuiltRows() {
    const auto& rows = m_search.arry();
    const auto shown = static_cast<size_t>(m_model->rowCount());
    if (rows.size() > shown) {
        m_model->appendRows(rows.begin() + static_cast<std::ptrdiff_t>(shown), rows.end());
    }
}

KeyboardElvesPopoverViewController_F::~KeyboardElvesPopoverViewController_F() = default;

std::unique_ptr<QWidget> KeyboardElvesPopoverViewController_F::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    return view;
}

void KeyboardElvesPopoverViewController_F::setSupportsTaiwan(bool supports) {
    m_supportsTaiwan = supports;
    // Before the view is loaded only the flag is stored, and viewDidLoad applies it. Afterwards
    // the width changes at once: 250, or 250 - 50 = 200, which cuts off the fifth button at x =
    // 200.
    if (isViewLoaded()) {
        view()->resize(supports ? kWidth : kWidth - kButtonWidth, view()->height());
    }
}

void KeyboardElvesPopoverViewController_F::viewDidLoad() {
    QWidget* root = view();
    // The width is set before the children are made, because deleteButton places itself from the
    // right edge of the view.
    root->resize(m_supportsTaiwan ? kWidth : kWidth - kButtonWidth, kHeight);
    ViewHelpers::setBackgroundColor(root, ThemeColors::colorWithName("g-background2"));
    for (int tag = 1; tag <= kButtonCount; ++tag) {
        filterButton(tag);
    }
    const int headerBottom = kButtonHeight + kTrackHeight;
    m_henggangDiSeView = adoptByParent(std::make_unique<QWidget>(), root);
    m_henggangDiSeView->setGeometry(0, kButtonHeight, kWidth, kTrackHeight);
    ViewHelpers::setBackgroundColor(m_henggangDiSeView, ThemeColors::colorWithName("g-seperator"));
    // Made after the track, so it is stacked above it: both start at y = 26, and the bar has to
    // cover the track.
    blueDiSeView();
    QListView* table = keyboardElvesTableView();
    // The list starts below the header at y = 26 + 4 = 30 and takes the remaining 270 of the
    // height. The title and the clear button share that header strip with the filter buttons.
    table->setGeometry(0, headerBottom, kWidth, kHeight - headerBottom);
    titleLabel();
    deleteButton();
    showCacheView(true);
    reloadData();
}

// Makes the button on its first request and returns null for a tag outside 1 to 5. The slot is
// held by reference, so the new button is stored in m_buttons and later calls return the same one.
NSTrackingButton* KeyboardElvesPopoverViewController_F::filterButton(int tag) {
    if (tag < 1 || tag > kButtonCount) {
        return nullptr;
    }
    auto& button = m_buttons[static_cast<size_t>(tag - 1)];
    if (!button) {
        auto made = NSTrackingButton::buttonWithTitle(
            LocalizedString(kButtonTitles[static_cast<size_t>(tag - 1)]).c_str(),
            ThemeColors::colorWithName("g-appColor"), Fonts::boldSystemFontOfSize(12));
        button = adoptByParent(std::move(made), view());
        button->setGeometry(kButtonWidth * (tag - 1), 0, kButtonWidth, kButtonHeight);
        ViewHelpers::setBackgroundColor(button, ThemeColors::colorWithName("g-background2"));
        QObject::connect(button, &QAbstractButton::clicked, this, [this, tag] { buttonAction(tag); });
    }
    return button;
}

QWidget* KeyboardElvesPopoverViewController_F::blueDiSeView() {
    if (!m_blueDiSeView) {
        m_blueDiSeView = adoptByParent(std::make_unique<QLabel>(), view());
        const QImage image = ImageUtils::imageNamed("search_landi");
        // The cast holds because this method is the only place that fills m_blueDiSeView, and it
        // puts a QLabel there.
        auto* bar = static_cast<QLabel*>(m_blueDiSeView.data());
        if (!image.isNull()) {
            bar->setPixmap(QPixmap::fromImage(image));
            bar->setScaledContents(true);
        } else {
            // Without the picture the bar is drawn in the selection colour, so it still marks the filter.
            ViewHelpers::setBackgroundColor(bar, ThemeColors::colorWithName("market-selectionStrokeColor"));
        }
        // The bar starts at x = 0, under tag 1, which matches the initial value of m_numberOf.
        m_blueDiSeView->setGeometry(0, kButtonHeight, kButtonWidth, kBarHeight);
    }
    return m_blueDiSeView;
}

QListView* KeyboardElvesPopoverViewController_F::keyboardElvesTableView() {
    if (!m_tableView) {
        auto table = std::make_unique<QListView>();
        table->setModel(m_model);
        // A view does not own its delegate, so the delegate is made a child of the table and goes
        // away with it. The model belongs to the controller instead.
        table->setItemDelegate(adoptByParent(std::make_unique<StockBaseInforTableCellView>(), table.get()));
        // All rows have the same height, so the view need not measure each one, which matters for
        // long results.
        table->setUniformItemSizes(true);
        table->setFrameShape(QFrame::NoFrame);
        // The list must not take the focus on a click, or typing would no longer reach the
        // toolbar's field.
        table->setFocusPolicy(Qt::NoFocus);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Mouse tracking and the hover attribute let the row under the pointer be drawn as hovered
        // without a pressed button.
        table->setMouseTracking(true);
        table->viewport()->setAttribute(Qt::WA_Hover);
        QPalette palette = table->palette();
        palette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background2"));
        table->setPalette(palette);
        m_tableView = adoptByParent(std::move(table), view());
        // A single click is enough to pick a row, despite the name of the method it calls.
        QObject::connect(m_tableView, &QListView::clicked, this,
                         [this](const QModelIndex& index) { doubleActionWithTableView(index.row()); });
    }
    return m_tableView;
}

QLabel* KeyboardElvesPopoverViewController_F::titleLabel() {
    if (!m_titleLabel) {
        auto label = std::make_unique<QLabel>(QString::fromStdString(LocalizedString("搜索历史")));
        label->setFont(Fonts::boldSystemFontOfSize(13));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
        label->setPalette(palette);
        // The label needs its real size here, because deleteButton centres itself on the label's
        // geometry.
        label->adjustSize();
        m_titleLabel = adoptByParent(std::move(label), view());
        m_titleLabel->move(kHeaderInset, kHeaderInset);
    }
    return m_titleLabel;
}

XQButton* KeyboardElvesPopoverViewController_F::deleteButton() {
    if (!m_deleteButton) {
        auto button = XQButton::highlightButtonWithImage(ImageUtils::imageNamed("shanchu_qingkong"));
        button->setToolTip(QString::fromStdString(LocalizedString("清空历史记录")));
        m_deleteButton = adoptByParent(std::move(button), view());
        const int centreY = titleLabel()->geometry().center().y();
        // The right edge keeps the inset: in a view 250 wide, x = 250 - 6 - 14 = 230. Half the
        // side is taken from the title's centre to line the two up vertically.
        m_deleteButton->setGeometry(view()->width() - kHeaderInset - kDeleteButtonSide,
                                    centreY - kDeleteButtonSide / 2, kDeleteButtonSide, kDeleteButtonSide);
    }
    return m_deleteButton;
}

void KeyboardElvesPopoverViewController_F::showCacheView(bool cache) {
    // Makes sure the view is loaded first: m_henggangDiSeView is created only in viewDidLoad and
    // is used below without a null check.
    view();
    titleLabel()->setVisible(cache);
    deleteButton()->setVisible(cache);
    for (int tag = 1; tag <= kButtonCount; ++tag) {
        filterButton(tag)->setVisible(!cache);
    }
    m_henggangDiSeView->setVisible(!cache);
    blueDiSeView()->setVisible(!cache);
}

void KeyboardElvesPopoverViewController_F::reloadData() {
    view();
    m_model->setRows(m_search.arry());
    syncSelection();
}

void KeyboardElvesPopoverViewController_F::syncSelection() {
    QListView* table = keyboardElvesTableView();
    // Stepping past the last built row built the next page.
    appendBuiltRows();
    const int row = static_cast<int>(m_search.selectedRow());
    // A selection outside the listed rows counts as none. With 3 rows only 0 to 2 pass; otherwise
    // the current index is cleared too, as clearSelection alone would leave it set.
    if (row < 0 || row >= m_model->rowCount()) {
        table->clearSelection();
        table->setCurrentIndex({});
        return;
    }
    const QModelIndex index = m_model->index(row);
    table->setCurrentIndex(index);
    table->scrollTo(index);
}

void KeyboardElvesPopoverViewController_F::buttonAction(int tag) {
    // The search filters first, so that reloadData reads the new rows; the bar follows last.
    m_search.buttonAction(tag);
    reloadData();
    slideBarTo(tag);
}

void KeyboardElvesPopoverViewController_F::slideBarTo(int tag) {
    QWidget* bar = blueDiSeView();
    // An earlier slide is stopped so that two animations never move the bar at once. A finished
    // one is still there too, since start() keeps it by default, and is deleted here.
    if (m_barAnimation) {
        m_barAnimation->stop();
        m_barAnimation->deleteLater();
    }
    auto* animation = adoptByParent(std::make_unique<QPropertyAnimation>(bar, "pos"), this);
    animation->setDuration(kBarSlideMilliseconds);
    // Starts from the button in m_numberOf, not from where a stopped slide left the bar. Going
    // from tag 2 to tag 4 moves x from 50 to 150 while y stays the same.
    animation->setStartValue(barPositionUnder(m_numberOf, bar->y()));
    animation->setEndValue(barPositionUnder(tag, bar->y()));
    m_barAnimation = animation;
    animation->start();
    // Updated only now, because the start value above still needed the previous tag.
    m_numberOf = tag;
}

void KeyboardElvesPopoverViewController_F::doubleActionWithTableView(int row) {
    // Clicks are dropped while no delegate is set or when the row is no longer in the list.
    if (row >= 0 && row < m_model->rowCount() && m_delegate) {
        m_delegate->selectedAtRow(row);
    }
}

void KeyboardElvesPopoverViewController_F::resetFilter() {
    // Both the closing of the popover and viewDidDisappear come here, so a second call finds tag 1
    // and starts no new slide. The search's own filter is reset in either case.
    if (m_numberOf != 1) {
        slideBarTo(1);
    }
    m_search.resetFilter();
}

void KeyboardElvesPopoverViewController_F::viewDidDisappear() {
    resetFilter();
}

}  // namespace kq
