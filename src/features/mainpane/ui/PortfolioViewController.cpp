/*
 * Builds the watchlist table with its progress mark, prompt and recommend button, and carries
 * events between these widgets and the GroupedWatchlist in m_watchlist. Clicks, selection,
 * scrolling, menu picks and notifications go to the watchlist, which acts on the screen through
 * the GroupedWatchlistView overrides. The cell painter, the row heights and the row menu read the
 * watchlist's source directly, so no copy of the rows is kept here. Runs of selection changes,
 * scroll steps and edits each restart a timer, and only the last of a run reaches the watchlist.
 * addSubViews must run before initialize, which connects to the table and its selection model.
 */
#include "features/mainpane/ui/PortfolioViewController.h"

#include "features/mainpane/ui/GroupedWatchlistModel.h"
#include "features/mainpane/ui/PortfolioTableCellDelegate.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/FlashTracker.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQProgressIndicator.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQPromptView.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <set>

namespace kq {

namespace {

constexpr std::string_view kGroupCellKey = "portfolio-groupCell";
constexpr std::string_view kGroupLineKey = "portfolio-groupCellLine";
constexpr std::string_view kRowTipsBackgroundKey = "kline-powerDataBG";
constexpr std::string_view kTextKey = "g-appColor";
constexpr std::string_view kTableBackgroundKey = "g-background1";
// Header layout, measured from the left edge of the row: the image covers x 6 to 27 and the title
// starts at 32, which is 6 + 22 + 4.
constexpr int kGroupImageX = 6;
constexpr QSize kGroupImageSize{22, 14};
constexpr int kGroupTitleGap = 4;
constexpr double kGroupTitleFontSize = 12;
constexpr double kRowTipsFontSize = 11;
constexpr double kPromptFontSize = 12;
constexpr int kProgressX = 84;
constexpr int kProgressY = 3;
constexpr int kProgressSide = 18;
constexpr double kRecommendFontSize = 13;
// Menu tags are the sort index plus this base, so indexes 0 to 3 become tags 1 to 4. The source's
// sortID is compared with the index, while sortPortfolio is given the tag.
constexpr int kSortTagBase = 1;
constexpr int kSortTagCount = 4;
constexpr double kFlashAlpha = 0.3;
constexpr int kFoldButtonSide = 10;
constexpr int kFoldButtonInset = 6;
constexpr std::string_view kFoldImage = "left_title_xl";
constexpr std::string_view kFoldSelectedImage = "left_title_xl_selected";

// Type-select never jumps on a digit, and a press below the rows leaves the selection alone.
class GroupedTable : public QTableView {
public:
    // Gets the row under the click, or -1 where there is no row, and the screen position for a
    // menu. While it is unset a right click does nothing.
    std::function<void(int64_t row, QPoint global)> onRightClick;
    // The row under the pointer, for the header's fold button; -1 when the pointer is outside.
    int hoveredRow = -1;

    // Without tracking Qt sends move events only while a button is held, and hoveredRow would not
    // follow a plain hover.
    GroupedTable() { viewport()->setMouseTracking(true); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        // The event position is in viewport coordinates, which is what rowAt expects. Below the
        // last row rowAt gives -1, so the hover is cleared there too.
        setHovered(rowAt(event->position().toPoint().y()));
        QTableView::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        setHovered(-1);
        QTableView::leaveEvent(event);
    }
    // Moves within one row are frequent and change nothing, so only a new row repaints. The whole
    // viewport is updated because both the row left behind and the row entered may have to be
    // redrawn.
    void setHovered(int row) {
        if (row != hoveredRow) {
            hoveredRow = row;
            viewport()->update();
        }
    }
    void keyboardSearch(const QString& search) override {
        if (!search.isEmpty() && search.front().isDigit()) {
            return;
        }
        QTableView::keyboardSearch(search);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (onRightClick) {
            onRightClick(rowAt(event->pos().y()), event->globalPos());
        }
    }
};

// Headers, the tip row and the security rows of the grouped table.
class GroupedCellDelegate : public QStyledItemDelegate {
public:
    // The source is held by reference, both here and in the lambda given to m_security, so it must
    // outlive the delegate. flashAt is handed on to the security painter and is not used for
    // headers or the tip.
    GroupedCellDelegate(const GroupedWatchlistSource& source, std::function<QColor(int)> flashAt,
                        std::function<int()> hoveredRow)
        : m_source(source),
          m_hoveredRow(std::move(hoveredRow)),
          m_security([&source](int row) { return source.portfolioBeanForIndex(row); }, std::move(flashAt)) {}

