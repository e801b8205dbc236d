/*
 * Runs a quote table from two parallel lists: the member codes of a block, and one row object per
 * code that starts blank and is replaced when the server's page arrives. Choosing a block fills
 * both lists; scrolling, a header click, the timer or coming on screen then leads to
 * requestASnapshotData, which asks for one window of rows. The reply is copied into the row list
 * at the start remembered from that request, and reloadTable hands the rows to the base table,
 * refreshes the rights note and restores the selection. Drawing reads back through cellText, which
 * decides per cell between figure, blank and "--". The small layout objects at the top place the
 * title frame, spinner and note on resize.
 */
#include "features/marketoverview/ui/KQStockIndustryViewController.h"

#include "features/marketoverview/core/PlateTables.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kq {

namespace {

// The value of AppSetting's lang() for which the table takes the englishWidth of each column.
constexpr uint64_t kMembersEnglish = 3;
// These three go through CellText::alignment into the cell's setAlignment as plain numbers; they
// are not Qt alignment flags, which only the column headers use.
constexpr int64_t kMembersLeft = 0;
constexpr int64_t kMembersRight = 1;
constexpr int64_t kMembersCentre = 2;
constexpr double kMembersFontSize = 13;
// What a row holds until its page arrives: the largest finite float, shown as no value.
constexpr float kNoValue = std::numeric_limits<float>::max();

// The user whose rights the rows follow.
const AppUser& membersUser() {
    return AppUser::defaultUser();
}

// Whether the user's rights let a row show the security's live figures.
bool membersMayShowLiveData(const std::string& code, std::shared_ptr<const MarketDataPort> port) {
    // The look-up has to stay a statement of its own before the next one, which moves port away. A
    // code without a record is judged with an empty security type.
    const auto record = port ? port->securities().searchStockByCode(code) : nullptr;
    return MarketDataRights(membersUser(), std::move(port))
        .hasChannelPermission(code, record ? record->SecurityType : std::string());
}

// The header field holds only the horizontal part; tableColumnConfigWithIdentifier adds the
// vertical centring. The alignment of the cells is chosen separately in cellText.
struct MembersColumn {
    std::string_view identifier;
    std::string_view title;
    double width;
    double englishWidth;
    Qt::Alignment header;
};

// The order matters: cellText turns a column's position here into the number it switches on, so a
// column inserted or moved shifts the cases after it. The identifiers are also what the sorting
// and the list of unsortable columns go by.
constexpr std::array<MembersColumn, 12> kMembersColumns = {{
    {"column1", "序号", 30, 30, Qt::AlignHCenter},
    {"column2", "代码", 80, 80, Qt::AlignHCenter},
    {"column3", "名称", 100, 100, Qt::AlignLeft},
    {"column4", "现价", 60, 93, Qt::AlignHCenter},
    {"column5", "涨幅", 60, 60, Qt::AlignRight},
    {"column6", "成交额", 80, 80, Qt::AlignRight},
    {"column7", "成交量", 80, 80, Qt::AlignRight},
    {"column8", "市值", 80, 80, Qt::AlignRight},
    {"column9", "每股净资", 80, 80, Qt::AlignRight},
    {"column10", "市盈(动)", 60, 85, Qt::AlignRight},
    {"column11", "最高", 80, 80, Qt::AlignRight},
    {"column12", "最低", 80, 80, Qt::AlignRight},
}};

// Makes a new object on each call, so no two waiting rows share one. The previous close is not set
// here; cellText tests the price first and does not read the close while the price is missing.
std::shared_ptr<SnapShotInternet> emptyMemberRow() {
    auto row = std::make_shared<SnapShotInternet>();
    row->setItemCode("");
    row->setStockName("");
    row->setNominal(kNoValue);
    row->setZdf(kNoValue);
    row->setTurnover(kNoValue);
    row->setShare(kNoValue);
    row->setFin_capital(kNoValue);
    row->setFin_NTA(kNoValue);
    row->setFin_PE(kNoValue);
    row->setHigh(kNoValue);
    row->setLow(kNoValue);
    return row;
}

// A NaN or an infinity in a reply counts as missing too, so the cell stays blank instead of
// showing "nan" or "inf".
bool isNoValue(float value) {
    return value == kNoValue || !std::isfinite(value);
}

QString membersText(const std::string& text) {
    return QString::fromStdString(text);
}

// The format must take exactly one floating-point value: "%.2f%%" with 3.14159 gives "3.14%". The
// buffer has room to spare, since the longest float at four decimals takes 45 characters: a sign,
// 39 digits, the point and 4 decimals.
QString membersFormat(const char* format, float value) {
    if (isNoValue(value)) return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

}  // namespace

// The sender the service counts this table's pages under.
class KQStockIndustryViewController::Sender {};

namespace {

// Panel mode: the title frame across the top, the table below it, its top one point over the frame's bottom
// edge, and the table's bottom line where the embedded table has it.
class PanelLayout : public QObject {
public:
    PanelLayout(QWidget* view, QWidget* frame, QWidget* table, QWidget* line)
        : m_view(view), m_frame(frame), m_table(table), m_line(line) {
        // The filter only hears later resizes, so apply() runs once at the end to place the
        // widgets at the view's present size.
        view->installEventFilter(this);
        apply();
    }

protected:
    // Returns false so that the resize still reaches the view itself; this object only listens.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_view && event->type() == QEvent::Resize) apply();
        return false;
    }

private:
    void apply() {
        const int width = m_view->width();
        const int frame = KQStockIndustryViewController::kWindowFrameHeight;
        if (m_frame) m_frame->setGeometry(0, 0, width, frame);
        const int height = m_view->height();
        // With a view 400 high and a frame of 22 the table starts at 21 and is 379 high, ending
        // exactly at 400. The max keeps the height from going negative while the view is still
        // lower than the frame.
        if (m_table) m_table->setGeometry(0, frame - 1, width, std::max(0, height - frame + 1));
        if (m_line) {
            m_line->setGeometry(0, height - KQBaseTableViewController::kLineHeight, width,
                                KQBaseTableViewController::kLineHeight);
        }
    }

