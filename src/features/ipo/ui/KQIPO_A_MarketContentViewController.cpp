/*
 * Shows the detail rows as cells in one scrolling column and gives each cell the height its text
 * needs. showData and removeDataSource both replace m_dataSource and go through reloadData, which
 * matches the cells to the rows, works out one key width for the whole table, then fills and sizes
 * the cells. eventFilter applies the same height rule again when the page is resized, because
 * wrapping depends on its width. The spinner shares the grid square of the scroll area, so it lies
 * over the rows.
 */
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"

#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/ui/IpoPaneList.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"
#include "ui/controls/KQIndicatorView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

KQIPO_A_MarketContentViewController::KQIPO_A_MarketContentViewController(const ReferencePort& reference,
                                                                         BlockStocksTableMaker blockStocks)
    : m_reference(reference), m_blockStocks(std::move(blockStocks)) {}

KQIPO_A_MarketContentViewController::~KQIPO_A_MarketContentViewController() = default;

void KQIPO_A_MarketContentViewController::viewDidLoad() {
    auto* grid = new QGridLayout(view());
    grid->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(view());
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_document = new QWidget(m_scroll);
    // The page's width decides how many lines a wrapped value takes.
    m_document->installEventFilter(this);
    m_rows = new QVBoxLayout(m_document);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The stretch stays the last item, as cells are inserted before it; it takes the spare height
    // and keeps a short list at the top.
    m_rows->addStretch(1);
    m_scroll->setWidget(m_document);
    grid->addWidget(m_scroll, 0, 0);
    m_spinner = new KQIndicatorView(view());
    m_spinner->setDrawBackground(false);
    m_spinner->setFixedSize(kSpinnerSize, kSpinnerSize);
    m_spinner->hide();
    grid->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
}

void KQIPO_A_MarketContentViewController::showData(
    const std::optional<std::vector<ANewStockInstitutioninfoModel>>& rows) {
    // A list that is present but empty goes on and clears the table.
    if (!rows) return;
    m_dataSource = *rows;
    reloadData();
}

void KQIPO_A_MarketContentViewController::removeDataSource() {
    m_dataSource.clear();
    reloadData();
}

int KQIPO_A_MarketContentViewController::heightOfRow(size_t row) const {
    if (row >= m_dataSource.size()) return 0;
    const auto& model = m_dataSource[row];
    if (const auto fixed = IpoDetailRowKinds::fixedHeight(model)) return *fixed;
    QFont font;
    font.setPixelSize(12);
    const QString text = QString::fromStdString(IpoDetailRowKinds::shownValue(model.value));
    // Wrapped at 220 points, or at the value's own width where the table is narrower than it was drawn
    // for: a value is never given fewer lines than it takes.
    int width = IpoDetailRowKinds::kMeasureWidth;
    if (m_document && m_document->width() > 0) {
        // A value 180 points wide is measured at 180; one 300 wide is still measured at 220, which
        // can only give it more lines.
        width = std::min(width,
                         KQIPO_A_MarketContentViewCell::valueWidth(model, m_document->width(), m_keyWidth));
    }
    const QRect bounds =
        QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft, text);
    return IpoDetailRowKinds::kMeasuredPadding + bounds.height();
}

KQIPO_A_MarketContentViewCell* KQIPO_A_MarketContentViewController::cellAt(size_t row) const {
    return row < m_cells.size() ? m_cells[row].data() : nullptr;
}

void KQIPO_A_MarketContentViewController::reloadData() {
    // Asks for the view first, because m_document and m_rows are null until viewDidLoad has run.
    view();
    // Cells are kept and refilled: a reused cell sets every part from its new row.
    while (m_cells.size() > m_dataSource.size()) {
        // Deleting a widget also takes it out of its layout, so cell i stays at layout position i.
        // Going from 7 rows to 5 drops the last two cells.
        delete m_cells.back().data();
        m_cells.pop_back();
    }
    m_keyWidth = KQIPO_A_MarketContentViewCell::keyWidthFor(m_dataSource);
    for (size_t row = 0; row < m_dataSource.size(); ++row) {
        if (row == m_cells.size()) {
            auto* cell = new KQIPO_A_MarketContentViewCell(m_reference, m_blockStocks, m_document);
            // m_openDocument is read at the click, so a handler set after the cells were made
            // still gets the address.
            cell->setOpenDocument([this](const std::string& address) {
                if (m_openDocument) m_openDocument(address);
            });
            m_rows->insertWidget(static_cast<int>(row), cell);
            m_cells.emplace_back(cell);
        }
        m_cells[row]->showData(m_dataSource[row], m_keyWidth);
        // heightOfRow reads m_keyWidth, so the key width has to be settled before this loop.
        m_cells[row]->setFixedHeight(heightOfRow(row));
    }
}

bool KQIPO_A_MarketContentViewController::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = ViewController::eventFilter(watched, event);
    if (watched == m_document && event->type() == QEvent::Resize) fitRowHeights();
    return handled;
}

void KQIPO_A_MarketContentViewController::fitRowHeights() {
    // The list of cells can differ in length from m_dataSource until reloadData has finished, so
    // the loop stops at the shorter one.
    for (size_t row = 0; row < m_cells.size() && row < m_dataSource.size(); ++row) {
        if (m_cells[row]) m_cells[row]->setFixedHeight(heightOfRow(row));
    }
}

void KQIPO_A_MarketContentViewController::startLoading() {
    view();
    IpoPaneList::startSpinner(*m_spinner);
}

void KQIPO_A_MarketContentViewController::stopLoading() {
    view();
    IpoPaneList::stopSpinner(*m_spinner);
}

// Does not load the view: before that there is no spinner and the answer is false.
bool KQIPO_A_MarketContentViewController::isLoading() const {
    return m_spinner && m_spinner->isLoading();
}

}  // namespace kq
