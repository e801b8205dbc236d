/*
 * Shows where one seat stands in the queues, with buys in the left grid and sells in the right,
 * and refreshes them by timer. Choosing a seat records it in m_positions and asks for it after a
 * short delay; the reply reaches onReply, which stores the lists, reports the counts and has
 * addColumn fit the grids. Both Grid sources read m_lists and m_lines from the controller and keep
 * no copy, so a change to either needs a reload of the grids.
 */
#include "features/brokertrack/ui/KQBrokerSearchTableContainerView_buy_sell_Controller.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"

#include <QHeaderView>

namespace kq {

// One grid: its list's entries flow down the columns, `lines` rows each.
class KQBrokerSearchTableContainerView_buy_sell_Controller::Grid : public QuoteTableDataSource {
public:
    Grid(const KQBrokerSearchTableContainerView_buy_sell_Controller& owner, bool buy)
        : m_owner(owner), m_buy(buy) {}
    const std::vector<brokerageModel>& list() const {
        return m_buy ? m_owner.m_lists.buy : m_owner.m_lists.sell;
    }
    int64_t numberOfRows() const override {
        return static_cast<int64_t>(BrokerQueuePositions::rowCount(list().size(), m_owner.m_lines));
    }
    const brokerageModel* at(const std::string& identifier, int64_t row) const {
        // The identifier is the column's number, written by addColumn as "0", "1" and so on, and
        // is turned back into a number here.
        const size_t column = static_cast<size_t>(std::max(0, std::atoi(identifier.c_str())));
        const auto index =
            BrokerQueuePositions::listIndex(column, static_cast<size_t>(row), m_owner.m_lines, list().size());
        // A cell without an entry, such as one below the end of the list in the last column, gives
        // null, and callers have to test for it.
        return index ? &list()[*index] : nullptr;
    }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        const brokerageModel* model = at(identifier, row);
        if (!model) return;
        using brokertrackui::Align;
        // Marker entries share the list with the stocks, so they take up cells of their own but
        // show only a coloured text.
        if (model->isGrade) {
            const std::string text = BrokerQueuePositions::markerText(*model);
            return brokertrackui::fillCell(cell, text, Align::Left,
                                           ThemeColors::colorWithName(model->isAsk ? "g-blue" : "g-red"));
        }
        if (!model->itemCode) return brokertrackui::fillCell(cell, std::string(), Align::Left);
        // The cells keep their fixed width: a long name gives way to the price beside it.
        brokertrackui::fillEntry(
            cell, QString::fromStdString(ReportBase::getRemovePrefixStockCode(*model->itemCode)),
            QString::fromStdString(model->itemName.value_or("")),
            QString::fromStdString(ReportBase::formatPrice(model->price)));
    }

private:
    const KQBrokerSearchTableContainerView_buy_sell_Controller& m_owner;
    const bool m_buy;
};

KQBrokerSearchTableContainerView_buy_sell_Controller::KQBrokerSearchTableContainerView_buy_sell_Controller(
    std::shared_ptr<MarketDataPort> port)
    : m_feed(std::move(port)) {
    m_sources[0] = std::make_unique<Grid>(*this, true);
    m_sources[1] = std::make_unique<Grid>(*this, false);
}