    // A plain pointer, because layoutSubViews hands this object to the view, while the other three
    // widgets may be gone earlier and then read as null.
    QWidget* m_view;
    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_table;
    QPointer<QWidget> m_line;
};

// The spinner centred on the table.

class CentreLayout : public QObject {
public:
    CentreLayout(QWidget* host, QWidget* child) : m_host(host), m_child(child) {
        host->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_host && event->type() == QEvent::Resize) apply();
        return false;
    }

private:
    // A host of 400 by 300 puts the 60-point child at 170, 120. In a host smaller than the child
    // the offsets turn negative and it overhangs both sides alike.
    void apply() {
        if (!m_child) return;
        const int size = KQStockIndustryViewController::kSpinnerSize;
        m_child->setGeometry((m_host->width() - size) / 2, (m_host->height() - size) / 2, size, size);
    }

    QWidget* m_host;
    QPointer<QWidget> m_child;
};

// Keeps the rights note along the bottom of the table's rows, above its scroll bar, their width.
class BottomStripLayout : public QObject {
public:
    BottomStripLayout(QAbstractScrollArea* host, QWidget* child) : m_host(host), m_child(child) {
        // Watches the viewport and not the table, because the viewport also changes size when a
        // scroll bar comes or goes while the table keeps its own.
        host->viewport()->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_host->viewport() && event->type() == QEvent::Resize) apply();
        return false;
    }

private:
    void apply() {
        if (!m_child) return;
        const int height = KQStockIndustryViewController::kRightsNoteHeight;
        // The viewport's geometry is in the table's coordinates, the same the note is placed in.
        // QRect::bottom() is the last row inside, hence the + 1 below: a viewport from 20 with
        // height 300 has bottom 319, so a note 20 high starts at 300 and ends on 319.
        const QRect rows = m_host->viewport()->geometry();
        m_child->setGeometry(rows.left(), rows.bottom() + 1 - height, rows.width(), height);
    }

    QAbstractScrollArea* m_host;
    QPointer<QWidget> m_child;
};

}  // namespace

// The base gets a copy of the port and is built before the members, so moving it into m_port
// afterwards leaves the base's copy intact. The port must be set: requests use it without a null
// test. Each table makes its own Sender.
KQStockIndustryViewController::KQStockIndustryViewController(std::shared_ptr<MarketDataPort> port)
    : KQBaseTableViewController(port), m_port(std::move(port)), m_sender(std::make_shared<Sender>()) {}

