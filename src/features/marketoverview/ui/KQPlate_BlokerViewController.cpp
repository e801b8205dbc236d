/*
 * Lays out the block table, turns each block record into cell text and colours, and reports
 * selections, header clicks and menu choices to the owner. The column identifiers tie everything
 * together: the layout table, the list of unsortable columns and the branches of cellText all use
 * the same strings. New rows enter through showDataWithArray, which replaces m_rows before
 * anything reads it. Row numbers from the table or the menu are checked against m_rows before use,
 * since the list can be replaced between two events.
 */
#include "features/marketoverview/ui/KQPlate_BlokerViewController.h"

#include "features/marketoverview/core/PlateTables.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "foundation/ThemeColor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kq {

namespace {

// The value of AppSetting's lang() that switches the table to its English widths and titles.
constexpr uint64_t kBlockEnglish = 3;
constexpr int64_t kBlockLeft = 0;
constexpr int64_t kBlockRight = 1;
constexpr int64_t kBlockCentre = 2;

// `header` holds the horizontal alignment alone; the vertical centring is added when the column is
// configured.
struct BlockColumn {
    std::string_view identifier;
    std::string_view title;
    double width;
    double englishWidth;
    Qt::Alignment header;
};

// The array order is the order in which the identifiers are registered. The numbering has no
// column2, so an identifier's number is not its position: column3 is the second entry. A new
// column also needs a branch in cellText and, if the server cannot sort by it, an entry in
// exceptSortableArray.
constexpr std::array<BlockColumn, 20> kBlockColumns = {{
    {"column1", "序号", 30, 30, Qt::AlignHCenter},    {"column3", "代码", 80, 80, Qt::AlignLeft},
    {"column4", "名称", 120, 120, Qt::AlignHCenter},  {"column5", "现价", 80, 80, Qt::AlignRight},
    {"column6", "涨跌幅", 80, 80, Qt::AlignRight},    {"column7", "涨跌", 80, 80, Qt::AlignRight},
    {"column8", "昨收", 80, 80, Qt::AlignRight},      {"column9", "今开", 80, 80, Qt::AlignRight},
    {"column10", "成交量", 60, 60, Qt::AlignRight},   {"column11", "成交额", 80, 80, Qt::AlignRight},
    {"column12", "最高", 80, 80, Qt::AlignRight},     {"column13", "最低", 80, 80, Qt::AlignRight},
    {"column14", "总委买量", 80, 80, Qt::AlignRight}, {"column15", "总委卖量", 80, 80, Qt::AlignRight},
    {"column16", "上涨家数", 80, 80, Qt::AlignRight}, {"column17", "下跌家数", 80, 93, Qt::AlignRight},
    {"column18", "平盘家数", 80, 93, Qt::AlignRight}, {"column19", "流入资金", 80, 80, Qt::AlignRight},
    {"column20", "流出资金", 80, 80, Qt::AlignRight}, {"column21", "净流入", 80, 80, Qt::AlignRight},
}};

// In English a volume writes its thousands, millions and billions with a letter and two decimals, wider than
// the Chinese ten-thousand units the column's 60 points are drawn for: the column holds the widest such
// figure whole in the cells' font.
double englishVolumeWidth(double least) {
    // A throwaway cell, made to measure in the font the real cells start with.
    KQTableCellViewLayer cell;
    const QFontMetricsF metrics(cell.font());
    const double figure = metrics.horizontalAdvance(QStringLiteral("888.88M"));
    // Text inset on both sides, rounded up, plus 2 points to spare. With an advance of 55.2 and an
    // inset of 4 this would be ceil(63.2) + 2 = 66, which wins over a `least` of 60.
    return std::max(least, std::ceil(figure + 2 * KQTableCellViewLayer::kTextInset) + 2);
}

QString blockText(const std::string& text) {
    return QString::fromStdString(text);
}

// The format must take exactly one double. 1.234 with "%.2f%%" gives "1.23%"; text beyond 63
// characters is cut by snprintf.
QString formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

// A price cell: empty for a price that is not finite.
QString blockPrice(float value) {
    return std::isfinite(value) ? blockText(ReportBase::formatPrice(value)) : QString();
}

// The colour depends on the price against the previous close and on the user's colour preference.
QColor upDownOf(float value, float previousClose) {
    return ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(value, previousClose));
}

}  // namespace

