/*
 * Fills a twelve-column quote table from a list of stock codes and keeps it sorted as new figures
 * arrive. onItemStockArray stores the codes, requestData sends them as one query, and the reply
 * passes through reloadData, which sorts m_rows, copies them to the base class's data source and
 * redraws. Cell texts are read from m_rows by row number, so both lists must keep the same order.
 * The refresh timer runs between viewWillAppear and viewWillDisappear.
 */
#include "features/recommend/ui/KQRecommendsStockOf_StockView.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/QuotesPort.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kq {

namespace {

// The language setting under which the table takes englishWidth; just column4 (91 for 70) and
// column10 (88 for 70) differ.
constexpr uint64_t kEnglishColumnWidths = 3;

struct ColumnSpec {
    std::string_view identifier;
    std::string_view title;
    double width;
    double englishWidth;
    Qt::Alignment header;
};

// The order matters: initialize copies the identifiers in this order and cellText numbers its
// cases by position, so a column inserted in the middle shifts the cases after it. compareRows
// goes by identifier and has to be extended separately.
constexpr std::array<ColumnSpec, 12> kColumns = {{
    {"column1", "序号", 50, 50, Qt::AlignHCenter},
    {"column2", "代码", 100, 100, Qt::AlignHCenter},
    {"column3", "名称", 120, 120, Qt::AlignLeft},
    {"column4", "现价", 70, 91, Qt::AlignRight},
    {"column5", "涨幅", 70, 70, Qt::AlignRight},
    {"column6", "成交额", 70, 70, Qt::AlignRight},
    {"column7", "成交量", 70, 70, Qt::AlignRight},
    {"column8", "市值", 70, 70, Qt::AlignRight},
    {"column9", "每股净资", 70, 70, Qt::AlignRight},
    {"column10", "市盈(动)", 70, 88, Qt::AlignRight},
    {"column11", "外盘", 70, 70, Qt::AlignRight},
    {"column12", "内盘", 70, 70, Qt::AlignRight},
}};

constexpr int64_t kLeft = 0;
constexpr int64_t kRight = 1;
constexpr int64_t kCentre = 2;

QString snapText(const std::string& text) {
    return QString::fromStdString(text);
}

QColor themeColor(const ThemeColor& value) {
    return ThemeColors::toQColor(value);
}

// The code's digits as a number; a code without them counts as 0.
int32_t codeKey(const std::string& code) {
    return static_cast<int32_t>(std::strtol(ReportBase::getRemovePrefixStockCode(code).c_str(), nullptr, 10));
}

// -1 when a goes before b, 1 after, 0 for equal keys.
int compareKeys(float a, float b, bool asc) {
    if (a > b) return asc ? 1 : -1;
    if (a < b) return asc ? -1 : 1;
    return 0;
}

// Two names of the same kind are compared by locale. Descending order swaps the arguments instead
// of negating the result.
int compareNames(SnapShotInternet& a, SnapShotInternet& b, bool asc) {
    const QString left = snapText(a.stockName());
    const QString right = snapText(b.stockName());
    const bool leftChinese = Tools::isValidateChinese(a.stockName());
    const bool rightChinese = Tools::isValidateChinese(b.stockName());
    if (leftChinese != rightChinese) {
        if (left.isEmpty() || right.isEmpty()) return 0;
        // When just one name passes the Chinese test, the first UTF-16 units decide: ascending,
        // "A" (65) goes before "中" (20013).
        return compareKeys(left.front().unicode(), right.front().unicode(), asc);
    }
    const int order =
        asc ? QString::localeAwareCompare(left, right) : QString::localeAwareCompare(right, left);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int compareRows(SnapShotInternet& a, SnapShotInternet& b, const std::string& column, bool asc) {
    if (column == "column2") {
        // A float holds whole numbers exactly up to 16,777,216, so six-digit codes lose nothing in
        // the cast.
        return compareKeys(static_cast<float>(codeKey(a.itemCode())),
                           static_cast<float>(codeKey(b.itemCode())), asc);
    }
    if (column == "column3") return compareNames(a, b, asc);
    if (column == "column4") return compareKeys(a.nominal(), b.nominal(), asc);
    if (column == "column5") return compareKeys(a.zdf(), b.zdf(), asc);
    if (column == "column6") return compareKeys(a.turnover(), b.turnover(), asc);
    if (column == "column7") return compareKeys(a.share(), b.share(), asc);
    if (column == "column8") return compareKeys(a.fin_capital(), b.fin_capital(), asc);
    if (column == "column9") return compareKeys(a.fin_NTA(), b.fin_NTA(), asc);
    if (column == "column10") return compareKeys(a.fin_PE(), b.fin_PE(), asc);
    if (column == "column11") {
        return compareKeys(static_cast<float>(a.waiPan()), static_cast<float>(b.waiPan()), asc);
    }
    if (column == "column12") {
        return compareKeys(static_cast<float>(a.neiPan()), static_cast<float>(b.neiPan()), asc);
    }
    // An identifier without a key makes all rows equal, and the stable sort then leaves their
    // order alone.
    return 0;
}

}  // namespace

// The sender the service counts this table's pages under.
class KQRecommendsStockOf_StockView::Receiver {};

KQRecommendsStockOf_StockView::KQRecommendsStockOf_StockView(std::shared_ptr<QuotesPort> port)
    : KQBaseTableViewController(std::move(port)), m_receiver(std::make_shared<Receiver>()) {}

KQRecommendsStockOf_StockView::~KQRecommendsStockOf_StockView() = default;

void KQRecommendsStockOf_StockView::initialize() {
    fElasticity = kElasticity;
    // Cleared first, so that a repeated initialize does not list the identifiers twice.
    columnIdentifyArray.clear();
    for (const auto& column : kColumns)
        columnIdentifyArray.emplace_back(column.identifier);
    KQBaseTableViewController::initialize();
    initSort();
    timeInterval = kRefreshInterval;
}

void KQRecommendsStockOf_StockView::initSort() {
    sortable = true;
    exceptSortableArray = {"column1"};
    // Set before rows arrive, so the first reply is already sorted by this column; m_asc starts as
    // false, which puts the largest change on top.
    m_sortColunm = std::string(kDefaultSortColumn);
    setDefaultSortableColumnWithIdentifier(m_sortColunm);
}

QString KQRecommendsStockOf_StockView::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                       TableColumn& column) {
    const bool english = AppSetting::defaultSetting().lang() == kEnglishColumnWidths;
    for (const auto& spec : kColumns) {
        if (spec.identifier == identifier) {
            column.width = english ? spec.englishWidth : spec.width;
            column.headerAlignment = spec.header | Qt::AlignVCenter;
            return localizedText(spec.title);
        }
    }
    // An unknown identifier gets an empty title and leaves the column's width and alignment
    // untouched.
    return {};
}