    // Chooses the drawing by the kind of row: headers and the tip are painted here, and everything
    // else goes to m_security, which looks its entry up in the same source by row number.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto& rows = m_source.showPortfolioArry();
        // The rows are read live from the source while the table paints by its model's count.
        // Where the two differ for a moment, an index past the end draws nothing instead of
        // reading outside the list.
        if (index.row() < 0 || index.row() >= static_cast<int>(rows.size())) {
            return;
        }
        const auto& row = rows[static_cast<size_t>(index.row())];
        if (row.isHeader()) {
            paintHeader(painter, option.rect, *row.group, index.row() == 0);
            if (m_hoveredRow && m_hoveredRow() == index.row()) {
                paintFoldButton(painter, option.rect, row.group->isHiden());
            }
        } else if (row.isTip()) {
            // A hidden tip still has its row in the source, so the cell is reached and simply left
            // undrawn.
            if (!row.entry->isHiden()) {
                painter->fillRect(option.rect, ThemeColors::colorWithName(kRowTipsBackgroundKey));
                QFont font = option.font;
                font.setPointSizeF(kRowTipsFontSize);
                painter->setFont(font);
                painter->setPen(ThemeColors::colorWithName(kTextKey));
                painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                  QString::fromStdString(row.entry->tipsString()));
            }
        } else {
            m_security.paint(painter, option, index);
        }
    }

private:
    static void paintHeader(QPainter* painter, const QRect& rect, const PortfolioGroupBean& group,
                            bool firstRow) {
        painter->fillRect(rect, ThemeColors::colorWithName(kGroupCellKey));
        if (!firstRow) {
            // The line is half a unit high, which needs QRectF, as QRect holds whole numbers only.
            // The first row has no group above it to be parted from.
            painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(), 0.5),
                              ThemeColors::colorWithName(kGroupLineKey));
        }
        // Centres the image vertically: in a header 40 high with its top at 0 the centre is 19, so
        // the image starts at 19 - 7 = 12.
        const QRect image(rect.left() + kGroupImageX, rect.center().y() - kGroupImageSize.height() / 2,
                          kGroupImageSize.width(), kGroupImageSize.height());
        // A group without an image name, or with one that fails to load, gives a null picture. The
        // space stays empty and the title keeps its place, since its x comes from the image
        // rectangle and not from the picture.
        const QImage picture = group.imageName() ? ImageUtils::imageNamed(*group.imageName()) : QImage();
        if (!picture.isNull()) {
            painter->drawImage(image, picture);
        }
        QFont font = painter->font();
        font.setPointSizeF(kGroupTitleFontSize);
        painter->setFont(font);
        painter->setPen(ThemeColors::colorWithName(kTextKey));
        const QRect title(image.right() + 1 + kGroupTitleGap, rect.top(), rect.width(), rect.height());
        painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(group.getTitle()));
    }

    // The fold button shows while the pointer is over the header; its selected look stands for a folded
    // group.
    static void paintFoldButton(QPainter* painter, const QRect& rect, bool folded) {
        const QImage image = ImageUtils::imageNamed(folded ? kFoldSelectedImage : kFoldImage);
        if (!image.isNull()) {
            // QRect::right() is the last column inside the rectangle, hence the + 1. In a header
            // 200 wide starting at 0 the button begins at 200 - 6 - 10 = 184 and ends at 193,
            // leaving 6 free columns.
            painter->drawImage(
                QRect(rect.right() + 1 - kFoldButtonInset - kFoldButtonSide,
                      rect.center().y() - kFoldButtonSide / 2, kFoldButtonSide, kFoldButtonSide),
                image);
        }
    }

    const GroupedWatchlistSource& m_source;
    // Asked at each header paint, so the delegate stores no row number that could go stale. An
    // empty function means no fold button is drawn.
    std::function<int()> m_hoveredRow;
    PortfolioTableCellDelegate m_security;
};

}  // namespace

