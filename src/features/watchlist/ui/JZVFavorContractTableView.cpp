/*
 * Shows the watchlist rows in an inner table, flashes those whose price moved, and turns clicks,
 * menus, scrolling and drops into delegate calls. The holder changes the list and then calls
 * reloadData() or reloadRow(), which pass records through fill() to start flashes that
 * flashColorOf() reports at paint time. Scrolling restarts a settle timer, and p_startRequest()
 * then tells the delegate if the window of rows has changed. The list is not reordered here:
 * sorting, moving and deleting go to the delegate, and without one those actions do nothing. Flash
 * ends, mark resets and the scroll delay all run on OwnerTimers.
 */
#include "features/watchlist/ui/JZVFavorContractTableView.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/FavorContractDrags.h"
#include "features/watchlist/ui/PortfolioTableCell.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "platform/Bundle.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace kq {

namespace {
const QColor kRecommendColor(48, 143, 255);
constexpr double kRecommendFontSize = 13;
constexpr float kDarkFlashAlpha = 0.2f;

}  // namespace

// The inner table is given a row count by reload(), not the records, and asks the hooks set here
// for painting, texts, drag data and drops. The hooks read m_dataSoruce when called, so they see
// the current list, not the one present when they were set.
JZVFavorContractTableView::JZVFavorContractTableView(const AppUser& user, const AppSetting& setting,
                                                     QWidget* parent)
    : QWidget(parent),
      m_user(user),
      m_setting(setting),
      m_drags(std::make_unique<FavorContractDrags>(this)),
      m_cell(std::make_unique<PortfolioTableCell>(this)) {
    m_tableView = adoptByParent(std::make_unique<PortfolioTableView>(), this);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setContextMenuPolicy(Qt::NoContextMenu);  // this view opens the menus
    m_tableView->paintRow = [this](QPainter& painter, const QStyleOptionViewItem& option, int row) {
        m_cell->paint(&painter, option, row);
    };
    m_tableView->rowText = [this](int row) {
        // The rows may have been handed over before the reload that counts them.
        if (row < 0 || static_cast<size_t>(row) >= m_dataSoruce.size()) return QString();
        return QString::fromStdString(m_dataSoruce[static_cast<size_t>(row)]->itemCode());
    };
    // A reader hears the row as it shows: name, code, price, change and change percent.
    m_tableView->spokenText = [this](int row) {
        JZVFavorContractModel& model = *m_dataSoruce[static_cast<size_t>(row)];
        // The texts are built with the user's quote rights for this row. Empty ones are left out
        // below, so the joined sentence has no doubled spaces.
        const PortfolioTableCell::Texts texts = PortfolioTableCell::textsOf(model, mayShowQuotes(model));
        QStringList parts;
        for (const QString& part : {texts.name, texts.code, texts.nominal, texts.zde, texts.zdf}) {
            if (!part.isEmpty()) parts << part;
        }
        return parts.join(QLatin1Char(' '));
    };
    m_tableView->dropTypes = {QString::fromLatin1(kDragMimeType)};
    m_tableView->dragData = [this](const std::vector<int>& rows) { return m_drags->mimeData(rows); };
    m_tableView->canDrop = [this](const QMimeData* data, int row) {
        return m_drags->canDropMimeData(data, row);
    };
    m_tableView->drop = [this](const QMimeData* data, int row) { return m_drags->dropMimeData(data, row); };
    m_tableView->onSelectionChanged = [this] {
        if (m_delegate) m_delegate->tableViewSelectionDidChange();
    };
    // The rows' band colours; the cells draw the selection.
    QPalette palette = m_tableView->palette();
    ThemeColors::applyAlternatingRowColors(palette);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Set for all three groups, so the style adds no highlight of its own under the cell's
        // selection, whether the window is active, inactive or disabled.
        palette.setColor(group, QPalette::Highlight, Qt::transparent);
    }
    m_tableView->setPalette(palette);

    m_recommendButton = adoptByParent(NSTrackingButton::buttonWithTitle(localizedText("看看热门推荐 >"),
                                                                        kRecommendColor, kRecommendFontSize),
                                      this);
    m_recommendButton->addTarget([this] {
        if (m_delegate) m_delegate->showRecommand(m_recommendButton);
    });
    // Starts hidden, and nothing in this class shows it again; recommendButton() hands it out for
    // that.
    m_recommendButton->hide();

    // valueChanged also comes from changes made by code, not just from the user's scrolling, so
    // both lead to the request check.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidScroll(); });
}