KQStockIndustryViewController::~KQStockIndustryViewController() = default;

// 0 means not set; the first read stores the default, which is why this getter is not const.
int64_t KQStockIndustryViewController::pageNmuber() {
    if (m_pageNmuber == 0) m_pageNmuber = PlateTables::kDefaultPageNumber;
    return m_pageNmuber;
}

KQWindowFrameView* KQStockIndustryViewController::windowFrameView() {
    // Loading the view may make the frame already.
    QWidget* host = view();
    // The test has to come after view(): made before it, a frame created by addSubViews during
    // loading would be replaced by a second one.
    if (!m_windowFrameView) m_windowFrameView = new KQWindowFrameView(host);  // owned by the view
    return m_windowFrameView;
}

void KQStockIndustryViewController::addSubViews() {
    KQBaseTableViewController::addSubViews();
    if (m_isWindow) windowFrameView()->show();
}

// The base layout runs only for the embedded table; in panel mode PanelLayout places the table and
// its line instead.
void KQStockIndustryViewController::layoutSubViews() {
    if (!m_isWindow) {
        KQBaseTableViewController::layoutSubViews();
        return;
    }
    adoptByParent(std::make_unique<PanelLayout>(view(), windowFrameView(), tableView(), lineView()), view());
}

void KQStockIndustryViewController::viewDidLoad() {
    KQBaseTableViewController::viewDidLoad();
    m_progressIndicator = new KQIndicatorView(tableView());  // owned by the table
    m_progressIndicator->setDrawBackground(false);
    // Each layout is handed to the widget it places and not to the table, so it goes away together
    // with that widget.
    adoptByParent(std::make_unique<CentreLayout>(tableView(), m_progressIndicator), m_progressIndicator);
    // The US rows' figures read "--" without the US terms or package: the note says why, in the words of the
    // stock page's chart, and the delayed-quote tip's colours.
    m_rightsNote = new QLabel(tableView());  // owned by the table
    // Without this a QLabel does not paint the Window colour set below, and the rows would show
    // through the note.
    m_rightsNote->setAutoFillBackground(true);
    m_rightsNote->setAlignment(Qt::AlignCenter);
    QFont font = m_rightsNote->font();
    font.setPointSizeF(kRightsNoteFontSize);
    m_rightsNote->setFont(font);
    QPalette palette = m_rightsNote->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(kRightsNoteBackgroundKey));
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(kRightsNoteTextKey));
    m_rightsNote->setPalette(palette);
    m_rightsNote->hide();
    adoptByParent(std::make_unique<BottomStripLayout>(tableView(), m_rightsNote), m_rightsNote);
}

// Goes by the member codes and not by the rows, so the note is right before any page has arrived.
// It does nothing until viewDidLoad has made the label. The permission is judged as in cellText,
// hook first, so that note and cells agree.
void KQStockIndustryViewController::updateRightsNote() {
    if (!m_rightsNote) return;
    const bool usWithheld =
        std::any_of(m_saveArray.begin(), m_saveArray.end(), [this](const std::string& code) {
            // The US test comes first so that the rights are looked up only for US codes.
            return ReportBase::isUS(code) &&
                   !(m_hooks.hasChannelPermission ? m_hooks.hasChannelPermission(code)
                                                  : membersMayShowLiveData(code, m_port));
        });
    if (!usWithheld) {
        m_rightsNote->hide();
        return;
    }
    const AppUser& user = membersUser();
    // Not yet accepted the terms: they come first; accepted with basic prices only: the package.
    m_rightsNote->setText(
        localizedText(!user.isUSBMP() && !user.isUSCompliance() ? kUSComplianceKey : kUSLimitKey));
    m_rightsNote->show();
    // Brings the note in front of the table's other children, the viewport with the rows among
    // them.
    m_rightsNote->raise();
}

