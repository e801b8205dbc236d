/*
 * Shows one trade record as a modal sheet of titles and values. The static entry point builds the
 * sheet, which turns the record into rows, fills the table and sets the title, and then runs it
 * until the user closes it. The sheet deletes itself on closing.
 */
#include "features/trade/orders/ui/KQTradeOrderDetailViewController.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

namespace kq {

KQTradeOrderDetailViewController::KQTradeOrderDetailViewController(QWidget* parent) : QDialog(parent) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_windowFrameView = new KQWindowFrameView(this);
    m_windowFrameView->setFixedHeight(30);
    layout->addWidget(m_windowFrameView);
    m_tableView = new QTableWidget(0, 2, this);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setColumnWidth(0, 110);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setDefaultSectionSize(24);
    layout->addWidget(m_tableView);
    // The height is the 30 of the title bar, 13 rows of 24 and 8 to spare, 350 in all; a longer
    // table scrolls.
    resize(320, 30 + 13 * 24 + 8);
}

// Can be called again: the row count follows the new data, and setItem takes ownership of each
// item and deletes the one it replaces. A missing value shows as an empty cell.
void KQTradeOrderDetailViewController::setDataSource(std::vector<KQTradeOrderDetailModel> rows) {
    m_dataSource = std::move(rows);
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t i = 0; i < m_dataSource.size(); ++i) {
        const auto& row = m_dataSource[i];
        const int r = static_cast<int>(i);
        m_tableView->setItem(r, 0, new QTableWidgetItem(localizedText(row.title)));
        auto* value = new QTableWidgetItem(QString::fromStdString(row.value.value_or("")));
        // A row without a colour name takes the palette's text colour; the title column is never
        // coloured.
        value->setForeground(row.color ? ThemeColors::colorWithName(*row.color)
                                       : palette().color(QPalette::Text));
        m_tableView->setItem(r, 1, value);
    }
}

void KQTradeOrderDetailViewController::setTitle(const QString& title) {
    setWindowTitle(title);
    m_windowFrameView->titleLabel()->setText(title);
}

// The sheet must live on the heap because of WA_DeleteOnClose, and the caller must not delete it
// or keep the pointer past closing.
KQTradeOrderDetailViewController* KQTradeOrderDetailViewController::makeSheet(
    const TradeStuctData& record, std::string_view org, const std::optional<std::string>& tradeAccount,
    const TradeNameLookup& names, QWidget* parent) {
    auto* sheet = new KQTradeOrderDetailViewController(parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setDataSource(KQTradeOrderDetailModel::makeModelWithData(record, org, tradeAccount, names));
    sheet->setTitle(localizedText("订单详情"));
    return sheet;
}

void KQTradeOrderDetailViewController::showUserConfirmation(const std::shared_ptr<TradeStuctData>& record,
                                                            std::string_view org,
                                                            const std::optional<std::string>& tradeAccount,
                                                            const TradeNameLookup& names, QWidget* parent) {
    if (!record) {
        return;
    }
    auto* sheet = makeSheet(*record, org, tradeAccount, names, parent);
    // Blocks in its own event loop until the sheet closes; the pointer must not be used after this
    // call.
    sheet->exec();
}

}  // namespace kq