JZVFavorContractTableView::~JZVFavorContractTableView() {
    // Pending callbacks capture this view, so none may run once its members are gone.
    OwnerTimers::cancelAll(this);
}

void JZVFavorContractTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_tableView->setGeometry(rect());
    // Sized before it is moved, because the centring uses its new size: in a view 300 wide, a
    // button 120 wide lands at x = 90.
    m_recommendButton->resize(m_recommendButton->fittingSize());
    m_recommendButton->move((width() - m_recommendButton->width()) / 2,
                            (height() - m_recommendButton->height()) / 2);
}

// --- Filling

QColor JZVFavorContractTableView::riseColor(const AppSetting& setting) {
    const bool greenUp = setting.isGreenUP();
    // Skins below 1 use fixed pale colours, the others a theme colour at low alpha. isGreenUP()
    // swaps the pair: with it a rise takes the first colour, without it the second, and
    // fallColor() mirrors this so that the two always differ here.
    if (setting.skinType() < 1) {
        return greenUp ? QColor(180, 235, 179) : QColor(246, 202, 206);
    }
    return ThemeColors::colorWithName(Preferences::riseColorKey(greenUp), kDarkFlashAlpha);
}

QColor JZVFavorContractTableView::fallColor(const AppSetting& setting) {
    const bool greenUp = setting.isGreenUP();
    if (setting.skinType() < 1) {
        return greenUp ? QColor(246, 202, 206) : QColor(180, 235, 179);
    }
    return ThemeColors::colorWithName(Preferences::fallColorKey(greenUp), kDarkFlashAlpha);
}

QColor JZVFavorContractTableView::flashColorOf(const JZVFavorContractModel& model,
                                               Clock::TimePoint now) const {
    const auto it = m_flashes.find(&model);
    // An entry stays in the map until its timer clears it, so its age is tested here too: at
    // exactly 400 ms the flash is already over. The default QColor is invalid, which means no
    // flash.
    if (it == m_flashes.end() || now - it->second.start >= kFlashDuration) return {};
    // Looked up at each paint, so a change of skin or convention shows at once.
    return it->second.rise ? riseColor(m_setting) : fallColor(m_setting);
}

void JZVFavorContractTableView::startFlash(const JZVFavorContractModel& model, bool rise) {
    // A second move overwrites the start time and so extends the flash. With moves at 0 and 300
    // ms, the timer at 400 ms finds an age of 100 ms and leaves the entry; the one at 700 ms
    // removes it.
    m_flashes[&model] = Flash{OwnerTimers::clock()->now(), rise};
    const double seconds = std::chrono::duration<double>(kFlashDuration).count();
    OwnerTimers::after(seconds, this, [this] {
        const auto now = OwnerTimers::clock()->now();
        std::vector<const JZVFavorContractModel*> ended;
        std::erase_if(m_flashes, [&](const auto& entry) {
            const bool over = now - entry.second.start >= kFlashDuration;
            if (over) ended.push_back(entry.first);
            return over;
        });
        // Only the rows in view whose flash ended are painted again, without it.
        if (ended.empty()) return;
        // Rows are looked up now rather than when the flash began, as the list may have been
        // reordered since; the records are matched by address.
        const Range visible = makeRequestRange();
        for (int64_t row = visible.location; row < visible.location + visible.length; ++row) {
            const JZVFavorContractModel* model = m_dataSoruce[static_cast<size_t>(row)].get();
            if (std::find(ended.begin(), ended.end(), model) != ended.end()) {
                m_tableView->viewport()->update(m_tableView->rowRect(static_cast<int>(row)));
            }
        }
    });
}