// The watchlist gets this object as its view before any widget exists, which is why the view
// overrides either test m_tableView or call view() first. The model is built on the watchlist's
// source, so m_watchlist has to be created before m_model and, by member order, is released after
// it.
PortfolioViewController::PortfolioViewController(GroupedWatchlistFacade* facade,
                                                 std::shared_ptr<MarketDataPort> port, int16_t sortID,
                                                 std::function<void(int16_t)> onSortChanged,
                                                 GroupedWatchlist::Environment environment)
    : m_onSortChanged(std::move(onSortChanged)) {
    m_watchlist =
        std::make_shared<GroupedWatchlist>(this, facade, std::move(port), sortID, std::move(environment));
    m_model = std::make_unique<GroupedWatchlistModel>(m_watchlist->source());
}

PortfolioViewController::~PortfolioViewController() {
    // The table belongs to the root view, while the model is a member that is freed once this body
    // ends. Detaching it here keeps the table from holding a dead model. The QPointer is null if
    // the table has already gone.
    if (m_tableView) {
        m_tableView->setModel(nullptr);
    }
}

// Creates the widgets as children of the root view. Qt stacks later siblings above earlier ones,
// so the table comes first and the progress mark, prompt and button lie over it. Those three start
// hidden and are shown through setLoading, showPromptLabel and showRecommendButton.
void PortfolioViewController::addSubViews() {
    QWidget* root = view();
    auto table = std::make_unique<GroupedTable>();
    table->onRightClick = [this](int64_t row, QPoint global) {
        // popup returns at once, so the menu has to outlive this call; menuForRow keeps it in a
        // member and hands out a plain pointer. Null means that nothing opens for this row.
        if (QMenu* menu = menuForRow(row)) {
            menu->popup(global);
        }
    };
    m_tableView = adoptByParent(std::move(table), root);
    // Setting a model gives the table a new selection model. It therefore has to happen before
    // initialize connects to selectionChanged; setting another model later would lose that
    // connection.
    m_tableView->setModel(m_model.get());
    // A moved price shows in the row's colour for as long as its mark lasts.
    const auto flashAt = [&source = m_watchlist->source()](int row) {
        // An invalid QColor stands for no flash. Otherwise the sign of rise() picks the colour: 1
        // gives the rise colour and -1 the fall colour, both at 0.3 opacity so that the text stays
        // readable.
        const auto bean = source.portfolioBeanForIndex(row);
        if (!bean || bean->rise() == 0) {
            return QColor();
        }
        return ThemeColors::colorWithName(
            bean->rise() > 0 ? Preferences::riseColorKey() : Preferences::fallColorKey(),
            static_cast<float>(kFlashAlpha));
    };
    // The cast holds because the table was made as a GroupedTable above. The plain pointer is
    // enough because the delegate that keeps this lambda is a child of the table and goes with it.
    const auto hoveredRow = [table = static_cast<GroupedTable*>(m_tableView.data())] {
        return table->hoveredRow;
    };
    // setItemDelegate takes no ownership, so the delegate is given to the table as its parent.
    m_tableView->setItemDelegate(
        adoptByParent(std::make_unique<GroupedCellDelegate>(m_watchlist->source(), flashAt, hoveredRow),
                      m_tableView.data()));
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    // Rows take their heights from heightOfRow, and the style's own minimum section size could be
    // larger than some of them.
    m_tableView->verticalHeader()->setMinimumSectionSize(1);
    // Only a starting height: reloadTable sets each row's section from the source.
    m_tableView->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setShowGrid(false);
    m_tableView->setAlternatingRowColors(true);
    // Rows move by drag and drop within their group; the model refuses the rest.
    m_tableView->setDragEnabled(true);
    m_tableView->setAcceptDrops(true);
    m_tableView->setDropIndicatorShown(true);
    m_tableView->setDragDropMode(QAbstractItemView::DragDrop);
    m_tableView->setDefaultDropAction(Qt::MoveAction);
    // With overwriting off a drop goes between rows instead of replacing the row it lands on.
    m_tableView->setDragDropOverwriteMode(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ThemeColors::applyAlternatingRowColors(m_tableView.data());
    TableHelpers::hideStyleSelection(m_tableView.data());  // the cells draw the selection
    ViewHelpers::setBackgroundColor(m_tableView->viewport(), ThemeColors::colorWithName(kTableBackgroundKey));

    m_progressView = adoptByParent(std::make_unique<KQProgressIndicator>(), root);
    m_progressView->hide();
    m_promptLabel = adoptByParent(std::make_unique<QLabel>(), root);
    m_promptLabel->setAlignment(Qt::AlignCenter);
    // The failure wording is wider than the narrow pane: it wraps rather than losing its ends.
    m_promptLabel->setWordWrap(true);
    QPalette palette = m_promptLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgbF(0.6f, 0.6f, 0.6f));
    m_promptLabel->setPalette(palette);
    QFont font = m_promptLabel->font();
    font.setPointSizeF(kPromptFontSize);
    m_promptLabel->setFont(font);
    m_promptLabel->hide();
    m_recommendButton = adoptByParent(
        NSTrackingButton::buttonWithTitle(QString::fromStdString(LocalizedString(kRecommendTitle)),
                                          QColor::fromRgbF(0.188f, 0.561f, 1.0f), kRecommendFontSize),
        root);
    // m_showRecommend is read at the click, not now, so setShowRecommend may be called after the
    // widgets are built. Until then the button does nothing.
    m_recommendButton->addTarget([this] {
        if (m_showRecommend) m_showRecommend(m_recommendButton);
    });
    m_recommendButton->hide();
}