// The column list is cleared and filled before the base's initialize, while sorting, sort order
// and refresh interval are set after it, over whatever the base put there.
void KQStockIndustryViewController::initialize() {
    fElasticity = kElasticity;
    columnIdentifyArray.clear();
    for (const auto& column : kMembersColumns)
        columnIdentifyArray.emplace_back(column.identifier);
    KQBaseTableViewController::initialize();
    sortable = true;
    exceptSortableArray = {"column1", "column2", "column3"};
    // These two go out with each request: the default sort id, descending, until a header is
    // clicked.
    m_sortID = PlateTables::kDefaultSortID;
    m_isASC = false;
    setDefaultSortableColumnWithIdentifier(std::string(kDefaultSortColumn));
    timeInterval = kRefreshInterval;
    addNotification();
}

// Returns the header title and fills in width and alignment. An unknown identifier returns an
// empty string and leaves the column as it was. In English only the price (93 for 60) and the
// dynamic P/E (85 for 60) are wider.
QString KQStockIndustryViewController::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                       TableColumn& column) {
    const bool english = AppSetting::defaultSetting().lang() == kMembersEnglish;
    for (const auto& spec : kMembersColumns) {
        if (spec.identifier != identifier) continue;
        column.width = english ? spec.englishWidth : spec.width;
        column.headerAlignment = spec.header | Qt::AlignVCenter;
        return localizedText(spec.title);
    }
    return {};
}

void KQStockIndustryViewController::viewWillAppear() {
    KQBaseTableViewController::viewWillAppear();
    // Each appearance starts again at the first row; the selection is applied by the next
    // reloadTable.
    m_selectRow = 0;
    play();
}

void KQStockIndustryViewController::viewWillDisappear() {
    stop();
    // Drops the request still under way, so a late reply does not change the rows of a table that
    // is off screen. The timer is stopped first so that no tick can ask again.
    m_query.forget();
    KQBaseTableViewController::viewWillDisappear();
}

void KQStockIndustryViewController::play() {
    KQBaseTableViewController::play();
    // Asks at once; the first tick of the timer would come only after a whole interval.
    requestASnapshotData();
    startTimer();
}

void KQStockIndustryViewController::stop() {
    KQBaseTableViewController::stop();
    stopTimer();
}

// A null block, one without a code list and one with an empty list all return before anything is
// touched, so the stocks shown stay. The block is stored before the request, which takes its ids
// from it.
void KQStockIndustryViewController::onItemBlockLayer(const std::shared_ptr<BlockLayer>& block) {
    if (!block || !block->childStockCodes() || block->childStockCodes()->empty()) return;
    m_saveArray.assign(block->childStockCodes()->begin(), block->childStockCodes()->end());
    reflashXuNiData();
    m_blockLayer = block;
    if (isDisplayInScreen()) requestASnapshotData();
}

// Unlike onItemBlockLayer this clears first, so a class and group that are not found, or have no
// members, leave an empty table, and the request then returns at the empty list. The flag lets the
// request pass its first guard when no block was chosen.
void KQStockIndustryViewController::reloadDataWhenHadBytype() {
    m_saveArray.clear();
    m_hasClassAndGroup = true;
    if (const auto block = m_port->blockTree().getSubBlockLayerWithBlockID(m_ClassName, m_GroupName)) {
        if (block->childStockCodes())
            m_saveArray.assign(block->childStockCodes()->begin(), block->childStockCodes()->end());
    }
    reflashXuNiData();
    requestASnapshotData();
}

// The block stays stored, but with no codes left requestASnapshotData returns early, so later
// ticks ask for nothing.
void KQStockIndustryViewController::removeDataSource() {
    m_startIndex = 0;
    m_saveArray.clear();
    m_rows.clear();
    reloadTable();
}

// Makes the row list as long as the code list, which the placing of a page relies on. Until a page
// arrives such a row shows nothing but its number.
void KQStockIndustryViewController::reflashXuNiData() {
    m_rows.clear();
    m_rows.reserve(m_saveArray.size());
    for (size_t index = 0; index < m_saveArray.size(); ++index)
        m_rows.push_back(emptyMemberRow());
    reloadTable();
}

void KQStockIndustryViewController::reloadTable() {
    // Called for its effect: the view has to be loaded before the table is used, as a block may be
    // chosen before the table is first shown.
    view();
    dataSource().assign(m_rows.begin(), m_rows.end());
    tableView()->reloadData();
    updateRightsNote();
    // The selection is kept by row number and not by stock, so after a new sort it stays on the
    // same line. An index that is negative or past the end selects nothing.
    if (m_selectRow >= 0 && m_selectRow < static_cast<int64_t>(m_rows.size()))
        tableView()->selectRow(static_cast<int>(m_selectRow));
}