// Starts a flash for a record whose price moved and schedules the reset of its mark. A rise() of 1
// flashes as a rise, any other nonzero value as a fall. Rows whose quotes the user may not see do
// not flash, since that would reveal a price move.
void JZVFavorContractTableView::fill(const std::shared_ptr<JZVFavorContractModel>& model) {
    if (!model || model->rise() == 0 || !model->baseInfo() || !mayShowQuotes(*model)) return;
    startFlash(*model, model->rise() == 1);
    // The record is held until its flash mark is cleared.
    OwnerTimers::after(kRiseResetSeconds, this, [model] { model->setRise(0); });
}

void JZVFavorContractTableView::reloadData() {
    // Rows moved: a flash belongs to its record, so the map stays, but records
    // that left must not linger.
    std::erase_if(m_flashes, [&](const auto& entry) {
        // The keys are plain addresses that keep no record alive. An entry left behind could match
        // a new record allocated at the same address and make it flash.
        return std::none_of(m_dataSoruce.begin(), m_dataSoruce.end(),
                            [&](const auto& model) { return model.get() == entry.first; });
    });
    m_cell->forgetPainted();
    m_tableView->reload(static_cast<int>(m_dataSoruce.size()));
    // Taken after the reload, so that the table's geometry already matches the new list. Only rows
    // in this range are filled, so records outside it start no flash here.
    const Range visible = makeRequestRange();
    for (int64_t row = visible.location; row < visible.location + visible.length; ++row) {
        fill(m_dataSoruce[static_cast<size_t>(row)]);
    }
}

void JZVFavorContractTableView::reloadRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_dataSoruce.size())) return;
    const auto& model = m_dataSoruce[static_cast<size_t>(row)];
    // Comes before the visibility test, so a row out of view still starts its flash and has its
    // mark reset, and before the damage is worked out, so a new flash is already in the map.
    fill(model);
    // Only what changed on the row: a push that moved the price without a flash repaints its texts, one that
    // changed nothing shown repaints nothing.
    const QRect cell = m_tableView->rowRect(static_cast<int>(row));
    if (!model || cell.intersected(m_tableView->viewport()->rect()).isEmpty()) return;
    const bool selected = m_tableView->isRowSelected(static_cast<int>(row));
    m_tableView->viewport()->update(m_cell->damageOfRow(*model, row, cell, selected));
}

// --- Request windows

JZVFavorContractTableView::Range JZVFavorContractTableView::makeRequestRange() const {
    // Works out the rows in view from the inner table's geometry. With rows 5 to 14 showing, top
    // is 5 and bottom 14, which gives location 5 and length 10.
    const int64_t count = static_cast<int64_t>(m_dataSoruce.size());
    int64_t first = 0;
    int64_t visible = 0;
    if (count > 0 && m_tableView->viewport()->height() > 0) {
        const int top = m_tableView->rowAt(0);
        if (top >= 0) {
            int bottom = m_tableView->rowAt(m_tableView->viewport()->height() - 1);
            // With too few rows to fill the viewport there is no row at its bottom edge, so the
            // window ends at the last one.
            if (bottom < 0) bottom = static_cast<int>(count - 1);
            first = top;
            visible = bottom - top + 1;
        }
    }
    Range range{first, visible};
    // Nothing in view yet, for example before the first layout: the first 30 rows are taken
    // instead. The cap below cuts that to 12 for a list of 12, and to 0 for an empty one.
    if (first == 0 && visible == 0) range.length = kDefaultRequestRows;
    range.length = std::max<int64_t>(0, std::min(range.length, count - range.location));
    return range;
}