// The event filter makes later resizes of the root view place the children again; the direct call
// covers the size it has now.
void PortfolioViewController::layoutSubViews() {
    view()->installEventFilter(this);
    placeSubviews();
}

void PortfolioViewController::placeSubviews() {
    // Also reached from resize events and showPromptLabel. The table stands for all four widgets
    // here, because addSubViews creates them together.
    if (!m_tableView) {
        return;
    }
    const QRect bounds = view()->rect();
    m_tableView->setGeometry(bounds);
    m_progressView->setGeometry(kProgressX, kProgressY, kProgressSide, kProgressSide);
    // The wrapped text needs more height as the pane narrows, so the height is asked for the
    // current width. With a pane 400 high and a prompt 30 high the label starts at 185.
    const int promptHeight = m_promptLabel->heightForWidth(bounds.width());
    m_promptLabel->setGeometry(0, (bounds.height() - promptHeight) / 2, bounds.width(), promptHeight);
    const QSize button = m_recommendButton->fittingSize();
    m_recommendButton->setGeometry(bounds.center().x() - button.width() / 2,
                                   bounds.center().y() - button.height() / 2, button.width(),
                                   button.height());
}

bool PortfolioViewController::eventFilter(QObject* watched, QEvent* event) {
    // Resizes are only observed: the event still goes on to the base class, so the root view
    // handles it as usual.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        placeSubviews();
    }
    return KQBaseViewController::eventFilter(watched, event);
}

// Needs the table and its model from addSubViews, since the connections below go to the table, its
// selection model and its scroll bar.
void PortfolioViewController::initialize() {
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
    // Clicks are connected apart from the selection, because clicking a row that is already the
    // selected one changes no selection and would otherwise go unheard.
    connect(m_tableView, &QTableView::clicked, this,
            [this](const QModelIndex& index) { m_watchlist->tableViewAction(index.row()); });
    // The bar's value also changes when code scrolls the table, as scrollRowToVisible does, so
    // those moves lead to a request as well.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidScroll(); });
    // The timer ends with the screen; it never keeps the screen alive.
    m_updatePortfolioTimer = OwnerTimers::every(GroupedWatchlist::kUploadInterval, this,
                                                [this] { m_watchlist->onUpdatePortfolioTimer(); });
    addNotification();
}