void KQPlate_BlokerViewController::initialize() {
    fElasticity = kElasticity;
    // Cleared first so that a second run does not list the columns twice. The identifiers are in
    // place before the base set-up, and the sort and the menu come after it.
    columnIdentifyArray.clear();
    for (const auto& column : kBlockColumns)
        columnIdentifyArray.emplace_back(column.identifier);
    KQBaseTableViewController::initialize();
    initSort();
    addRowMenu();
}

void KQPlate_BlokerViewController::addRowMenu() {
    QuoteTableView* table = tableView();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table is the context object, so the connection ends with it. The point is in viewport
    // coordinates, which suits indexAt and is why the viewport maps it to the screen. A click
    // below the last row gives -1 and opens no menu.
    QObject::connect(table, &QWidget::customContextMenuRequested, table, [this, table](const QPoint& point) {
        const QModelIndex index = table->indexAt(point);
        if (QMenu* menu = menuForRow(index.isValid() ? index.row() : -1))
            menu->popup(table->viewport()->mapToGlobal(point));
    });
}

QMenu* KQPlate_BlokerViewController::menuForRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return nullptr;
    // The menu and its action are built once and serve all rows, so the clicked row is remembered
    // here and read when the action fires.
    m_menuRow = row;
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
        m_menu->addAction(localizedText(kMembersMenuTitle), [this] {
            // popup() returns at once, so a new list may arrive while the menu is open. If row 12
            // was clicked and the list now has 10 rows, the action does nothing.
            if (onOpenMembers && m_menuRow >= 0 && m_menuRow < static_cast<int64_t>(m_rows.size()))
                onOpenMembers(m_rows[static_cast<size_t>(m_menuRow)]);
        });
    }
    return m_menu.get();
}

// What stays sortable is column5 to column13, from the last price to the low. The default column
// set here does not order the rows; their order comes from the owner's request.
void KQPlate_BlokerViewController::initSort() {
    sortable = true;
    exceptSortableArray = {"column1",  "column3",  "column4",  "column14", "column15", "column16",
                           "column17", "column18", "column19", "column20", "column21"};
    setDefaultSortableColumnWithIdentifier(std::string(kDefaultSortColumn));
}

// An identifier not in the layout table leaves `column` untouched and returns an empty title.
QString KQPlate_BlokerViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                      TableColumn& column) {
    const bool english = AppSetting::defaultSetting().lang() == kBlockEnglish;
    for (const auto& layout : kBlockColumns) {
        if (layout.identifier != identifier) continue;
        column.width = english ? layout.englishWidth : layout.width;
        // Replaces the table's width with a measured one, as the text width depends on the font.
        if (english && identifier == "column10") column.width = englishVolumeWidth(layout.englishWidth);
        column.headerAlignment = layout.header | Qt::AlignVCenter;
        if (english && identifier == "column5") return QStringLiteral("Last");
        return localizedText(layout.title);
    }
    return {};
}

// m_rows is replaced first because cell drawing and the selection handler both read it. Clearing
// the selection makes selecting row 0 a fresh selection even if row 0 was selected before, so the
// owner hears of the new first block. An empty list empties the table and reports no block.
void KQPlate_BlokerViewController::showDataWithArray(Rows rows) {
    m_rows = std::move(rows);
    dataSource().assign(m_rows.begin(), m_rows.end());
    tableView()->clearSelection();
    tableView()->reloadData();
    if (!m_rows.empty()) {
        tableView()->selectRow(0);
        tableView()->scrollToTop();
    }
}

// The rows here stay as they are; the identifier is translated to the server's sort id and passed
// on. Without a delegate a header click has no effect.
void KQPlate_BlokerViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    // The server orders the blocks: the next list comes in the new order.
    if (m_delegate)
        m_delegate->returnSortWithTableColumnIdentifier_reloadData(PlateTables::blockSortID(identifier), asc);
}

void KQPlate_BlokerViewController::tableViewSelectionDidChangeAtRow(int64_t row) {
    // Also covers a negative row, so a table without a selection reports nothing.
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return;
    if (m_delegate) m_delegate->selectReturnBlockLayer(m_rows[static_cast<size_t>(row)]);
}

