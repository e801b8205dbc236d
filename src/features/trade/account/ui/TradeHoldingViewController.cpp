#include "features/trade/account/ui/TradeHoldingViewController.h"
#include "features/trade/account/ui/AccountPanelWidgets.h"

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "features/trade/account/ui/HoldingsTableModel.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/port/MarketDataPort.h"
#include "trade/brokers/TraderTools.h"
#include "ui/CachedControlsStyle.h"
#include "ui/FrameGridTableStyle.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/XQPromptView.h"

#include <QRegion>

#include <chrono>
#include <utility>

namespace kq {

namespace {

// The table on the list background with its grid in the frame colour, set through the palette and the
// tables' shared style rather than a style sheet: a sheet polished the table, its header and bars through
// the sheet machinery and drew the header through it at every paint, and the lower tabs repaint the table
// at every depth switch. The roles are those a background in a sheet gives the table, so the pixels are
// the same.
void paintHoldingsTable(DrawnRowsTable* table) {
    table->setStyle(frameGridTableStyle());
    // The header and bars in the style's own colours, as the table's sheet left them.
    table->setPartsPalette(table->style()->standardPalette());
    QPalette palette = table->palette();
    // The alternate rows in the colour the application gives its item views.
    const QPalette views = QApplication::palette("QAbstractItemView");
    const QColor background = ThemeColors::colorWithName("market-background0");
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::AlternateBase, views.color(group, QPalette::AlternateBase));
        for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
            palette.setColor(group, role, background);
        }
    }
    table->setPalette(palette);
    // Moved or resized with the lower tabs at every depth switch, though they look the same.
    table->setPartsStyle(CachedControlsStyle::shared());
}

}  // namespace

TradeHoldingViewController::TradeHoldingViewController(QWidget* parent, TradeWindowSelection& selection,
                                                       MainTradeViewController* window,
                                                       OrderListSession& session,
                                                       std::shared_ptr<MarketDataPort> port,
                                                       const AppUser& user)
    : QWidget(parent), m_selection(selection), m_window(window), m_user(user) {
    setObjectName(QStringLiteral("TradeHoldingViewController"));
    // A page of the trading window's lower tabs, over the window's own fill of this colour.
    ViewHelpers::setBackgroundColorOfParent(this, ThemeColors::colorWithName("g-background2"));
    HoldingsController::Hooks hooks;
    hooks.rowsChanged = [this](bool full, const std::vector<size_t>& rows) {
        if (full) {
            m_model->reloadAll();
        } else {
            m_model->redrawRows(rows);
        }
    };
    hooks.showError = [](const std::string& text) { XQPromptView::showError(QString::fromStdString(text)); };
    hooks.startTimer = [this] { startTimer(); };
    hooks.postponeTimer = [this](double seconds) {
        if (m_timer.isActive()) m_timer.start(static_cast<int>(seconds * 1000));
    };
    hooks.isShown = [this] { return isVisible(); };
    hooks.clock = steadySeconds;
    std::shared_ptr<const ReferencePort> reference = port;
    m_controller = HoldingsController::create(session, std::move(port), hooks);
    m_model = new HoldingsTableModel(m_controller->table(), std::move(reference), m_user, this);
    m_table = new DrawnRowsTable(this);
    m_table->setObjectName(QStringLiteral("holdingsTable"));
    m_table->setRowHeight(24);
    m_table->setHighlightSections(true);
    paintHoldingsTable(m_table);
    m_table->rowCountSource = [this] { return m_model->rowCount(); };
    m_table->cellSource = [this](int row, int column) {
        return DrawnRowsTable::cellOf(*m_model, row, column);
    };
    // The model's notices reach the table: a reset reads the rows (and drops the selection) again, a
    // change repaints them, a new sort mark redraws the header.
    QObject::connect(m_model, &QAbstractItemModel::modelReset, m_table, [this] {
        readColumns();
        m_table->reload();
        widenNameColumn();
    });
    QObject::connect(m_model, &QAbstractItemModel::dataChanged, m_table,
                     [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         m_table->updateCells(topLeft.row(), topLeft.column(), bottomRight.row(),
                                              bottomRight.column());
                         keepRepaintingFlashes();
                     });
    QObject::connect(m_model, &QAbstractItemModel::headerDataChanged, m_table, [this] { readHeader(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    configColumn();
    m_table->onHeaderClicked = [this](int section) {
        const auto& columns = m_model->columns();
        if (section < 0 || static_cast<size_t>(section) >= columns.size()) return;
        if (!m_controller->table().clickColumn(std::string(columns[static_cast<size_t>(section)].identifier)))
            return;
        m_model->setSortIndicator(m_controller->table().sortID(), m_controller->table().isAscending());
        m_model->reloadAll();
    };
    m_table->onRowClicked = [this](int row) { onSelect(row); };
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timer.start(TraderTools::SetRefeshTime(m_selection.org()) * 1000);
        m_controller->TimeQueryHold();
    });
    m_observers.push_back(selection.observeRefresh([this] {
        configColumn();
        m_controller->QueryHold(m_user.currTradeOrg().value_or("") != HoldingsController::kPushOnlyOrg);
    }));
    m_observers.push_back(selection.observeClean([this](bool) {
        m_controller->clean();
        stopTimer();
    }));
    m_observers.push_back(selection.observe([this] {
        // A stock picked elsewhere in the window leaves no holding selected.
        if (!m_selection.stockCode().empty() && m_table->selectedRow() >= 0) {
            const auto& rows = m_controller->table().rows();
            const size_t row = static_cast<size_t>(m_table->selectedRow());
            if (row >= rows.size() || rows[row]->stockCode() != m_selection.stockCode()) {
                m_table->clearSelection();
            }
        }
    }));
}

TradeHoldingViewController::~TradeHoldingViewController() = default;

void TradeHoldingViewController::readColumns() {
    // The columns the table had keep their widths, as a header keeps its sections over a reset.
    const auto& columns = m_model->columns();
    if (static_cast<int>(columns.size()) != m_table->columnCount()) {
        std::vector<DrawnColumn> drawn(columns.size());
        for (size_t c = 0; c < drawn.size() && static_cast<int>(c) < m_table->columnCount(); ++c)
            drawn[c].width = m_table->columnWidth(static_cast<int>(c));
        m_table->setColumns(std::move(drawn));
    }
    readHeader();
}

void TradeHoldingViewController::widenNameColumn() {
    // A name is data: the column grows to the longest one rather than cut it (English names run long).
    const auto& columns = m_model->columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].identifier == HoldingsCells::kName) m_table->widenColumnToCells(static_cast<int>(c));
    }
}

