/*
 * Shows the quotes of all the stocks of one block in a single table. onItemStockBlocker stores the
 * block's codes, requestData asks for them while the table is on screen, and the answer handler
 * accepts rows only if they match the stored codes one by one. That check lets the block change
 * while a request is under way. cellText then formats the accepted rows, masking quotes that the
 * user may not see.
 */
#include "features/marketoverview/ui/KQPlate_StocksViewController.h"

#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "foundation/ThemeColor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/reference/BlockLayer.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kq {

namespace {

constexpr int64_t kPlateStocksLeft = 0;
constexpr int64_t kPlateStocksRight = 1;
constexpr int64_t kPlateStocksCentre = 2;

struct PlateStocksColumn {
    std::string_view identifier;
    std::string_view title;
    double width;
    Qt::Alignment header;
};

// The identifiers run without gaps from column1 to column12, and cellText relies on it: it derives
// the column number from the position. Insert or reorder entries only together with the switch
// there.
constexpr std::array<PlateStocksColumn, 12> kPlateStocksColumns = {{
    {"column1", "序号", 30, Qt::AlignHCenter},
    {"column2", "代码", 80, Qt::AlignHCenter},
    {"column3", "名称", 100, Qt::AlignLeft},
    {"column4", "现价", 60, Qt::AlignHCenter},
    {"column5", "涨幅", 60, Qt::AlignRight},
    {"column6", "成交额", 80, Qt::AlignRight},
    {"column7", "成交量", 80, Qt::AlignRight},
    {"column8", "市值", 80, Qt::AlignRight},
    {"column9", "每股净资", 80, Qt::AlignRight},
    {"column10", "市盈(动)", 60, Qt::AlignRight},
    {"column11", "最高", 80, Qt::AlignRight},
    {"column12", "最低", 80, Qt::AlignRight},
}};

QString plateStocksText(const std::string& text) {
    return QString::fromStdString(text);
}

// One double per format: 1.5 with "%.4f" gives "1.5000". The result is limited to 63 characters.
QString plateStocksFormat(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

}  // namespace

// The sender the service counts this table's page under.
class KQPlate_StocksViewController::Sender {};

// The port is handed to the base class and read back through port(). Sender is defined above
// because make_shared needs the complete type.
KQPlate_StocksViewController::KQPlate_StocksViewController(std::shared_ptr<QuotesPort> port)
    : KQBaseTableViewController(std::move(port)), m_sender(std::make_shared<Sender>()) {}

KQPlate_StocksViewController::~KQPlate_StocksViewController() = default;

// The identifiers are rebuilt from empty, so a repeated call does not double them, and are ready
// before the base set-up. Serial number, code and name are left out of sorting.
void KQPlate_StocksViewController::initialize() {
    fElasticity = kElasticity;
    columnIdentifyArray.clear();
    for (const auto& column : kPlateStocksColumns)
        columnIdentifyArray.emplace_back(column.identifier);
    KQBaseTableViewController::initialize();
    sortable = true;
    exceptSortableArray = {"column1", "column2", "column3"};
    setDefaultSortableColumnWithIdentifier(std::string(kDefaultSortColumn));
}

// An unknown identifier gives an empty title and leaves the column's settings alone.
QString KQPlate_StocksViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                      TableColumn& column) {
    for (const auto& spec : kPlateStocksColumns) {
        if (spec.identifier != identifier) continue;
        column.width = spec.width;
        column.headerAlignment = spec.header | Qt::AlignVCenter;
        return localizedText(spec.title);
    }
    return {};
}

// Asks again on each appearance; this also sends the request for a block that was set while the
// table was off screen.
void KQPlate_StocksViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    requestData();
}

void KQPlate_StocksViewController::viewWillDisappear() {
    // Drops the pending request, so its answer does not reach a table that has left the screen.
    m_query.forget();
    KQBaseTableViewController::viewWillDisappear();
}

// The old codes go first, so a null block or one without codes leaves the list empty and no
// request is sent. Rows already shown stay until an answer for the new codes is accepted.
void KQPlate_StocksViewController::onItemStockBlocker(const std::shared_ptr<BlockLayer>& block) {
    m_requstArray.clear();
    if (block && block->childStockCodes())
        m_requstArray.assign(block->childStockCodes()->begin(), block->childStockCodes()->end());
    requestData();
}

void KQPlate_StocksViewController::requestData() {
    // Off screen the table neither asks nor hears; it asks as it comes on screen.
    if (m_requstArray.empty() || !isDisplayInScreen()) return;
    const auto port = this->port();
    if (!port) return;
    // The size of the whole code list is passed as the count, so 37 codes are asked for in one
    // page of 37.
    m_query.send(
        *port, m_requstArray, 0, static_cast<int64_t>(m_requstArray.size()), std::nullopt, true, m_sender,
        [this](const CodesPageQuery::Page& page) { onReceiveVEZQueryPageSnapShotResponse(page.rows); });
}