void KQStockIndustryViewController::requestASnapshotData() {
    // Off screen the table neither asks nor hears; it asks again as it comes on screen.
    if (!isDisplayInScreen()) return;
    // With type 0 there must be a chosen block or a class and group; types 1 and 2 go on with what
    // their setters gave.
    if (m_byType == 0 && !m_blockLayer && !m_hasClassAndGroup) return;
    if (m_saveArray.empty()) return;
    // Type 1 names the members by market and security type, type 2 by class and group, any other
    // type by the chosen block's parent and own id. A chosen block adds its own id in each case.
    BlockPageQuery::Members members;
    if (m_byType == 1) {
        members.byType = 1;
        members.groupCode = m_cMarket;
        members.securityType = m_cSecurityType;
    } else if (m_byType == 2) {
        members.className = m_ClassName;
        members.groupName = m_GroupName;
    } else if (m_blockLayer) {
        members.className = m_blockLayer->parentBlockID().value_or("");
        members.groupName = m_blockLayer->blockID();
    }
    if (m_blockLayer) members.blockID = m_blockLayer->blockID();
    const auto window = PlateTables::windowOf(m_startIndex, pageNmuber(), m_saveArray.size());
    // Remembered apart from m_startIndex, which scrolling or a sort may change before the reply
    // comes. Each send overwrites it, which fits because only the reply to the last request is
    // taken.
    m_requestStart = window.first;
    m_query.sendMembers(*m_port, members, window.first, window.count, m_sortID, m_isASC, m_sender,
                        [this](const BlockPageQuery::StockRows& rows) { onReceivePage(rows); });
}

// An empty reply leaves the rows as they are. The placement is worked out from the sizes of reply,
// codes and rows, because the copy itself checks no bounds. With first 20 and count 20, rows 20 to
// 39 are replaced and the others stay.
void KQStockIndustryViewController::onReceivePage(const Rows& rows) {
    if (rows.empty()) return;
    const auto place =
        PlateTables::placementOf(m_requestStart, rows.size(), m_saveArray.size(), m_rows.size());
    if (place.count == 0) return;
    std::copy_n(rows.begin(), place.count, m_rows.begin() + place.first);
    reloadTable();
}

// The start goes back to 0 before the request, so the first page of the new order is asked for.
// The rows are not blanked: the old ones stay until a page replaces them.
void KQStockIndustryViewController::sortWithTableColumnIdentifier(const std::string& identifier, bool asc) {
    m_isASC = asc;
    m_startIndex = 0;
    m_sortID = PlateTables::stockSortID(identifier, m_sortID);
    requestASnapshotData();
    tableView()->scrollToTop();
}

void KQStockIndustryViewController::startRequest() {
    const auto range = tableView()->rowsInVisibleRect();
    // When no row is in view the range has the kNotFound mark for its location, which must not be
    // used as an index; the window then starts at 0. With row 35 topmost, 35 goes to windowOf.
    m_startIndex = range.location == QuoteTableView::kNotFound ? 0 : range.location;
    requestASnapshotData();
}

// One index decides for the whole table, whatever market its members belong to. A closed market
// skips the request but leaves the timer running, so refreshing resumes by itself at a later tick.
void KQStockIndustryViewController::onTimer() {
    bool open = false;
    if (m_hooks.isOpenMarket) {
        open = m_hooks.isOpenMarket(std::string(kHongKongIndex));
    } else {
        // The market data the table asks is the one whose clock says whether Hong Kong trades.
        open = m_port->isMarketOpen(std::string(kHongKongIndex));
    }
    if (open) requestASnapshotData();
}

void KQStockIndustryViewController::tableViewDoubleActionAtRow(int64_t row) {
    // The hook gets a reference to the live list, which the next page changes in place; to keep
    // the rows it has to copy them.
    if (m_hooks.openStock) m_hooks.openStock(m_rows, row);
}

