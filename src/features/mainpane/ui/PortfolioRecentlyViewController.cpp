/*
 * Shows the recently viewed list as a one-column table and serves as the view that the list object
 * drives. The list holds the entries, the model reads them and the delegate draws them. Selection
 * changes and scrolling go the other way: each starts a timer that calls the list when it fires,
 * to show a security or to request data. Rise marks on the entries become short row flashes, kept
 * in m_flashes and repainted by a timer of their own.
 */
#include "features/mainpane/ui/PortfolioRecentlyViewController.h"

#include "features/mainpane/ui/PortfolioTableCellDelegate.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "platform/Bundle.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/ElidedLabel.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr std::string_view kTipsBackgroundKey = "kline-powerDataBG";
constexpr std::string_view kTipsTextKey = "g-appColor";
constexpr double kTipsFontSize = 11;
constexpr double kTipsFontSizeEnglish = 9;
constexpr int kFlashRepaintMs = 30;

// Type-select never jumps on a digit: codes are typed for the quick search, not
// to pick a row.
class RecentlyViewedTable : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void keyboardSearch(const QString& search) override {
        if (!search.isEmpty() && search.front().isDigit()) {
            return;
        }
        QTableView::keyboardSearch(search);
    }
    // A press below the last row leaves the selection as it is.
    void mousePressEvent(QMouseEvent* event) override {
        if (indexAt(event->position().toPoint()).isValid()) {
            QTableView::mousePressEvent(event);
        }
    }
};

}  // namespace

// The rows as the table reads them: one column, the entry at the row.
class RecentlyViewedModel : public QAbstractTableModel {
public:
    // Holds the list by reference and copies no rows. The list must therefore outlive the model,
    // and a change in it has to be followed by reset or rowChanged.
    explicit RecentlyViewedModel(const RecentlyViewedList& list) : m_list(list) {}

    // A row's tooltip: the whole name where its line shows it shortened.
    void setToolTipOf(std::function<QString(const QModelIndex&)> toolTipOf) {
        m_toolTipOf = std::move(toolTipOf);
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_list.dataSource().size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.isValid()) {
            // at() throws for a row past the end, so the model has to be reset before a view reads
            // a list that has become shorter.
            return QString::fromStdString(
                m_list.dataSource().at(static_cast<size_t>(index.row()))->stockCode());
        }
        if (role == Qt::ToolTipRole && index.isValid() && m_toolTipOf) {
            const QString tip = m_toolTipOf(index);
            // An invalid variant tells Qt there is no tooltip, so a name that fits its row shows
            // none.
            return tip.isEmpty() ? QVariant() : QVariant(plainToolTip(tip));
        }
        return {};
    }
    // Unlike data(), this gives null for a row outside the list, and flashRow and the tooltip
    // function test for it.
    std::shared_ptr<PortfolioEntry> entryAt(int row) const {
        const auto& entries = m_list.dataSource();
        return row >= 0 && row < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(row)]
                                                                  : nullptr;
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) {
        const QModelIndex at = index(row, 0);
        emit dataChanged(at, at);
    }

private:
    const RecentlyViewedList& m_list;
    std::function<QString(const QModelIndex&)> m_toolTipOf;
};

PortfolioRecentlyViewController::PortfolioRecentlyViewController(std::shared_ptr<RecentlyViewedStore> store,
                                                                 std::shared_ptr<MarketDataPort> port) {
    // Noted before `store` is filled in. A controller that was handed a store stays on it; one
    // that was not also gets a provider, which looks up the store of whoever is the user when it
    // is called.
    const bool followsUser = !store;
    if (followsUser) {
        store = RecentlyViewedStore::storeForUser(AppUser::defaultUser().UAPID());
    }
    m_list = std::make_shared<RecentlyViewedList>(std::move(store), std::move(port));
    if (followsUser) {
        m_list->setStoreProvider(
            [] { return RecentlyViewedStore::storeForUser(AppUser::defaultUser().UAPID()); });
    }
    m_list->setView(this);
    m_list->useRightsOf(m_user);
    m_model = std::make_unique<RecentlyViewedModel>(*m_list);
}

PortfolioRecentlyViewController::~PortfolioRecentlyViewController() {
    // The observers end and the list loses its view before the members go. The delegate shares
    // ownership of the list, so the list can live longer than this controller and must not keep a
    // pointer to it.
    m_rightsObservers.clear();
    m_list->setView(nullptr);
    if (m_tableView) {
        // The table belongs to its parent widget and can outlive m_model, so it must stop reading
        // the model here.
        m_tableView->setModel(nullptr);
    }
}