void KQRecommendsStockOf_StockView::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    // Each appearance starts again from the first row; the next reloadData selects it if there are
    // rows.
    m_selectRow = 0;
    startTimer();
}

void KQRecommendsStockOf_StockView::viewWillDisappear() {
    // The timer stops before the pending query is forgotten, so no tick sends another one while
    // the table is off screen.
    stopTimer();
    m_checkReq.forget();
    KQBaseTableViewController::viewWillDisappear();
}

void KQRecommendsStockOf_StockView::onItemStockArray(const std::vector<std::string>& codes) {
    if (codes.empty()) return;
    m_requestArray = codes;
    // Off screen the codes are only stored; the next requestData sends them.
    if (isDisplayInScreen()) requestData();
}

void KQRecommendsStockOf_StockView::requestData() {
    if (m_requestArray.empty()) return;
    const auto port = this->port();
    if (!port) return;
    // Start 0 and a count equal to the number of codes ask for the whole list as one page: 30
    // codes give 0 and 30. The codes go out in the order they were given, and sorting happens here
    // on the reply.
    m_checkReq.send(
        *port, m_requestArray, 0, static_cast<int64_t>(m_requestArray.size()), std::nullopt, true, m_receiver,
        [this](const CodesPageQuery::Page& page) { onReceiveVEZQueryPageSnapShotResponse(page.rows); });
}

void KQRecommendsStockOf_StockView::onReceiveVEZQueryPageSnapShotResponse(const Rows& rows) {
    // An empty reply keeps the rows already shown; removeDataSource is the way to empty the table.
    if (rows.empty()) return;
    m_rows = rows;
    reloadData();
}

void KQRecommendsStockOf_StockView::reloadData() {
    if (!m_sortColunm.empty()) {
        // This branch copies the rows and redraws by itself, so the other one does both only when
        // no sort column is set.
        sortWithTableColumnIdentifier_reloadData(m_sortColunm, m_asc);
    } else {
        syncDataSource();
        tableView()->reloadData();
    }
    // The selection is a row number, not a stock: if row 2 was chosen, row 2 is selected again
    // whichever stock the new order puts there. With row 7 chosen and only 5 rows left, nothing is
    // selected.
    if (m_selectRow >= 0 && m_selectRow < static_cast<int64_t>(m_rows.size())) {
        tableView()->selectRow(static_cast<int>(m_selectRow));
    }
}

// Adds the jump to the top to a sort asked for by identifier. A refresh goes straight to the
// function below, without that jump, so it does not throw the reader back to the first row every
// few seconds.
void KQRecommendsStockOf_StockView::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    sortWithTableColumnIdentifier_reloadData(identifier, asc);
    tableView()->scrollToTop();
}

void KQRecommendsStockOf_StockView::sortWithTableColumnIdentifier_reloadData(const std::string& identifier,
                                                                             bool asc) {
    // reloadData passes m_sortColunm itself as identifier, so this can be a self-assignment, which
    // leaves the string intact. Keeping column and direction lets the next refresh sort the same
    // way.
    m_sortColunm = identifier;
    m_asc = asc;
    // Rows with equal keys keep their previous order, so ties do not jump about between refreshes.
    // The "< 0" turns the three-way result into the strict order the sort requires: equal rows
    // give 0 and neither goes first. The rows are dereferenced unchecked and must not be null.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](const auto& a, const auto& b) { return compareRows(*a, *b, identifier, asc) < 0; });
    syncDataSource();
    tableView()->reloadData();
}