// Each notification changes the watchlist at once, and the result of that call decides whether an
// upload is scheduled.
void PortfolioViewController::addNotification() {
    KQBaseViewController::addNotification();
    // Reads a single code from "info" and a list from "itemCodeArray", skipping whatever has the
    // wrong type. An info of "A" with an array of "B" and 5 gives "A" and a list holding only "B";
    // with neither key present the result is nullopt and an empty list.
    const auto codesOf = [](const Notification& note) {
        std::pair<std::optional<std::string>, GroupedWatchlist::Codes> out;
        if (note.userInfo.contains("info") && note.userInfo["info"].is_string()) {
            out.first = note.userInfo["info"].get<std::string>();
        }
        if (note.userInfo.contains("itemCodeArray") && note.userInfo["itemCodeArray"].is_array()) {
            for (const auto& code : note.userInfo["itemCodeArray"]) {
                if (code.is_string()) {
                    out.second.push_back(code.get<std::string>());
                }
            }
        }
        return out;
    };
    observe(kAddPortfolioNotification, [this, codesOf](const Notification& note) {
        const auto [code, codes] = codesOf(note);
        scheduleUpload(m_watchlist->addStockToPortfolio(code, codes));
    });
    observe(kRemovePortfolioNotification, [this, codesOf](const Notification& note) {
        const auto [code, codes] = codesOf(note);
        scheduleUpload(m_watchlist->removeStockFromPortfolio(code, codes));
    });
    // This notification's payload is not read: the watchlist is told only that an exchange took
    // place.
    observe(kExchangePortfolioNotification,
            [this](const Notification&) { scheduleUpload(m_watchlist->exchangePortfolio()); });
}

void PortfolioViewController::scheduleUpload(bool schedule) {
    // A call with false leaves an upload that is already waiting untouched; only a real change
    // restarts the delay.
    if (!schedule) {
        return;
    }
    OwnerTimers::cancel(m_uploadTimer);
    m_uploadTimer = OwnerTimers::after(GroupedWatchlist::kUploadDelay, this, [this] {
        // Zero means that no upload is waiting. It is set before the call, so the member no longer
        // names a timer that has fired.
        m_uploadTimer = 0;
        m_watchlist->delayUpdatePortfolio();
    });
}

void PortfolioViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_watchlist->viewWillAppear();
}

void PortfolioViewController::viewDidAppear() {
    KQBaseViewController::viewDidAppear();
    // Gives the table the keyboard, so the arrow keys move through the rows without a click first.
    m_tableView->setFocus();
}

void PortfolioViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    m_watchlist->viewWillDisappear();
}

void PortfolioViewController::selectionDidChange() {
    // The watchlist may decline the change. In that case a pick that is already waiting is neither
    // cancelled nor replaced.
    if (!m_watchlist->tableViewSelectRowDidChanged()) {
        return;
    }
    // The row is taken now and carried by the timer, so the pick delivers the row selected at this
    // moment. Moving quickly through several rows delivers only the last one.
    const int64_t row = selectedRow();
    // Only the pending pick is replaced: a request waiting for a scroll to settle still goes out.
    OwnerTimers::cancel(m_pickTimer);
    m_pickTimer = OwnerTimers::after(GroupedWatchlist::kSelectDelay, this, [this, row] {
        // Cleared before the call, because selectRow asks whether a pick is still pending and this
        // one no longer is.
        m_pickTimer = 0;
        m_watchlist->delaySelectedWithRow(row);
    });
}

// Each scroll step restarts the delay, so the visible cells are updated once, after the scrolling
// has paused for kScrollRequestDelay, and not for every row passed.
void PortfolioViewController::scrollViewDidScroll() {
    OwnerTimers::cancel(m_requestTimer);
    m_requestTimer = OwnerTimers::after(GroupedWatchlist::kScrollRequestDelay, this, [this] {
        m_requestTimer = 0;
        m_watchlist->updateVisibleCells();
    });
}