KQBrokerSearchTableContainerView_buy_sell_Controller::
    ~KQBrokerSearchTableContainerView_buy_sell_Controller() {
    // Both timers' callbacks capture this controller, so neither may outlive it.
    OwnerTimers::cancel(m_timer);
    OwnerTimers::cancel(m_pending);
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::viewDidLoad() {
    QWidget* root = view();
    for (int side = 0; side < 2; ++side) {
        m_grids[side] = adoptByParent(std::make_unique<QuoteTableView>(m_sources[side].get()), root);
        m_grids[side]->horizontalHeader()->hide();
        m_grids[side]->verticalHeader()->setDefaultSectionSize(
            static_cast<int>(BrokerQueuePositions::kLineHeight));
        m_grids[side]->setSelectionMode(QAbstractItemView::NoSelection);
        Grid* source = m_sources[side].get();
        m_grids[side]->onDoubleClick = [this, side, source](int64_t row) {
            // The callback is told only the row, yet a row holds one entry per column, so the
            // column comes from the grid's current cell.
            const QModelIndex current = m_grids[side]->currentIndex();
            const std::string identifier = m_grids[side]->columnIdentifier(current.column());
            const brokerageModel* model = source->at(identifier, row);
            if (model && !model->isGrade && model->itemCode && !model->itemCode->empty() && openStock) {
                // The full code is handed on here, while the cell shows it without its prefix.
                openStock(*model->itemCode);
            }
        };
    }
    // watch runs the layout at once, so it has to come after the loop that makes the grids.
    BrokerTrackResize::watch(root, [this] {
        QWidget* own = view();
        const int half = own->width() / 2 - 3;
        m_grids[0]->setGeometry(6, 0, std::max(0, half), own->height());
        m_grids[1]->setGeometry(6 + half + 5, 0, std::max(0, half), own->height());
        // A new height changes how many lines fit, which moves entries between columns, so placing
        // the grids alone is not enough.
        addColumn();
    });
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::viewWillAppear() {
    m_heard =
        m_feed.listen(BrokerQueuePositions::kinds(), [this](const QuoteUpdate& update) { onReply(update); });
    startTimer();
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::viewWillDisappear() {
    stopTimer();
    m_heard.reset();
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::startTimer() {
    // Stopping first keeps a second call from leaving two timers running.
    stopTimer();
    m_timer = OwnerTimers::every(BrokerTrackFeed::kRefreshSeconds, this, [this] {
        // A tick passes without a request while no seat is chosen or Hong Kong is not trading; the
        // timer itself runs on.
        if (m_positions.mBrokerNo() != 0 && m_feed.hongKongTrading()) requestData();
    });
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::stopTimer() {
    OwnerTimers::cancel(m_timer);
    m_timer = 0;
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::clean() {
    // The lists are emptied before the grids reload, since the grids read their rows from them.
    m_lists = {};
    if (onCounts) onCounts(0, 0);
    for (auto& grid : m_grids) {
        if (!grid) continue;
        grid->reloadData();
        TableHelpers::removeTips(grid);
    }
    stopTimer();
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::onItemChangeWithWithBrokerNo(int16_t seat) {
    view();
    // The seat on show searched again keeps its lists and asks for them anew: emptied with nothing asked
    // (a new seat's first step), the page stayed blank until another seat was chosen.
    const bool again = seat != 0 && seat == m_positions.mBrokerNo();
    if (!again) {
        clean();
        // When the seat is refused, the page stays cleared and no request is planned.
        if (!m_positions.chooseSeat(seat)) return;
    }
    // A choice made within the delay replaces the one before: 8127 followed at once by 8128 sends
    // one request, for 8128.
    OwnerTimers::cancel(m_pending);
    m_pending = OwnerTimers::after(kRequestDelay, this, [this, seat] {
        m_pending = 0;
        // The seat may have changed while the delay ran, and requestData would then ask for the
        // newer one.
        if (seat != m_positions.mBrokerNo()) return;
        requestData();
        // The page made behind the others (its first seat is chosen as it loads) refreshes from the time it
        // appears, never before.
        if (isDisplayInScreen()) startTimer();
    });
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::requestData() {
    m_feed.requestSeatPositions(m_positions.mBrokerNo(), m_sender);
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::onReply(const QuoteUpdate& update) {
    if (update.kind != BrokerQueuePositions::kinds().front()) return;
    // The lookup supplies stock names by code; an unknown stock gives no name, and its cell then
    // shows the code and the price.
    auto lists = m_positions.take(update, [this](const std::string& code) -> std::optional<std::string> {
        const auto stock = m_feed.port()->securities().searchStockByCode(code);
        if (!stock) return std::nullopt;
        return stock->stockName;
    });
    if (lists) {
        m_lists = std::move(*lists);
        // The counts come with the lists rather than from their sizes, which would include the
        // marker entries.
        if (onCounts) onCounts(m_lists.buyInt, m_lists.sellInt);
    }
    showEmptyTips();
    addColumn();
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::setUnknownSeat(bool unknown) {
    view();
    m_unknownSeat = unknown;
    // False only changes the wording for later: a tip already on show stays until a reply or a
    // clean replaces or removes it.
    if (unknown) showEmptyTips();
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::showEmptyTips() {
    const QString empty = brokertrackui::text(m_unknownSeat ? "无此席位,请重输！" : "暂无数据");
    for (int side = 0; side < 2; ++side) {
        if (!m_grids[side]) continue;
        const auto& list = side == 0 ? m_lists.buy : m_lists.sell;
        // The sides are judged apart, so one grid can show the tip while the other shows entries.
        if (list.empty()) {
            TableHelpers::showTipsWithString(m_grids[side], empty);
        } else {
            TableHelpers::removeTips(m_grids[side]);
        }
    }
}

void KQBrokerSearchTableContainerView_buy_sell_Controller::addColumn() {
    m_lines = BrokerQueuePositions::lineCount(view()->height());
    for (int side = 0; side < 2; ++side) {
        if (!m_grids[side]) continue;
        const size_t size = side == 0 ? m_lists.buy.size() : m_lists.sell.size();
        const size_t needed = BrokerQueuePositions::columnsNeeded(size, m_lines);
        // The columns are rebuilt only when their number changes, so an ordinary refresh keeps
        // them.
        if (needed != m_grids[side]->columns().size()) {
            std::vector<TableColumn> columns;
            for (size_t i = 0; i < needed; ++i) {
                TableColumn column;
                column.identifier = std::to_string(i);
                column.width = kColumnWidth;
                column.minWidth = kColumnWidth;
                column.maxWidth = kColumnWidth;
                columns.push_back(std::move(column));
            }
            m_grids[side]->setColumns(std::move(columns));
        }
        // The reload is needed even with the same columns, because the entries or the lines per
        // column may have changed.
        m_grids[side]->reloadData();
    }
}

}  // namespace kq