void TradeHoldingViewController::readHeader() {
    m_table->setHeaderTitles(
        DrawnRowsTable::headerTitlesOf(*m_model, static_cast<int>(m_model->columns().size())));
}

void TradeHoldingViewController::configColumn() {
    const std::string org = m_user.currTradeOrg().value_or("");
    m_model->setOrg(org);
    const auto columns = HoldingsCells::columnsForOrg(org);
    if (columns.size() == m_model->columns().size()) return;
    m_model->setColumns(columns);
    for (size_t c = 0; c < columns.size(); ++c)
        m_table->setColumnWidth(static_cast<int>(c), columns[c].width);
}

void TradeHoldingViewController::startTimer() {
    if (m_timer.isActive()) return;
    const std::string org = m_user.currTradeOrg().value_or("");
    const auto user = org.empty() ? nullptr : m_user.findTradeUser(org);
    if (!user || !user->isTradeLogin() || !TraderTools::isNeedTimeRefesh(org)) return;
    m_timer.start(TraderTools::SetRefeshTime(org) * 1000);
}

void TradeHoldingViewController::stopTimer() {
    m_timer.stop();
}

void TradeHoldingViewController::keepRepaintingFlashes() {
    if (m_flashBeat != 0 || !isVisible() || OwnerTimers::clock()->now() >= m_model->flashes().lastEnd())
        return;
    m_lastFlashFrame = OwnerTimers::clock()->now();
    // A frame repaints the price cells whose flash runs, and those whose flash ended since the last frame
    // once more without it; the rest of the table is left alone.
    m_flashBeat = MotionBeat::join(this, 1, [this] {
        const auto now = OwnerTimers::clock()->now();
        QRegion damage;
        m_model->flashes().forEachRunningSince(m_lastFlashFrame, [&](int64_t row, int64_t column) {
            damage += m_table->cellRect(static_cast<int>(row), static_cast<int>(column));
        });
        damage &= m_table->viewport()->rect();
        if (!damage.isEmpty()) m_table->viewport()->update(damage);
        m_lastFlashFrame = now;
        if (now >= m_model->flashes().lastEnd()) stopRepaintingFlashes();
    });
}

void TradeHoldingViewController::stopRepaintingFlashes() {
    MotionBeat::leave(std::exchange(m_flashBeat, 0));
}

void TradeHoldingViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) m_controller->appear();
}

void TradeHoldingViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        m_controller->disappear();
        stopTimer();
        stopRepaintingFlashes();
    }
}

void TradeHoldingViewController::onSelect(int row) {
    const auto& rows = m_controller->table().rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size() || !m_window || !m_window->isDisplayInScreen())
        return;
    const TradeStuctData& position = *rows[static_cast<size_t>(row)];
    const int32_t market = TraderTools::getMarketSignToMarkettyid(position.market_code().value_or(""));
    const std::string code =
        TraderTools::allocString_FullCode_NEW(position.stock_code().value_or(""), market);
    m_window->importStockCode(code, std::string(MainTradeViewController::kChannelHold));
}

}  // namespace kq