// Below the rows it gives a menu with the download alone, on a header or the tip null, and on a
// security the full menu. The menus stay owned by this object, and a row menu is valid only until
// the next one is built, which destroys it.
QMenu* PortfolioViewController::menuForRow(int64_t row) {
    auto& source = m_watchlist->source();
    if (row < 0) {
        // This menu does not depend on a row or the sort order, so it is built once and reused.
        if (!m_rightFailureMenu) {
            m_rightFailureMenu = std::make_unique<QMenu>();
            m_rightFailureMenu->addAction(QString::fromStdString(LocalizedString("下载自选")), this,
                                          [this] { m_watchlist->downloadPortfolio(); });
        }
        return m_rightFailureMenu.get();
    }
    if (!source.shouldSelectRow(row)) {
        return nullptr;  // a header or the tip
    }
    // The actions read this member when they are triggered, so it has to be set before the menu is
    // shown.
    m_rightMenuAtRow = row;
    // Built anew each time because its content follows the sort order: the bring-to-top item comes
    // and goes, and the check mark moves.
    m_rightMenu = std::make_unique<QMenu>();
    const auto text = [](const char* key) { return QString::fromStdString(LocalizedString(key)); };
    m_rightMenu->addAction(text("查看报价"), this, [this] { m_watchlist->lookReportData(m_rightMenuAtRow); });
    m_rightMenu->addAction(text("删除自选"), this,
                           [this] { m_watchlist->deletePortfolio(m_rightMenuAtRow); });
    m_rightMenu->addAction(text("下载自选"), this, [this] { m_watchlist->downloadPortfolio(); });
    m_rightMenu->addAction(text("上传自选"), this, [this] { m_watchlist->uploadPortfolio(); });
    m_rightMenu->addSeparator();
    // Bringing a row to the top is offered only while no sort is in force.
    if (source.sortID() == GroupedWatchlistSource::kSortNone) {
        m_rightMenu->addAction(text("置顶"), this,
                               [this] { m_watchlist->bringToTopPortfolio(m_rightMenuAtRow); });
    }
    QMenu* sort = m_rightMenu->addMenu(text("股票排序"));
    const char* sortTitles[kSortTagCount] = {"默认排序", "证券代码", "股票价格", "股票涨幅"};
    for (int i = 0; i < kSortTagCount; ++i) {
        QAction* item = sort->addAction(text(sortTitles[i]));
        item->setCheckable(true);
        // The check mark compares the index and the action sends the tag: the third entry, i = 2,
        // is checked when sortID is 2 and calls sortPortfolio with 3. The ID that comes back, not
        // the tag, is what m_onSortChanged receives.
        item->setChecked(source.sortID() == i);
        const int tag = kSortTagBase + i;
        connect(item, &QAction::triggered, this, [this, tag] {
            const int16_t sortID = m_watchlist->sortPortfolio(tag);
            if (m_onSortChanged) {
                m_onSortChanged(sortID);
            }
        });
    }
    return m_rightMenu.get();
}

// --- GroupedWatchlistView

GroupedWatchlistView::RowRange PortfolioViewController::visibleRowRange() const {
    // The result is the first row and a count. With rows 40 high and a viewport 100 high, scrolled
    // to the top, rowAt gives 0 and, at y 99, row 2, so the range is {0, 3}. Without a table or
    // rows it is the default range.
    const int count = m_model->rowCount({});
    if (!m_tableView || count == 0) {
        return {};
    }
    const int first = m_tableView->rowAt(0);
    if (first < 0) {
        return {};
    }
    int last = m_tableView->rowAt(m_tableView->viewport()->height() - 1);
    // rowAt gives -1 when the rows end above the bottom edge, and then the last row is the end.
    // Two rows of 40 in a viewport of 100 give {0, 2}.
    if (last < 0) {
        last = count - 1;
    }
    return {first, last - first + 1};
}

bool PortfolioViewController::isDisplayInScreen() const {
    return m_tableView && ViewHelpers::isDisplayInScreen(m_tableView);
}

// With several rows selected the current one is preferred, as long as it is itself selected. With
// 2 and 5 selected and 5 current the answer is 5. If a Ctrl-click has just deselected row 7, that
// row is current but not selected, and the first row in the selection model's list is used.
int64_t PortfolioViewController::selectedRow() const {
    if (!m_tableView) {
        return kNoRow;
    }
    const auto rows = m_tableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? kNoRow
           : m_tableView->currentIndex().isValid() &&
                   m_tableView->selectionModel()->isRowSelected(m_tableView->currentIndex().row())
               ? m_tableView->currentIndex().row()
               : rows.front().row();
}