// Gives a window twice as long as what shows, reaching ahead in the direction of scrolling. With
// 100 rows and 10 in view, going from row 0 to 20 gives rows 20 to 39; going back to 15 starts one
// screen earlier and gives rows 5 to 24. Each call stores its start in m_oldPos for the next
// comparison, so an extra call can change the next answer.
JZVFavorContractTableView::Range JZVFavorContractTableView::makePreRequestRange() {
    const int64_t count = static_cast<int64_t>(m_dataSoruce.size());
    const Range visible = makeRequestRange();
    // makeRequestRange() gives 30 rows from 0 when none show; the window counts
    // what shows.
    const int64_t first = visible.location;
    const int64_t shown = (m_tableView->rowAt(0) >= 0 && count > 0) ? visible.length : 0;
    Range range{first, 2 * shown};
    if (first < m_oldPos) range.location = std::max<int64_t>(0, first - shown);
    m_oldPos = range.location;
    if (range.location == 0 && range.length == 0) range.length = kDefaultRequestRows;
    range.length = std::max<int64_t>(0, std::min(range.length, count - range.location));
    return range;
}

void JZVFavorContractTableView::scrollViewDidScroll() {
    // Each scroll step restarts the wait, so the request check runs 0.3 s after the last one. Zero
    // means that no timer is pending.
    if (m_settleTimer != 0) OwnerTimers::cancel(m_settleTimer);
    m_settleTimer = OwnerTimers::after(kScrollSettleSeconds, this, [this] {
        // Cleared first, so that a later scroll does not try to cancel a timer that has already
        // run.
        m_settleTimer = 0;
        p_startRequest();
    });
}

void JZVFavorContractTableView::p_startRequest() {
    const Range range = makeRequestRange();
    // Only positions are compared, not records. m_oldRange starts as (0, 0), which is also the
    // window of an empty list, so an empty table asks for nothing at first.
    if (range == m_oldRange) return;
    m_oldRange = range;
    if (m_delegate) m_delegate->startRequest();
}

bool JZVFavorContractTableView::scrollRowToVisible(int64_t row) {
    if (row < 0 || m_tableView->rowAt(0) < 0) return false;
    const Range visible = makeRequestRange();
    const int64_t first = visible.location;
    // Rows at the edges count as not properly visible. With rows 5 to 14 in view, 14 and beyond or
    // 6 and before cause a scroll, while 7 to 13 stay put. At the very top the upper test is
    // dropped, as there is nothing further up to show.
    if (row + 1 >= first + visible.length || (first > 0 && row <= first + 1)) {
        m_tableView->scrollToRow(static_cast<int>(row), true);
        return true;
    }
    return false;
}

// --- Menus

