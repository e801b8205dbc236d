/*
 * Turns text typed in the field into a short list of securities and hands the picked one's code to
 * a callback. An edit runs the search, cuts the result to the row limit, resizes the view, then
 * fills m_dataSource and the list together, so a list row number is also an index into
 * m_dataSource. A click and the Return key both end in didSelectedAtRow(), which checks the index,
 * calls the callback and resets the view. The event filter on both child widgets supplies the
 * keyboard control.
 */
#include "features/statusbar/ui/KQStatusSearchStockView.h"

#include "features/statusbar/core/TickerQuoteText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/StockBaseInfor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace kq {

namespace {

constexpr int kFieldTop = 2;
constexpr int kFieldSide = 6;
constexpr int kFieldHeight = 22;
// 2 + 22 + 2 = 26, the height of the view with the field alone, so the list begins just below that
// strip.
constexpr int kListTop = kFieldTop + kFieldHeight + 2;

}  // namespace

KQStatusSearchStockView::KQStatusSearchStockView(std::shared_ptr<const ReferencePort> reference,
                                                 QWidget* parent)
    : QWidget(parent), m_reference(requirePort(std::move(reference), "KQStatusSearchStockView")) {
    m_searchField = new QLineEdit(this);
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_searchField->installEventFilter(this);
    // textEdited reports edits by the user, not text set by the program, so the clear() in clean()
    // does not start another search.
    QObject::connect(m_searchField, &QLineEdit::textEdited, this,
                     [this](const QString& text) { controlTextDidChange(text); });
    m_tableView = new QListWidget(this);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setUniformItemSizes(true);
    m_tableView->installEventFilter(this);
    QObject::connect(m_tableView, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { didSelectedAtRow(m_tableView->row(item)); });
    setViewHeight(TickerStockSearch::kFieldHeight);
}

void KQStatusSearchStockView::setViewHeight(int height) {
    const int width = kWidth;
    setFixedSize(width, height);
    // At the width of 220 the field gets 220 - 12 = 208. With three rows the view is 26 + 66 = 92
    // high and the list gets 92 - 26 = 66, just its rows.
    m_searchField->setGeometry(kFieldSide, kFieldTop, width - 2 * kFieldSide, kFieldHeight);
    m_tableView->setGeometry(0, kListTop, width, std::max(0, height - kListTop));
    m_tableView->setVisible(height > TickerStockSearch::kFieldHeight);
}

void KQStatusSearchStockView::controlTextDidChange(const QString& text) {
    if (text.isEmpty()) {
        setViewHeight(TickerStockSearch::kFieldHeight);
        return;
    }
    auto rows = m_reference->securities().searchStockByKey(TickerStockSearch::searchKey(text.toStdString()));
    if (rows.size() > TickerStockSearch::kMaxRows) {
        rows.resize(TickerStockSearch::kMaxRows);
    }
    // The height must be taken before the next line moves `rows` away.
    setViewHeight(TickerStockSearch::heightForRows(rows.size()));
    setListDatas(std::move(rows));
    if (m_tableView->count() > 0) {
        // With a current row set at once, Return in the field picks the first hit without a visit
        // to the list.
        m_tableView->setCurrentRow(0);
    }
}

void KQStatusSearchStockView::setListDatas(StockBaseInfroManager::Rows rows) {
    m_dataSource = std::move(rows);
    m_tableView->clear();
    // A null entry still gets a list item, with blank texts; skipping it would shift the later
    // items against m_dataSource.
    for (const auto& row : m_dataSource) {
        const QString text =
            QStringLiteral("   %1(%2)")
                .arg(QString::fromStdString(row ? row->stockName : std::string()))
                .arg(QString::fromStdString(ReportBase::getStockTypeWithCode(row ? row->stockCode : "")));
        auto* item = new QListWidgetItem(text, m_tableView);
        item->setSizeHint(QSize(kWidth, TickerStockSearch::kRowHeight));
    }
}

void KQStatusSearchStockView::didSelectedAtRow(int64_t row) {
    // The sign is tested before the cast to unsigned. A row of -1, which currentRow() gives when
    // nothing is selected, ends here and leaves the view as it is.
    if (row < 0 || m_dataSource.empty() || static_cast<uint64_t>(row) >= m_dataSource.size()) {
        return;
    }
    const auto& chosen = m_dataSource[static_cast<size_t>(row)];
    if (chosen && m_didSelectItem) {
        // `chosen` refers into m_dataSource, so the code is copied first: a callback that calls
        // clean() or setListDatas() would otherwise destroy the string it was handed.
        const std::string code = chosen->stockCode;
        m_didSelectItem(code);
    }
    clean();
}

void KQStatusSearchStockView::insertNewline() {
    didSelectedAtRow(m_tableView->currentRow());
}

void KQStatusSearchStockView::clean() {
    m_searchField->clear();
    m_dataSource.clear();
    m_tableView->clear();
    setViewHeight(TickerStockSearch::kFieldHeight);
}

bool KQStatusSearchStockView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Handled for the field and the list alike; returning true keeps the key from the widget
        // itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            insertNewline();
            return true;
        }
        // Down leaves the field only while the list is shown; from then on the list handles the
        // arrow keys and Return picks its current row.
        if (watched == m_searchField && key == Qt::Key_Down && m_tableView->isVisible()) {
            m_tableView->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kq