// Gives the text, alignment and colour of one cell without touching the view. A row out of range
// gives an empty cell. Text defaults to right alignment, and the branches that assign the whole
// cell replace that too.
KQPlate_BlokerViewController::CellText KQPlate_BlokerViewController::cellText(const std::string& identifier,
                                                                              int64_t row) const {
    CellText cell;
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return cell;
    const SnapShotInternet_BlockIndex& block = *m_rows[static_cast<size_t>(row)];
    const float previous = block.prvClose();
    const QColor yellow = ThemeColors::colorWithName(ThemeColor::kYellow);
    cell.alignment = kBlockRight;
    if (identifier == "column1") {
        cell = {QString::number(row + 1), kBlockCentre, QColor()};
    } else if (identifier == "column3") {
        const std::string& code = block.itemCode();
        // The code is shown without its first character, so "X0001" reads "0001". The empty check
        // matters: substr(1) on an empty string throws.
        cell = {blockText(code.empty() ? code : code.substr(1)), kBlockLeft, yellow};
    } else if (identifier == "column4") {
        cell = {blockText(PlateTables::blockDisplayName(block.blockName(), block.Market_request())),
                kBlockLeft, yellow};
    } else if (identifier == "column5") {
        cell.text = blockPrice(block.nominal());
        cell.color = upDownOf(block.nominal(), previous);
    } else if (identifier == "column6") {
        // NaN gives an empty cell. The colour comes from price against previous close, as in the
        // price column, so price, percentage and change agree.
        cell.text = std::isnan(block.zdf()) ? QString() : formatted("%.2f%%", block.zdf());
        cell.color = upDownOf(block.nominal(), previous);
    } else if (identifier == "column7") {
        cell.text = std::isnan(block.zde()) ? QString() : formatted("%.2f", block.zde());
        cell.color = upDownOf(block.nominal(), previous);
    } else if (identifier == "column8") {
        cell.text = blockPrice(previous);
    } else if (identifier == "column9") {
        cell.text = blockPrice(block.open());
        cell.color = upDownOf(block.open(), previous);
    } else if (identifier == "column10") {
        cell.text = blockText(ReportBase::ZXG_alloc_bigFloatPrecision_2(block.share(), 0));
    } else if (identifier == "column11") {
        cell.text = blockText(ReportBase::ZXG_alloc_bigFloatPrecision_2(block.turnover()));
    } else if (identifier == "column12") {
        cell.text = blockPrice(block.high());
        cell.color = upDownOf(block.high(), previous);
    } else if (identifier == "column13") {
        cell.text = blockPrice(block.low());
        cell.color = upDownOf(block.low(), previous);
    } else if (identifier == "column14") {
        // For a block, the fBidAsk fields hold totals and counts: 1 and 2 the bid and ask volume,
        // 3 to 5 the rising, falling and unchanged members.
        cell.text = blockText(ReportBase::ZXG_alloc_bigFloatPrecision_2(block.fBidAsk1()));
    } else if (identifier == "column15") {
        cell.text = blockText(ReportBase::ZXG_alloc_bigFloatPrecision_2(block.fBidAsk2()));
    } else if (identifier == "column16") {
        // Rising and falling counts keep red and green whatever the user's convention.
        cell.text = formatted("%0.0f", block.fBidAsk3());
        cell.color = ThemeColors::colorWithName(ThemeColor::kRed);
    } else if (identifier == "column17") {
        cell.text = formatted("%0.0f", block.fBidAsk4());
        cell.color = ThemeColors::colorWithName(ThemeColor::kGreen);
    } else if (identifier == "column18") {
        // Counts are stored as floating-point numbers and printed without decimals: 37.0 gives
        // "37".
        cell.text = formatted("%0.0f", block.fBidAsk5());
    } else if (identifier == "column19") {
        cell.text = blockText(ReportBase::ZXG_alloc_bigFloatPrecision_2(block.inFlow()));
    } else if (identifier == "column20") {
        cell.text = blockText(ReportBase::ZXG_alloc_bigFloatPrecision_2(block.outFlow()));
    } else if (identifier == "column21") {
        cell.text = blockText(ReportBase::ZXG_alloc_bigFloatPrecision_2(block.netInflow()));
        // Coloured by the flow's own value, not by the price movement.
        cell.color = ThemeColors::toQColor(Preferences::getColorFromFolat(block.netInflow()));
    }
    return cell;
}

void KQPlate_BlokerViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                        const std::string& identifier, int64_t row) {
    const CellText text = cellText(identifier, row);
    cell.setString(text.text);
    cell.setAlignment(text.alignment);
    // Branches that set no colour leave an invalid QColor, and the cell then keeps the one it has.
    if (text.color.isValid()) cell.setColor(text.color);
}

}  // namespace kq