std::unique_ptr<QMenu> JZVFavorContractTableView::menuForRow(int64_t row) {
    if (m_user.isMacAppStoreSpecialAccount() && !m_user.isOpenPurchase()) return nullptr;
    auto menu = std::make_unique<QMenu>();
    const auto add = [&](QMenu* into, std::string_view title, std::function<void()> action) {
        QAction* item = into->addAction(localizedText(title));
        // With this view as the context object, Qt drops the connection if the view is destroyed
        // before the menu.
        connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
        return item;
    };
    // Covers -1 for a click below the rows as well as a row past the end of the list.
    if (row < 0 || row >= static_cast<int64_t>(m_dataSoruce.size())) {
        add(menu.get(), "下载自选", [this] {
            if (m_delegate) m_delegate->downloadPortfolio(true);
        });
        return menu;
    }
    if (m_dataSoruce[static_cast<size_t>(row)]->isDelisted()) {
        add(menu.get(), "删除所有退市股票", [this] {
            if (m_delegate) m_delegate->deleteDelistPortfolio();
        });
        return menu;
    }
    // The handlers below read this field when triggered, not the row passed in, so it has to keep
    // its value while the menu is open. The two short menus above need no row and leave it alone.
    m_rightMenuAtRow = row;
    const int16_t sortID = m_delegate ? m_delegate->sortID() : 0;
    add(menu.get(), "查看报价", [this] {
        if (m_delegate) m_delegate->lookReportData(m_rightMenuAtRow);
    });
    add(menu.get(), "删除自选", [this] {
        if (m_delegate) m_delegate->deletePortfolio(m_rightMenuAtRow);
    });
    add(menu.get(), "下载自选", [this] {
        if (m_delegate) m_delegate->downloadPortfolio(true);
    });
    add(menu.get(), "上传自选", [this] {
        if (m_delegate) m_delegate->uploadPortfolio();
    });
    menu->addSeparator();
    QMenu* sort = menu->addMenu(localizedText("股票排序"));
    sort->menuAction()->setData(kSortMenuTag);
    const std::string_view titles[] = {"默认排序", "证券代码", "股票价格", "股票涨幅"};
    for (int tag = 1; tag <= 4; ++tag) {
        QAction* item = add(sort, titles[tag - 1], [this, tag] {
            if (m_delegate) m_delegate->sortPortfolio(tag);
        });
        item->setData(tag);
        item->setCheckable(true);
        // Tags run from 1 and sort IDs from 0: sort ID 2 ticks tag 3, the price order. The titles
        // must stay in tag order for the same reason.
        item->setChecked(tag == sortID + 1);
    }
    QAction* top = add(menu.get(), "置顶", [this] {
        if (m_delegate) m_delegate->bringToTopPortfolio(m_rightMenuAtRow);
    });
    top->setData(kTopMenuTag);
    // Moving a row to the top changes the default order, so it is offered only while that order is
    // shown.
    top->setEnabled(sortID == 0);
    return menu;
}

std::vector<std::pair<QString, std::function<void()>>> JZVFavorContractTableView::rowActions(int64_t row) {
    std::vector<std::pair<QString, std::function<void()>>> actions;
    // The returned handlers may be kept longer than this view, so they hold a guarded pointer and
    // do nothing once it is gone. Unlike the menu's handlers they carry their own row, fixed when
    // the list of actions was built.
    const QPointer<JZVFavorContractTableView> weak(this);
    if (m_delegate && m_delegate->sortID() == 0) {
        actions.emplace_back(localizedText("置顶"), [weak, row] {
            if (weak && weak->m_delegate) weak->m_delegate->bringToTopPortfolio(row);
        });
    }
    actions.emplace_back(localizedText("删除"), [weak, row] {
        if (weak && weak->m_delegate) weak->m_delegate->deletePortfolio(row);
    });
    return actions;
}

void JZVFavorContractTableView::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint inTable = m_tableView->viewport()->mapFrom(this, event->pos());
    const int64_t row = m_tableView->rowAt(inTable.y());
    // exec() returns only when the menu closes, so the local pointer keeps it alive long enough. A
    // null menu opens nothing.
    if (auto menu = menuForRow(row)) menu->exec(event->globalPos());
}

// --- Drag and drop

bool JZVFavorContractTableView::canStartDrag() const {
    // A sorted list takes its order from the sort, so rows can be moved by hand only in the
    // default order. Without a delegate a drag may start, but acceptDrop() refuses it.
    return !m_delegate || m_delegate->sortID() <= 0;
}

bool JZVFavorContractTableView::acceptDrop(int64_t sourceRow, int64_t dropRow) {
    const int64_t count = static_cast<int64_t>(m_dataSoruce.size());
    // The rows come from a drag that may have started before the list changed:
    // both must still exist.
    if (!m_delegate || sourceRow < 0 || sourceRow >= count || dropRow < 0 || dropRow > count) return false;
    // dropRow is a gap counted with the dragged row still in place, and taking that row out shifts
    // later gaps up by one. Moving row 2 to gap 5 gives target 4; moving row 5 to gap 2 gives 2.
    // In a list of 6, gap 6 gives 5, the last row.
    const int64_t target = sourceRow < dropRow ? dropRow - 1 : dropRow;
    if (target >= count) return false;
    return m_delegate->exchangeObjectAtIndex(sourceRow, target);
}

}  // namespace kq