void PortfolioRecentlyViewController::addSubViews() {
    QWidget* root = view();
    m_tableView = adoptByParent(std::make_unique<RecentlyViewedTable>(), root);
    m_tableView->setModel(m_model.get());
    // The delegate asks for the entry, the flash colour and the quote right of a row through
    // functions, so it keeps no state that could grow old. The flash time comes from the same
    // OwnerTimers clock that flashRow and the repaint timer use; with another clock, colours and
    // repainting would fall out of step.
    m_tableView->setItemDelegate(
        adoptByParent(std::make_unique<PortfolioTableCellDelegate>(
                          [this](int row) { return m_model->entryAt(row); },
                          [this](int row) { return m_flashes.colorAt(row, 0, OwnerTimers::clock()->now()); },
                          [list = m_list](const PortfolioEntry& entry) { return list->mayShowQuote(entry); }),
                      m_tableView.data()));
    // A name longer than the pane's width ends cut in its row, whole in the row's tooltip.
    m_model->setToolTipOf([this](const QModelIndex& index) {
        const auto entry = m_model->entryAt(index.row());
        // Measured when the tooltip is asked for, so it goes by the row width and font of that
        // moment.
        return entry && m_tableView ? PortfolioTableCellDelegate::cutName(
                                          *entry, m_tableView->visualRect(index), m_tableView->font())
                                    : QString();
    });
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowered first, because Qt raises a default section size that lies below the minimum, and the
    // style's minimum could exceed kRowHeight.
    m_tableView->verticalHeader()->setMinimumSectionSize(1);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setShowGrid(false);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ThemeColors::applyAlternatingRowColors(m_tableView.data());
    TableHelpers::hideStyleSelection(m_tableView.data());  // the cells draw the selection

    auto tip = std::make_unique<ElidedLabel>();
    // This pointer stays valid after the move below, as the parent takes over the same object.
    ElidedLabel* oneLine = tip.get();
    m_tipsTextFiled = adoptByParent(std::move(tip), root);
    // The pane's width is the tip's, whatever its text's: the text fits itself to it.
    m_tipsTextFiled->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_tipsTextFiled->setAutoFillBackground(true);
    QPalette palette = m_tipsTextFiled->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(kTipsBackgroundKey));
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(kTipsTextKey));
    m_tipsTextFiled->setPalette(palette);
    QFont font = m_tipsTextFiled->font();
    font.setPointSizeF(AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? kTipsFontSizeEnglish
                                                                                       : kTipsFontSize);
    m_tipsTextFiled->setFont(font);
    // layoutSubViews tests the same right to decide whether the label is shown. The two conditions
    // must stay alike, or an empty strip could appear.
    if (m_user.hkAuthority() == AppUser::kHkAuthorityDelayed) {
        oneLine->setWholeText(QString::fromStdString(LocalizedString(kTipsKey)));
    }
}

void PortfolioRecentlyViewController::layoutSubViews() {
    // Laid out once: a later change of the Hong Kong quote right keeps this
    // layout.
    auto owned = std::make_unique<QVBoxLayout>();
    auto* layout = owned.get();
    view()->setLayout(owned.release());  // the view owns its layout
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_user.hkAuthority() == AppUser::kHkAuthorityDelayed) {
        m_tipsTextFiled->setFixedHeight(kTipsHeight);
        layout->addWidget(m_tipsTextFiled);
    } else {
        // The label is still a child of the root but in no layout, so unless hidden it could be
        // drawn over the table.
        m_tipsTextFiled->hide();
    }
    layout->addWidget(m_tableView);
}

void PortfolioRecentlyViewController::initialize() {
    // setModel gives the table a new selection model, so this connection must be made after it,
    // and would have to be made again after another setModel.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const auto rows = m_tableView->selectionModel()->selectedRows();
        tableViewAction(rows.isEmpty() ? RecentlyViewedView::kNoRow : rows.front().row());
    });
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidScroll(); });
    observeQuoteRights();
    addNotification();
}

void PortfolioRecentlyViewController::observeQuoteRights() {
    // The observers capture a guarded table pointer instead of the controller, so a notification
    // that comes after the table has gone does nothing.
    const QPointer<QTableView> table = m_tableView;
    for (const std::string_view key : {"USBMP", "USCompliance"}) {
        m_rightsObservers.push_back(m_user.addObserver(std::string(key), [table](const Notification&) {
            // A repaint is enough: the delegate asks the list about the quote right while drawing,
            // and no entry changes.
            if (table) table->viewport()->update();
        }));
    }
}

void PortfolioRecentlyViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_list->viewWillAppear();
}

void PortfolioRecentlyViewController::viewDidAppear() {
    KQBaseViewController::viewDidAppear();
    // Gives the table the keyboard, so the arrow keys move through the rows without a click first.
    m_tableView->setFocus();
}

void PortfolioRecentlyViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    m_list->viewWillDisappear();
}

void PortfolioRecentlyViewController::tableViewAction(int64_t row) {
    // A refused row returns before the cancel below, so a show already waiting still runs.
    // Accepted rows replace one another: stepping through rows 3, 4 and 5, each within
    // kSelectDelay of the last, shows row 5 alone.
    if (!m_list->tableViewAction(row)) {
        return;
    }
    // Only the pending show is dropped: a request waiting for a scroll to settle
    // still goes out.
    OwnerTimers::cancel(m_showTimer);
    m_showTimer = OwnerTimers::after(RecentlyViewedList::kSelectDelay, this, [this, row] {
        // Cleared before the call, so that nothing run by selectRowForIndex finds the id of a
        // timer that has already fired.
        m_showTimer = 0;
        m_list->selectRowForIndex(row);
    });
}