void KQStockIndustryViewController::onReturnKeyDownOfRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return;
    // A row still waiting for its page passes an empty code.
    if (m_hooks.openStockCode) m_hooks.openStockCode(m_rows[static_cast<size_t>(row)]->itemCode());
}

// The order of the checks decides: row range first, then the two cases that withhold figures, then
// the column itself. Number, code and name (1 to 3) are shown whatever the user's rights.
KQStockIndustryViewController::CellText KQStockIndustryViewController::cellText(const std::string& identifier,
                                                                                int64_t row) const {
    CellText cell;
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return cell;
    SnapShotInternet& snap = *m_rows[static_cast<size_t>(row)];
    const std::string& code = snap.itemCode();
    const auto column = std::find(columnIdentifyArray.begin(), columnIdentifyArray.end(), identifier);
    // Counts from 1: "column5" is at index 4 and gives 5. An unknown identifier gives 13, past the
    // last case.
    const auto number = column - columnIdentifyArray.begin() + 1;
    if (number >= 4 && ReportBase::isChinaMarket(code) && membersUser().isOverSea()) {
        return {QStringLiteral("--"), kMembersRight, QColor()};
    }
    // The test for an empty code keeps a waiting row blank here instead of marking it as withheld.
    if (number >= 4 && !code.empty() &&
        !(m_hooks.hasChannelPermission ? m_hooks.hasChannelPermission(code)
                                       : membersMayShowLiveData(code, m_port))) {
        return {QStringLiteral("--"), kMembersCentre,
                ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(0, 0))};
    }
    const QColor watch = ThemeColors::toQColor(Preferences::returnColorIsInPortfolioWithStockCode(code));
    // Price and change share this colour, taken from price against previous close. Without a price
    // it stays invalid, which leaves the cell its own colour.
    const QColor rise = isNoValue(snap.nominal())
                            ? QColor()
                            : ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(
                                  snap.nominal(), snap.prvClose()));
    const auto price = [&code](float value) {
        return isNoValue(value) ? QString() : membersText(ReportBase::formatPrice(value, code));
    };
    // A negative count picks the overload without a decimals argument; only the volume column
    // passes a count, 0.
    const auto big = [](float value, int decimals) {
        if (isNoValue(value)) return QString();
        return membersText(decimals < 0 ? ReportBase::ZXG_alloc_bigFloatPrecision_2(value)
                                        : ReportBase::ZXG_alloc_bigFloatPrecision_2(value, decimals));
    };
    switch (number) {
    case 1:
        return {QString::number(row + 1), kMembersCentre, QColor()};
    case 2:
        return {code.empty() ? QString() : membersText(ReportBase::getStockTypeWithCode(code)),
                kMembersCentre, watch};
    case 3:
        return {membersText(snap.stockName()), kMembersLeft, watch};
    case 4:
        return {price(snap.nominal()), kMembersCentre, rise};
    case 5:
        return {membersFormat("%.2f%%", snap.zdf()), kMembersRight, rise};
    case 6:
        return {big(snap.turnover(), -1), kMembersRight, QColor()};
    case 7:
        return {big(snap.share(), 0), kMembersRight, QColor()};
    case 8:
        return {big(snap.fin_capital(), -1), kMembersRight, QColor()};
    case 9:
        return {membersFormat("%.4f", snap.fin_NTA()), kMembersRight, QColor()};
    case 10:
        return {membersFormat("%.2f", snap.fin_PE()), kMembersRight, QColor()};
    case 11:
        // High and low each have a fixed colour that does not depend on the value or the previous
        // close.
        return {price(snap.high()), kMembersRight,
                ThemeColors::toQColor(Preferences::getColourWithInOutFlag(-1))};
    case 12:
        return {price(snap.low()), kMembersRight,
                ThemeColors::toQColor(Preferences::getColourWithInOutFlag(1))};
    default:
        return cell;
    }
}

void KQStockIndustryViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                         const std::string& identifier, int64_t row) {
    const CellText text = cellText(identifier, row);
    cell.setFontSize(kMembersFontSize);
    cell.setString(text.text);
    cell.setAlignment(text.alignment);
    // An invalid colour is not passed on, so the cell keeps the one it already has.
    if (text.color.isValid()) cell.setColor(text.color);
}

}  // namespace kq
