/*
 * Turns the state of m_rows into widgets: m_rows decides what is a filing, what is unfolded under
 * it and what a click changes. New data and a click that alters the state both end in reloadData,
 * which throws the cells away and builds them again. A row's number is also its index in m_cells
 * and its position in m_column, and cellAt and the click handlers rely on this.
 */
#include "features/ipo/ui/KQIPO_HK_newRequestTableViewController.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>

namespace kq {
namespace {

QLabel* headingLabel(std::string_view key, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(localizedText(key), parent);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFixedSize(100, 20);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    return label;
}

}  // namespace

KQIPO_HK_newRequestTableViewController::KQIPO_HK_newRequestTableViewController(
    const ReferencePort& reference, BlockStocksTableMaker blockStocks)
    : m_reference(reference),
      m_blockStocks(std::move(blockStocks)),
      m_rows(localizedText("NewStock_baojianren").toStdString(),
             localizedText("NewStock_zyyw").toStdString()) {}

KQIPO_HK_newRequestTableViewController::~KQIPO_HK_newRequestTableViewController() = default;

void KQIPO_HK_newRequestTableViewController::viewDidLoad() {
    QWidget* root = view();
    auto* grid = new QGridLayout(root);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* heading = new QWidget(root);
    heading->setFixedHeight(kHeadingHeight);
    auto* line = new QHBoxLayout(heading);
    line->setContentsMargins(25, 2, 25, 0);
    m_nameLabel = headingLabel("公司名称", Qt::AlignLeft, heading);
    m_dataLabel = headingLabel("申请日期", Qt::AlignRight, heading);
    line->addWidget(m_nameLabel, 0, Qt::AlignTop);
    line->addStretch(1);
    line->addWidget(m_dataLabel, 0, Qt::AlignTop);
    grid->addWidget(heading, 0, 0);
    m_scroll = new QScrollArea(root);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_document = new QWidget(m_scroll);
    m_column = new QVBoxLayout(m_document);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Cells are inserted before this stretch, so it stays last and takes up the spare height; a
    // short list then sits at the top.
    m_column->addStretch(1);
    m_scroll->setWidget(m_document);
    grid->addWidget(m_scroll, 1, 0);
    grid->setRowStretch(1, 1);
}

QScrollArea* KQIPO_HK_newRequestTableViewController::tableView() {
    // The scroll area is made by viewDidLoad; loading the view first lets callers ask for it
    // before the table has been shown.
    view();
    return m_scroll;
}

void KQIPO_HK_newRequestTableViewController::showData(const std::vector<NewestIpoStatementModel>& filings) {
    m_rows.showData(filings);
    reloadData();
}

void KQIPO_HK_newRequestTableViewController::tableViewSelectionDidChangeAtRow(int64_t row) {
    if (m_rows.select(row)) reloadData();
}

// Each kind of row has its own rule: a fixed height for a filing, sponsorRowHeight for the links,
// a measured height for plain text, and 0 for a row that is neither filing nor detail.
int KQIPO_HK_newRequestTableViewController::heightOfRow(int64_t row) const {
    if (m_rows.filingAt(row)) return IpoFilingRows::kFilingHeight;
    const auto* detail = m_rows.detailAt(row);
    if (!detail) return 0;
    if (detail->isButton) return IpoFilingRows::sponsorRowHeight(detail->value.value_or(std::string()));
    QFont font;
    font.setPixelSize(12);
    const QString text = detail->value && !detail->value->empty() ? QString::fromStdString(*detail->value)
                                                                  : QStringLiteral("--");
    // Wraps the text at kBusinessWidth to find its height: three lines of 15 pixels give
    // kBusinessPadding + 45. The result fits only while the cell draws with the same font size and
    // width.
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, IpoFilingRows::kBusinessWidth, 100000),
                                                         Qt::TextWordWrap | Qt::AlignLeft, text);
    return IpoFilingRows::kBusinessPadding + bounds.height();
}

QWidget* KQIPO_HK_newRequestTableViewController::cellAt(int64_t row) const {
    return row >= 0 && row < static_cast<int64_t>(m_cells.size()) ? m_cells[static_cast<size_t>(row)].data()
                                                                  : nullptr;
}

void KQIPO_HK_newRequestTableViewController::reloadData() {
    view();
    // Deleting a widget also takes it out of m_column, so just the stretch remains. A cell that is
    // already gone reads as null, and deleting null does nothing.
    for (auto& cell : m_cells)
        delete cell.data();
    m_cells.clear();
    for (int64_t row = 0; row < numberOfRows(); ++row) {
        QWidget* cell = nullptr;
        if (const auto* filing = m_rows.filingAt(row)) {
            auto* filingCell = new NewestIpoStatementModelCell(m_document);
            filingCell->showData(*filing, m_rows.isFolded(row));
            // The click rebuilds the rows, this cell among them: it runs once the click is over.
            filingCell->onClicked = [this, row] {
                // The timer is tied to this object, so a click still waiting is dropped if the
                // table is destroyed first.
                QTimer::singleShot(0, this, [this, row] { tableViewSelectionDidChangeAtRow(row); });
            };
            cell = filingCell;
        } else {
            auto* detailCell = new KQIPO_A_MarketContentViewCell(m_reference, m_blockStocks, m_document);
            // A row that is not a filing is taken for a detail; the dereference holds only while
            // m_rows has no third kind of row.
            detailCell->showData(*m_rows.detailAt(row));
            detailCell->setAutoFillBackground(true);
            QPalette palette = detailCell->palette();
            palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background3"));
            detailCell->setPalette(palette);
            cell = detailCell;
        }
        cell->setFixedHeight(heightOfRow(row));
        m_column->insertWidget(static_cast<int>(row), cell);
        m_cells.emplace_back(cell);
    }
}

}  // namespace kq