void PortfolioRecentlyViewController::scrollViewDidScroll() {
    // Each scroll step restarts the wait, so a long scroll leads to one request, sent after the
    // bar has rested for kScrollRequestDelay.
    OwnerTimers::cancel(m_requestTimer);
    m_requestTimer = OwnerTimers::after(RecentlyViewedList::kScrollRequestDelay, this, [this] {
        m_requestTimer = 0;
        m_list->requestFromServer();
    });
}

// --- RecentlyViewedView

RecentlyViewedView::RowRange PortfolioRecentlyViewController::visibleRowRange() const {
    // The default range, location -1 and length 0, stands for no visible rows.
    if (!m_tableView || m_model->rowCount({}) == 0) {
        return {};
    }
    const int first = m_tableView->rowAt(0);
    if (first < 0) {
        return {};
    }
    // Probes the bottom pixel, so a row that is partly in view counts. rowAt gives -1 below the
    // last row: three rows in a taller pane make `last` 2 and the range {0, 3}.
    int last = m_tableView->rowAt(m_tableView->viewport()->height() - 1);
    if (last < 0) {
        last = m_model->rowCount({}) - 1;
    }
    return {first, last - first + 1};
}

bool PortfolioRecentlyViewController::isDisplayInScreen() const {
    return m_tableView && ViewHelpers::isDisplayInScreen(m_tableView);
}

void PortfolioRecentlyViewController::reloadData() {
    // Flashes are stored by row number, and after a reload a number may belong to another
    // security.
    m_flashes.clear();
    const auto& entries = m_list->dataSource();
    for (size_t row = 0; row < entries.size(); ++row) {
        flashRow(static_cast<int64_t>(row));
    }
    // The reset empties the table's selection without a selectionChanged signal, so
    // tableViewAction is not called, and the highlight returns only through a later selectRow.
    m_model->reset();
}

void PortfolioRecentlyViewController::reloadRow(int64_t row) {
    flashRow(row);
    m_model->rowChanged(static_cast<int>(row));
}

void PortfolioRecentlyViewController::flashRow(int64_t row) {
    const auto entry = m_model->entryAt(static_cast<int>(row));
    // A row outside the list and an entry without a move both end here; otherwise the sign of the
    // rise picks the colour.
    if (!entry || entry->rise() == 0) {
        return;
    }
    const std::string key = entry->rise() > 0 ? std::string(Preferences::riseColorKey())
                                              : std::string(Preferences::fallColorKey());
    m_flashes.flash(row, 0, ThemeColors::colorWithName(key), OwnerTimers::clock()->now());
    // One move, one flash: the mark is spent by this drawing.
    entry->setRise(0);
    repaintWhileFlashing();
}

void PortfolioRecentlyViewController::repaintWhileFlashing() {
    if (!m_tableView) {
        return;
    }
    if (!m_flashTimer) {
        // As a child of the table the timer ends with it, which is why the timeout handler can use
        // m_tableView unchecked.
        m_flashTimer = adoptByParent(std::make_unique<QTimer>(), m_tableView.data());
        m_flashTimer->setInterval(kFlashRepaintMs);
        connect(m_flashTimer, &QTimer::timeout, this, [this] {
            // Updated before the end is tested, so the tick that finds the last flash over still
            // causes one more drawing, which removes its colour.
            m_tableView->viewport()->update();
            if (OwnerTimers::clock()->now() >= m_flashes.lastEnd()) {
                m_flashTimer->stop();
            }
        });
    }
    // Starting a running timer only restarts its interval, so all flashes share this one, and it
    // runs until the latest of them ends.
    m_flashTimer->start();
}

void PortfolioRecentlyViewController::selectRow(int64_t row) {
    if (!m_tableView) {
        return;
    }
    // In a list of five rows, 4 is inside, while 5 and kNoRow are outside and clear the highlight
    // unless a show is pending.
    const bool inside = row >= 0 && row < m_model->rowCount({});
    // A row the user chose a moment ago keeps its highlight until it is shown.
    if (!inside && hasPendingShow()) {
        return;
    }
    // The selection change that follows shows the row unless it is the one shown
    // last.
    if (inside) {
        m_tableView->selectRow(static_cast<int>(row));
    } else {
        // If a row was highlighted, this also raises selectionChanged, which reaches
        // tableViewAction as kNoRow.
        m_tableView->clearSelection();
    }
}

void PortfolioRecentlyViewController::scrollRowToVisible(int64_t row) {
    if (m_tableView && row >= 0 && row < m_model->rowCount({})) {
        m_tableView->scrollTo(m_model->index(static_cast<int>(row), 0));
    }
}

}  // namespace kq