// Replaces the rows if the answer fits the current codes, and otherwise leaves the table as it is.
void KQPlate_StocksViewController::onReceiveVEZQueryPageSnapShotResponse(const Rows& rows) {
    if (rows.empty()) return;
    // Only the answer for exactly these codes, in their order.
    if (rows.size() != m_requstArray.size()) return;
    for (size_t at = 0; at < rows.size(); ++at) {
        // Rejects a late answer for another block. With codes A, B stored, an answer A, B, C fails
        // on size and A, C fails here at index 1. It also keeps null rows out of m_rows, which
        // cellText dereferences.
        if (!rows[at] || rows[at]->itemCode() != m_requstArray[at]) return;
    }
    m_rows = rows;
    dataSource().assign(m_rows.begin(), m_rows.end());
    tableView()->reloadData();
}

// Works by column number rather than by name. A row out of range gives an empty cell.
KQPlate_StocksViewController::CellText KQPlate_StocksViewController::cellText(const std::string& identifier,
                                                                              int64_t row) const {
    CellText cell;
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return cell;
    SnapShotInternet& snap = *m_rows[static_cast<size_t>(row)];
    const std::string& code = snap.itemCode();
    // Position plus one: column5 sits at index 4 and gives 5. An identifier not found gives 13
    // with the twelve columns, which no case handles.
    const auto number = std::find(columnIdentifyArray.begin(), columnIdentifyArray.end(), identifier) -
                        columnIdentifyArray.begin() + 1;
    // For an overseas user, quotes of China market stocks are replaced by "--" from column 4 on.
    // Serial number, code and name stay visible. The test stands before the switch so that no
    // figure is formatted first.
    if (number >= 4 && ReportBase::isChinaMarket(code) && AppUser::defaultUser().isOverSea())
        return {QStringLiteral("--"), kPlateStocksRight, QColor()};
    // Shared by the price and the percentage, so both take their colour from price against
    // previous close.
    const QColor rise = ThemeColors::toQColor(
        Preferences::getUPDOWNKEEPColourWithNomailPrice(snap.nominal(), snap.prvClose()));
    switch (number) {
    case 1:
        return {QString::number(row + 1), kPlateStocksCentre, QColor()};
    case 2:
        return {plateStocksText(ReportBase::getStockTypeWithCode(code)), kPlateStocksCentre,
                ThemeColors::colorWithName(ThemeColor::kYellow)};
    case 3:
        // The name's colour shows whether the stock is in the user's portfolio, not how its price
        // moves.
        return {plateStocksText(snap.stockName()), kPlateStocksLeft,
                ThemeColors::toQColor(Preferences::returnColorIsInPortfolioWithStockCode(code))};
    case 4:
        return {plateStocksText(ReportBase::formatPrice(snap.nominal(), code)), kPlateStocksCentre, rise};
    case 5:
        return {plateStocksFormat("%.2f%%", snap.zdf()), kPlateStocksRight, rise};
    case 6:
        // The empty braces make an invalid QColor, which tells updateQuartzCellView to leave the
        // cell's colour alone; the cases below do the same.
        return {plateStocksText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.turnover())),
                kPlateStocksRight,
                {}};
    case 7:
        return {plateStocksText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.share(), 0)),
                kPlateStocksRight,
                {}};
    case 8:
        return {plateStocksText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.fin_capital())),
                kPlateStocksRight,
                {}};
    case 9:
        return {plateStocksFormat("%.4f", snap.fin_NTA()), kPlateStocksRight, {}};
    case 10:
        return {plateStocksFormat("%.2f", snap.fin_PE()), kPlateStocksRight, {}};
    case 11:
        // High and low take their colour from a fixed flag, -1 here and 1 for the low, whatever
        // the previous close is.
        return {plateStocksText(ReportBase::formatPrice(snap.high(), code)), kPlateStocksRight,
                ThemeColors::toQColor(Preferences::getColourWithInOutFlag(-1))};
    case 12:
        return {plateStocksText(ReportBase::formatPrice(snap.low(), code)), kPlateStocksRight,
                ThemeColors::toQColor(Preferences::getColourWithInOutFlag(1))};
    default:
        return cell;
    }
}

// Copies the result of cellText into the cell and sets this table's own font size each time.
void KQPlate_StocksViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                        const std::string& identifier, int64_t row) {
    const CellText text = cellText(identifier, row);
    cell.setFontSize(kFontSize);
    cell.setString(text.text);
    cell.setAlignment(text.alignment);
    if (text.color.isValid()) cell.setColor(text.color);
}

}  // namespace kq