// Whatever changes or reorders m_rows comes through here before the table redraws; otherwise a row
// number would mean different stocks in the two lists.
void KQRecommendsStockOf_StockView::syncDataSource() {
    dataSource().assign(m_rows.begin(), m_rows.end());
}

// The codes and the sort stay, so a later requestData fills the table again for the same subject.
void KQRecommendsStockOf_StockView::removeDataSource() {
    m_rows.clear();
    syncDataSource();
    tableView()->reloadData();
}

bool KQRecommendsStockOf_StockView::isOpenMarket(std::string_view code) const {
    return m_hooks.isOpenMarket && m_hooks.isOpenMarket(std::string(code));
}

void KQRecommendsStockOf_StockView::onTimer() {
    if (isOpenMarket(kHongKongIndex) || isOpenMarket(kShanghaiIndex)) requestData();
}

void KQRecommendsStockOf_StockView::tableViewDoubleActionAtRow(int64_t row) {
    // The rows go along in their current sort order, so the index fits the list the user sees.
    if (m_hooks.openStock) m_hooks.openStock(m_rows, row);
}

void KQRecommendsStockOf_StockView::onReturnKeyDownOfRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return;
    if (m_hooks.openStockCode) m_hooks.openStockCode(m_rows[static_cast<size_t>(row)]->itemCode());
}

KQRecommendsStockOf_StockView::CellText KQRecommendsStockOf_StockView::cellText(const std::string& identifier,
                                                                                int64_t row) const {
    CellText cell;
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return cell;
    SnapShotInternet& snap = *m_rows[static_cast<size_t>(row)];
    const std::string& code = snap.itemCode();
    // Position counted from 1: "column5" is found at index 4 and gives 5. An unknown identifier
    // gives 13, which matches no case.
    const int number = std::find(columnIdentifyArray.begin(), columnIdentifyArray.end(), identifier) -
                       columnIdentifyArray.begin() + 1;
    // For overseas users, China-market stocks keep their row number, code and name, while the
    // columns from the price onwards show "--". The test stands before the switch so that none of
    // those figures is formatted.
    if (number >= 4 && ReportBase::isChinaMarket(code) && AppUser::defaultUser().isOverSea()) {
        cell.text = "--";
        cell.alignment = kRight;
        return cell;
    }
    // Looked up only by the cells that show them: a paint asks for every visible cell.
    const auto rise = [&snap] {
        return themeColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(snap.nominal(), snap.prvClose()));
    };
    char buffer[64];
    switch (number) {
    case 1:
        cell = {QString::number(row + 1), kCentre, QColor()};
        break;
    case 2:
        // The shown text comes from getStockTypeWithCode, whereas sorting this column uses the
        // number from codeKey.
        cell = {snapText(ReportBase::getStockTypeWithCode(code)), kCentre,
                ThemeColors::colorWithName("g-yellow")};
        break;
    case 3:
        cell = {snapText(snap.stockName()), kLeft, ThemeColors::colorWithName("g-yellow")};
        break;
    case 4:
        cell = {snapText(ReportBase::formatPrice(snap.nominal(), code)), kRight, rise()};
        break;
    case 5:
        // zdf is already a percentage and is not multiplied by 100: 3.456 becomes "3.46%".
        std::snprintf(buffer, sizeof buffer, "%.2f%%", snap.zdf());
        cell = {QString::fromLatin1(buffer), kRight, rise()};
        break;
    case 6:
        cell = {snapText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.turnover())), kRight, QColor()};
        break;
    case 7:
        cell = {snapText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.share(), 0)), kRight, QColor()};
        break;
    case 8:
        cell = {snapText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.fin_capital())), kRight, QColor()};
        break;
    case 9:
        std::snprintf(buffer, sizeof buffer, "%.4f", snap.fin_NTA());
        cell = {QString::fromLatin1(buffer), kRight, QColor()};
        break;
    case 10:
        std::snprintf(buffer, sizeof buffer, "%.2f", snap.fin_PE());
        cell = {QString::fromLatin1(buffer), kRight, QColor()};
        break;
    case 11:
        // This column and the next take their colours from opposite flags, -1 here and 1 there.
        cell = {snapText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.waiPan(), 0)), kRight,
                themeColor(Preferences::getColourWithInOutFlag(-1))};
        break;
    case 12:
        cell = {snapText(ReportBase::ZXG_alloc_bigFloatPrecision_2(snap.neiPan(), 0)), kRight,
                themeColor(Preferences::getColourWithInOutFlag(1))};
        break;
    default:
        break;
    }
    return cell;
}

void KQRecommendsStockOf_StockView::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                         const std::string& identifier, int64_t row) {
    const CellText text = cellText(identifier, row);
    cell.setString(text.text);
    cell.setAlignment(text.alignment);
    // The invalid QColor() that cellText returns for uncoloured columns means that no colour is
    // set on the cell.
    if (text.color.isValid()) cell.setColor(text.color);
}

}  // namespace kq