int64_t PortfolioViewController::numberOfSelectedRows() const {
    return m_tableView ? m_tableView->selectionModel()->selectedRows().size() : 0;
}

// The rows come in the selection model's order, which need not be ascending.
std::vector<int64_t> PortfolioViewController::selectedRows() const {
    std::vector<int64_t> rows;
    if (m_tableView) {
        for (const auto& index : m_tableView->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
    }
    return rows;
}

// A row in range is selected, and a change then comes back through selectionDidChange. Any other
// value, such as kNoRow, clears the selection, except while a pick is waiting: the user has just
// chosen that row, and clearing would wipe the choice before it is delivered.
void PortfolioViewController::selectRow(int64_t row) {
    if (!m_tableView) {
        return;
    }
    if (row >= 0 && row < m_model->rowCount({})) {
        m_tableView->selectRow(static_cast<int>(row));
    } else if (!OwnerTimers::isPending(m_pickTimer)) {
        m_tableView->clearSelection();
    }
}

void PortfolioViewController::reloadRow(int64_t row) {
    m_model->rowChanged(static_cast<int>(row));
    // One move, one flash: the mark is spent a moment after the row drew it.
    if (const auto bean = m_watchlist->source().portfolioBeanForIndex(row); bean && bean->rise() != 0) {
        // The timer holds the entry and not the row number, so the right mark is reset even if the
        // rows have moved by then.
        OwnerTimers::after(GroupedWatchlist::kFlashResetDelay, this, [this, bean] { spendFlash(bean); });
    }
}

void PortfolioViewController::scrollRowToVisible(int64_t row) {
    if (m_tableView && row >= 0 && row < m_model->rowCount({})) {
        m_tableView->scrollTo(m_model->index(static_cast<int>(row), 0));
    }
}

void PortfolioViewController::showPromptLabel(std::optional<std::string> text) {
    // Called for its effect: the label used below has to exist, and the watchlist may send a
    // prompt before the screen was shown.
    view();
    m_promptLabel->setText(QString::fromStdString(text.value_or(std::string())));
    // Only nullopt hides the label. The layout runs afterwards because the label's height depends
    // on its new text.
    m_promptLabel->setVisible(text.has_value());
    placeSubviews();
}

void PortfolioViewController::setLoading(bool loading) {
    view();
    m_progressView->setVisible(loading);
}

void PortfolioViewController::showRecommendButton(bool show) {
    view();
    m_recommendButton->setVisible(show);
}

void PortfolioViewController::showError(const std::string& text, const std::optional<std::string>& title) {
    if (title) {
        XQPromptView::showError(QString::fromStdString(text), QString::fromStdString(*title));
    } else {
        // Without a title the shorter overload is used, which leaves the heading to XQPromptView.
        XQPromptView::showError(QString::fromStdString(text));
    }
}

bool PortfolioViewController::confirm(const std::string& message, const std::string& title,
                                      const std::string& ok, const std::string& cancel) {
    // Only a result of 1 counts as agreement; any other value is a no.
    return Tools::showAlertWithWarnMsg(message, title, ok, cancel) == 1;
}

// The row may have moved since the timer started, so the whole viewport is redrawn instead of one
// row. The entry is reset even when the table has gone.
void PortfolioViewController::spendFlash(const std::shared_ptr<PortfolioEntry>& bean) {
    bean->setRise(0);
    if (m_tableView) {
        m_tableView->viewport()->update();
    }
}

void PortfolioViewController::reloadTable() {
    if (!m_tableView) {
        return;
    }
    // The reset comes first, so that the vertical header knows the new number of rows before their
    // heights are set one by one.
    m_model->reset();
    const auto& source = m_watchlist->source();
    for (int row = 0; row < m_model->rowCount({}); ++row) {
        m_tableView->verticalHeader()->resizeSection(row, static_cast<int>(source.heightOfRow(row)));
        // Entries that still carry a mark are drawn with it after the reload, so each gets its own
        // timer to end the flash, as in reloadRow.
        if (const auto bean = source.portfolioBeanForIndex(row); bean && bean->rise() != 0) {
            OwnerTimers::after(GroupedWatchlist::kFlashResetDelay, this, [this, bean] { spendFlash(bean); });
        }
    }
}

}  // namespace kq
