/*
 * Runs one paged quote list whose variations come from a profile record. A board choice sets the
 * member codes and the request's address fields, lays out placeholder rows and asks for a page. A
 * reply that answers the latest request fills the rows and moves the push channels to the codes in
 * view; pushes then update single rows found by code. viewDidLoad sets the starting state and the
 * menu, and viewWillAppear has to run before replies are heard. The view pointer may be null, and
 * replies and pushes skip drawing while isScrolling() holds.
 */
#include "features/marketlists/core/PagedQuoteList.h"

#include "foundation/AppUser.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/QuoteRows.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace kq {

namespace {

// The request stores a page's first row and count as int16_t, so requestASnapshotData checks both
// against this bound before narrowing them.
constexpr int64_t kMaxPageField = QuoteListEngine::kMaxPageField;
constexpr uint8_t kHongKong = 'E';
constexpr uint8_t kUS = 'N';
constexpr uint8_t kStocks = 'A';
constexpr uint8_t kGrowthMarket = 'C';
constexpr uint8_t kBlockMembers = 'O';
constexpr std::string_view kTaiwanClassName = "WA";

// The A-share list's fixed boards.
struct AShareBoard {
    int64_t tag;
    std::string_view title;
    std::array<BlockManager::Board, 2> boards;
    // Tells how many of the two board slots are in use. For a row naming one board the second slot
    // is merely value-initialised and must not be read.
    size_t boardCount;
    uint8_t securityType;
    uint8_t market;
};

// The title is also the lookup key: chooseAShareBoard compares it with the chosen title, both raw
// and localized. Tag 3006 has no row, and 3008 goes to the industry drop-down.
constexpr std::array<AShareBoard, 7> kAShareBoards = {{
    {3000, "沪深A股", {BlockManager::Board::block_HSA}, 1, 'A', PagedQuoteList::kAllMarkets},
    {3001, "上海A股", {BlockManager::Board::block_SHA}, 1, 'A', 'B'},
    {3002, "深圳A股", {BlockManager::Board::block_SZA}, 1, 'A', 'A'},
    {3003, "中小板", {BlockManager::Board::block_MSB}, 1, 'M', PagedQuoteList::kAllMarkets},
    {3004, "创业板", {BlockManager::Board::block_CYB}, 1, 'C', PagedQuoteList::kAllMarkets},
    {3005,
     "基金",
     {BlockManager::Board::block_SZJ, BlockManager::Board::block_SHJ},
     2,
     'J',
     PagedQuoteList::kAllMarkets},
    {3007, "科创板", {BlockManager::Board::block_KCB}, 1, 'K', 'B'},
}};

// The title is matched in menuViewAction to find the security type; a title matching no entry
// leaves the former type in place.
struct TaiwanEntry {
    int64_t tag;
    std::string_view title;
    uint8_t securityType;
};

constexpr std::array<TaiwanEntry, 4> kTaiwanEntries = {{
    {3000, "台股", 'A'},
    {3001, "指数", 'I'},
    {3002, "窝轮", 'W'},
    {3003, "其他", 'O'},
}};

// An empty range at a real location counts as showing nothing, just like kNotFound, and
// startRequest then chooses the first board.
bool showsRows(PagedListView::RowRange range) {
    return range.location != PagedListView::kNotFound && range.length > 0;
}

// Stands in for a member until a page reply fills its place. With a null code no item code is set,
// and indexOfStockCode passes over rows with an empty code, so a push cannot reach such a row.
// Each call makes a separate object, because rows are updated in place.
std::shared_ptr<SnapShotInternet> placeholder(const std::string* code) {
    auto row = std::make_shared<SnapShotInternet>();
    row->setId(1);
    row->setRise(0);
    if (code) {
        row->setItemCode(*code);
    }
    return row;
}

}  // namespace

// Only the address of the user is kept, so the AppUser has to outlive the lists built with this
// environment. The block tree and the name lookups are left unset for the constructor to fill from
// the port.
PagedQuoteList::Environment PagedQuoteList::defaultEnvironment(const AppUser& user) {
    Environment environment;
    environment.user = &user;
    environment.localized = [](std::string_view key) { return LocalizedString(key); };
    return environment;
}

// The list has to be owned by a shared pointer: viewWillAppear and requestASnapshotData hand out
// weak_from_this(), which is empty for an object made any other way, and every page reply would
// then be dropped.
std::shared_ptr<PagedQuoteList> PagedQuoteList::create(MarketListKind kind,
                                                       std::shared_ptr<MarketDataPort> port,
                                                       Environment environment) {
    return std::make_shared<PagedQuoteList>(PagedListProfile::profile(kind), std::move(port),
                                            std::move(environment));
}

PagedQuoteList::PagedQuoteList(const PagedListProfile& profile, std::shared_ptr<MarketDataPort> port,
                               Environment environment)
    : m_profile(profile),
      m_port(requirePort(std::move(port), "PagedQuoteList")),
      m_environment(std::move(environment)),
      m_menuView(profile.menuMarket),
      m_feed({kChannelType, rowAndLadderPushTypes()}, [this](const QuoteUpdate& update) { onQuote(update); }),
      m_cMarket(profile.initialMarket),
      m_cSecurityType(profile.initialSecurityType),
      m_sortID(profile.initialSortID) {
    // Each part the caller left unset is filled in from the port, so a caller may replace one
    // source and keep the others. The default lookups capture this and are stored in this object's
    // own environment.
    if (!m_environment.blocks) {
        m_environment.blocks = &m_port->blockTree();
    }
    if (!m_environment.securityMasterName) {
        m_environment.securityMasterName = [this](const std::string& code) -> std::optional<std::string> {
            const auto row = m_port->securities().searchStockByCode(code);
            return row ? std::optional<std::string>(row->stockName) : std::nullopt;
        };
    }
    if (!m_environment.taiwanName) {
        m_environment.taiwanName = [this](const std::string& code) -> std::optional<std::string> {
            const auto map = m_port->blockTree().block_TW();
            const auto found = map ? map->find(code) : decltype(map->find(code)){};
            // The map test has to come first: without a map, found is only a default iterator and
            // may not be compared with anything.
            if (!map || found == map->end() || !found->second) {
                return std::nullopt;
            }
            return found->second->stockName;
        };
    }
    if (!m_environment.localized) {
        m_environment.localized = [](std::string_view key) { return std::string(key); };
    }
    m_feed.setPorts(QuoteRowFeed::portsOf(*m_port));
}

PagedQuoteList::~PagedQuoteList() = default;

// --- Life cycle

void PagedQuoteList::viewDidLoad() {
    m_cSecurityType = m_profile.initialSecurityType;
    m_cMarket = m_profile.initialMarket;
    m_isSelectFirst = false;
    // The Hong Kong and US lists address their first board by market; the others learn it from their bar.
    if (m_profile.kind == MarketListKind::HongKong || m_profile.kind == MarketListKind::US) {
        m_byType = VEZQueryPageSnapShotRequest::kByMarket;
    }
    m_sortID = m_profile.initialSortID;
    m_engine.resetSort(false);
    if (m_profile.initialSortColumn) {
        m_engine.setColumnAscendingMark(std::string(*m_profile.initialSortColumn), false);
    }
    // The bar is this list's member and goes with it.
    if (m_profile.menuReport == PagedListProfile::MenuReport::Delegate) {
        m_menuView.setDelegate(
            [this](const std::optional<Codes>& codes, const std::optional<std::string>& title,
                   const std::optional<std::string>& className,
                   const std::string& group) { GetMarkSockInfor(codes, title, className, group); });
    } else {
        m_menuView.addTarget([this](const BlockMenuItem* item) { menuViewAction(item); });
    }
    initMenuView();
}

// Starts the listening and returns how long to wait before the first request, which depends on
// whether rows are already laid out. Nothing is sent from here; AfterDelayRequest does that.
double PagedQuoteList::viewWillAppear() {
    m_shown = true;
    m_feed.setListening(true);
    // A page reply names no security: it is heard under the empty code and taken when it answers.
    m_pageReplies =
        m_port->subscribe({{std::string()}, {VEZQueryPageSnapShotResponse::kTypeFinanceTicks}, {}},
                          [weak = weak_from_this()](const QuoteUpdate& update) {
                              // The typed view is null when the update carries another message,
                              // and the weak pointer locks to null once the list is gone. Both
                              // have to hold before the reply is handled.
                              const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
                              if (const auto self = weak.lock(); self && reply) {
                                  self->onReceiveVEZQueryPageSnapShotResponse(*reply);
                              }
                          });
    return showsRows(visibleRowRange()) ? kFirstRequestDelayWithRows : kFirstRequestDelayEmpty;
}

void PagedQuoteList::AfterDelayRequest() {
    // Set again on each appearance, so the next accepted reply establishes the selection once
    // more.
    m_isSelectFirst = true;
    startRequest();
}

void PagedQuoteList::viewWillDisappear() {
    // The closes are queued before the list stops listening.
    closeAllChannel();
    m_pageReplies.reset();
    m_shown = false;
    m_feed.setListening(false);
}

void PagedQuoteList::serverDidReLogin() {
    // A hidden list has given up its reply subscription in viewWillDisappear, so an answer would
    // not be heard; it asks when it next appears.
    if (m_shown) {
        startRequest();
    }
}

void PagedQuoteList::clean() {
    m_rows.clear();
    // The map holds the codes a growing list already shows. If it outlived the rows,
    // LoadViewBlockStock would take the same codes for duplicates and never add them again.
    m_tempSnapMap.clear();
    rowsChanged();
    reloadData();
    m_selectedIndex = 0;
    m_isSelectFirst = true;
}

// --- Requests

void PagedQuoteList::startRequest() {
    m_stillScroll = false;
    if (showsRows(visibleRowRange())) {
        requestASnapshotData();
        return;
    }
    // With nothing laid out there is no range to ask for. Choosing the first board lays out its
    // rows and sends the request itself. Lists with a first title pass no codes, so the board is
    // found by that title; the connect and Taiwan lists go through the bar's action into
    // menuViewAction.
    if (m_profile.firstBoardTitle) {
        GetMarkSockInfor(std::nullopt, std::string(*m_profile.firstBoardTitle), std::string(), std::string());
    } else {
        m_menuView.sendActionWithTag(kFirstMenuTag);
    }
}

// Reached through schedulePStartRequest, once a scroll has rested for the profile's delay.
// m_oldRange is written on this path alone, so a timer or board request does not make a later
// scroll request look like a repeat.
void PagedQuoteList::p_startRequest() {
    const RowRange range = visibleRowRange();
    if (range == m_oldRange) {
        // The rows in view were asked for already; the scroll is over all the same, so replies and pushes
        // draw again.
        m_stillScroll = false;
        return;
    }
    m_oldRange = range;
    startRequest();
}

void PagedQuoteList::startRequestWithRange(RowRange range) {
    // An empty range at row 0 asks for nothing. One further down, such as location 40 with length
    // 0, goes on, and its count is then estimated.
    if (range.location + range.length == 0) {
        return;
    }
    m_stillScroll = false;
    requestASnapshotData(range);
}

void PagedQuoteList::requestASnapshotData() {
    requestASnapshotData(visibleRowRange());
}

int64_t PagedQuoteList::pageRowEstimate() const {
    const double height = m_view ? m_view->mainWindowHeight() : 0;
    // Whole rows only: were 610 points left after the chrome and a row 25 high, 24.4 would become
    // 24. The upper bound is applied while the value is still a double, so the conversion to an
    // integer cannot overflow.
    const double rows = std::trunc((height - kWindowChrome) / kEstimatedRowHeight);
    // A window too low for one row, or none, would ask for no rows or, compared unsigned, for the whole
    // board.
    return rows >= 1 ? static_cast<int64_t>(std::min(rows, static_cast<double>(kMaxPageField)))
                     : kFallbackPageRows;
}

void PagedQuoteList::requestASnapshotData(RowRange range) {
    // A list limited to codes sends no page request. As no reply will come to trigger the first
    // selection, it is made here instead.
    if (showsCodesOnly()) {
        selectFirstWithoutRequest();
        return;
    }
    if (!m_SelectBlockName) {
        return;  // no board chosen yet
    }
    // A table that is not laid out is treated as starting at row 0 with nothing visible, which
    // leads to the estimated count below.
    const int64_t first = range.location == PagedListView::kNotFound ? 0 : range.location;
    const int64_t visible = range.location == PagedListView::kNotFound ? 0 : range.length;
    const int64_t listed = static_cast<int64_t>(m_rows.size());
    // A growing list asks for what follows its last row, wherever the view stands: with 60 rows
    // listed the page starts at 60. The other lists ask for the rows in view.
    const int64_t pageFirst = m_profile.appendsPages ? listed : first;
    int64_t count = visible;
    if (visible == 0 || visible < m_profile.minVisibleCount) {
        const int64_t estimate = pageRowEstimate();
        if (visible != 0) {
            count = visible;
        } else if (m_profile.appendsPages) {
            // Used while no row is in view. With an estimate of 24, a list of 10 rows asks for 10
            // more, and a list of none or of 30 asks for 24.
            count = listed > 0 && listed < estimate ? listed : estimate;
        } else {
            const int64_t members = static_cast<int64_t>(m_currBlockStock.size());
            // A board of 12 members with an estimate of 24 asks for 12. A board without members
            // gives 0, and the check below then ends without a request.
            count = std::min(members, estimate);
        }
    }
    if (count <= 0 || pageFirst < 0 || pageFirst > kMaxPageField) {
        return;
    }
    count = std::min(count, kMaxPageField);

    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setReqType(kPageReqType);
    request->setSortID(m_sortID);
    request->setIsASC(m_engine.isASC());
    request->setPageFirst(static_cast<int16_t>(pageFirst));
    request->setPageCount(static_cast<int16_t>(count));
    // The chosen title travels as the block name, and acceptsReply later compares the stored
    // request's name with the board chosen by then.
    request->setBlockName(*m_SelectBlockName);
    int32_t byType = m_byType;
    // Under this rule anything but kByMarket goes out as kByBlock, including a selection kind that
    // no board has set yet. The change is made on a local copy; m_byType stays as it was.
    if (m_profile.byTypeRule == PagedListProfile::ByTypeRule::OneOrTwo) {
        byType = m_byType == VEZQueryPageSnapShotRequest::kByMarket ? VEZQueryPageSnapShotRequest::kByMarket
                                                                    : VEZQueryPageSnapShotRequest::kByBlock;
    }
    request->setByType(static_cast<int16_t>(byType));
    // A request by market is addressed by group code and security type, and carries a class name
    // only for the Taiwan group code. A request by block is addressed by class and group name
    // instead and does not send m_cMarket or m_cSecurityType, so those may keep older values
    // there.
    if (byType == VEZQueryPageSnapShotRequest::kByMarket) {
        request->setCGroupCode(m_cMarket);
        request->setCSecurityType(m_cSecurityType);
        if (m_cMarket == VEZQueryPageSnapShotRequest::kTaiwanGroupCode) {
            request->setClassName(m_className);
        }
    } else {
        request->setClassName(m_className);
        request->setGroupName(m_groupName);
    }
    // Stored before sending, so the request is in place whenever its reply arrives. It replaces
    // the previous one, and a late reply to that one is then judged against this request.
    m_engine.setPageRequest(request);
    m_port->send(request, std::string(), weak_from_this());
}

void PagedQuoteList::onUpdateStockTimer() {
    if (!m_profile.openProbeCode || showsCodesOnly()) {
        return;
    }
    // Calls the page request directly and not startRequest, so a tick neither clears m_stillScroll
    // nor chooses a first board while the table is empty.
    if (m_port->isMarketOpen(std::string(*m_profile.openProbeCode))) {
        requestASnapshotData();
    }
}

// --- Replies

bool PagedQuoteList::acceptsReply(const VEZQueryPageSnapShotResponse& response) const {
    const auto& request = m_engine.pageRequest();
    // A board choice changes m_SelectBlockName at once, even when the new board has no members and
    // sends nothing. Comparing the names keeps a late reply for the former board out of the new
    // board's rows.
    if (!request || !m_SelectBlockName || *m_SelectBlockName != request->BlockName()) {
        return false;
    }
    // A growing list learns that it reached the end from a last page shorter than it asked for.
    return m_engine.answersPageRequest(response, m_profile.appendsPages);
}

void PagedQuoteList::onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response) {
    if (!acceptsReply(response)) {
        return;
    }
    // Has to be worked out before the page is loaded, because loading gives the selected row its
    // code and the grid would no longer appear to be waiting.
    const bool gridWaits =
        m_view && m_view->isGridShown() && QuoteListEngine::rowAwaitsCode(m_rows, m_selectedIndex);
    static const Rows kNoRows;
    // A reply without rows is handled as an empty page: it still moves the channels and may
    // establish the first selection.
    const Rows& snapShots = response.snapShots() ? *response.snapShots() : kNoRows;
    LoadViewBlockStock(snapShots, m_engine.pageRequest()->pageFirst());
    // Comes after the rows are filled, since the codes to follow are read from the rows in view.
    updateChannel();
    if (m_isSelectFirst) {
        m_isSelectFirst = false;
        establishSelection(false);
    }
    if (gridWaits && m_view) {
        if (m_selectedIndex >= 0 && m_selectedIndex < static_cast<int64_t>(m_rows.size())) {
            m_view->selectRow(m_selectedIndex, false);
        }
        m_view->changeToMultipleColumnsViewController();
    }
}

void PagedQuoteList::LoadViewBlockStock(const Rows& snapShots, int32_t pageFirst) {
    if (m_profile.appendsPages) {
        // The first page is taken whole, and the map built next then knows all its codes. The loop
        // after that gives these rows their names but adds none of them a second time, because the
        // vector and the page share the same row objects.
        if (m_rows.empty() && pageFirst == 0) {
            m_rows = snapShots;
        }
        for (const auto& row : m_rows) {
            m_tempSnapMap.emplace(row->itemCode(), row);
        }
        for (const auto& snap : snapShots) {
            const auto name =
                m_environment.taiwanName ? m_environment.taiwanName(snap->itemCode()) : std::nullopt;
            snap->setStockName(name.value_or(std::string()));
            // The insertion doubles as the test for a new code: it fails for a listed one, and the
            // row already shown is kept. With 30 rows listed, a page of 30 that repeats 2 of them
            // leaves 58.
            if (m_tempSnapMap.emplace(snap->itemCode(), snap).second) {
                m_rows.push_back(snap);
            }
        }
        rowsChanged();
        // By now the rows have been added; only the drawing is skipped during a scroll or without
        // a view.
        if (snapShots.empty() || isScrolling() || !m_view) {
            return;
        }
        if (pageFirst == 0) {
            m_view->scrollRowToVisible(0);
        }
        // The row count has to be read again before single rows are redrawn, since the page may
        // have made the table longer.
        m_view->reloadData();
        m_view->reloadRows(pageFirst, static_cast<int64_t>(snapShots.size()));
        return;
    }
    // An empty page leaves the placeholders or the older rows standing.
    if (snapShots.empty() || pageFirst < 0) {
        return;
    }
    const bool filled = QuoteListEngine::fillPage(m_rows, snapShots, pageFirst);
    rowsChanged();
    // A page that ran past the rows redraws nothing; its rows show at the next redraw.
    if (filled && !isScrolling() && m_view) {
        m_view->reloadRows(pageFirst, static_cast<int64_t>(snapShots.size()));
    }
}

// --- Boards

bool PagedQuoteList::titleIs(const std::optional<std::string>& title, std::string_view key) const {
    // Both forms are accepted because the menus hand over localized titles while startRequest
    // passes the profile's raw key. A missing title matches nothing.
    return title && (*title == key || *title == m_environment.localized(key));
}

void PagedQuoteList::GetMarkSockInfor(const std::optional<Codes>& codes,
                                      const std::optional<std::string>& title,
                                      const std::optional<std::string>& className,
                                      const std::string& groupName) {
    // Members are cleared first, so a title that matches no board ends with an empty list and
    // sends no request. The name is set before the board is chosen, because the request made there
    // needs it.
    m_currBlockStock.clear();
    m_SelectBlockName = title;
    switch (m_profile.kind) {
    case MarketListKind::HongKong:
        chooseHongKongBoard(codes, title, className, groupName);
        break;
    case MarketListKind::US:
        chooseUSBoard(codes, title, className, groupName);
        break;
    case MarketListKind::AShare:
        chooseAShareBoard(codes, title, className, groupName);
        break;
    default:
        break;
    }
}

void PagedQuoteList::chooseHongKongBoard(const std::optional<Codes>& codes,
                                         const std::optional<std::string>& title,
                                         const std::optional<std::string>& className,
                                         const std::string& groupName) {
    std::optional<int32_t> notice;
    // Finds an index by id among the children of the indices node and addresses it by block.
    // Without a tree or a matching child the members stay empty, so nothing is asked; the
    // delayed-data notice is set in either case.
    const auto constituents = [&](std::string_view childID) {
        notice = kRemindDelayed;
        const auto nodes = m_environment.blocks ? m_environment.blocks->blocks() : nullptr;
        if (!nodes) {
            return;
        }
        for (const auto& node : *nodes) {
            if (node->blockID() != BlockManager::kIndices) {
                continue;
            }
            for (const auto& child : node->childNodes()) {
                if (child->blockID() != childID) {
                    continue;
                }
                if (child->childStockCodes()) {
                    m_currBlockStock = *child->childStockCodes();
                }
                m_byType = VEZQueryPageSnapShotRequest::kByBlock;
                m_cMarket = kHongKong;
                m_cSecurityType = kBlockMembers;
                m_className = std::string(BlockManager::kIndices);
                m_groupName = std::string(childID);
                // Leaves both loops at once, so the first child with the id is the one used.
                return;
            }
        }
    };
    const auto board = [&](BlockManager::Board which, uint8_t securityType) {
        if (m_environment.blocks) {
            m_currBlockStock = *m_environment.blocks->boardList(which);
        }
        m_byType = VEZQueryPageSnapShotRequest::kByMarket;
        m_cMarket = kHongKong;
        m_cSecurityType = securityType;
        notice = kRemindRealTimeBasic;
    };
    // Codes handed over by the menu win over the title. m_cMarket is left alone here, as a request
    // by block does not send it.
    if (codes && !codes->empty()) {
        m_currBlockStock = *codes;
        m_byType = VEZQueryPageSnapShotRequest::kByBlock;
        m_cSecurityType = kBlockMembers;
        m_className = className;
        m_groupName = groupName;
        notice = kRemindDelayed;
    } else if (titleIs(title, "主板")) {
        board(BlockManager::Board::mainBoard, kStocks);
    } else if (titleIs(title, "创业板")) {
        board(BlockManager::Board::hk_CYB, kGrowthMarket);
    } else if (titleIs(title, "恒指成份股")) {
        constituents("HSI");
    } else if (titleIs(title, "国指成份股")) {
        constituents("HSCEI");
    }
    // A title matching no board sets no notice, and the banner keeps its former text.
    if (notice && m_view) {
        m_view->setRemindTextValue(*notice);
    }
    // Old rows have to go first, because the placeholders are appended to whatever is there. They
    // carry no codes in this list, so pushes reach a row only once a page has filled it.
    resetRows();
    showPlaceholdersFromTop(false);
    if (!m_currBlockStock.empty()) {
        m_selectedIndex = 0;
        requestASnapshotData();
    }
}

void PagedQuoteList::chooseUSBoard(const std::optional<Codes>& codes, const std::optional<std::string>& title,
                                   const std::optional<std::string>& className,
                                   const std::string& groupName) {
    if (codes && !codes->empty()) {
        m_currBlockStock = *codes;
        m_byType = VEZQueryPageSnapShotRequest::kByBlock;
        m_className = className;
        m_groupName = groupName;
    } else if (titleIs(title, "全部美股")) {
        if (m_environment.blocks) {
            m_currBlockStock = *m_environment.blocks->boardList(BlockManager::Board::block_US);
        }
        m_byType = VEZQueryPageSnapShotRequest::kByMarket;
        m_cMarket = kUS;
        m_cSecurityType = kStocks;
    }
    if (m_view) {
        m_view->setRemindTextValue(kRemindNoUSRealTime);
    }
    // Rows here carry their member codes from the start, so they can be found by code before the
    // first page arrives.
    resetRowsForBoard(true);
}

void PagedQuoteList::chooseAShareBoard(const std::optional<Codes>& codes,
                                       const std::optional<std::string>& title,
                                       const std::optional<std::string>& className,
                                       const std::string& groupName) {
    if (codes && !codes->empty()) {
        m_byType = VEZQueryPageSnapShotRequest::kByBlock;
        m_groupName = groupName;
        m_className = className;
        m_currBlockStock = *codes;
    } else {
        for (const auto& board : kAShareBoards) {
            if (!titleIs(title, board.title)) {
                continue;
            }
            // Member lists are joined in table order. For the funds entry, 300 codes from the
            // first board and 200 from the second would give 500 rows.
            for (size_t i = 0; i < board.boardCount && m_environment.blocks; ++i) {
                const auto list = m_environment.blocks->boardList(board.boards[i]);
                m_currBlockStock.insert(m_currBlockStock.end(), list->begin(), list->end());
            }
            m_cSecurityType = board.securityType;
            m_cMarket = board.market;
            m_byType = VEZQueryPageSnapShotRequest::kByMarket;
            break;
        }
    }
    resetRowsForBoard(isOverSea());
}

void PagedQuoteList::resetRowsForBoard(bool withCodes) {
    resetRows();
    m_selectedIndex = 0;
    // The codes-only form ends here: its rows stay placeholders with codes, and no page is asked
    // for.
    if (showsCodesOnly()) {
        showCodesOnly();
        return;
    }
    showPlaceholdersFromTop(withCodes);
    if (!m_currBlockStock.empty()) {
        requestASnapshotData();
    }
}

void PagedQuoteList::showCodesOnly() {
    showPlaceholdersFromTop(true);
    if (m_view && !m_rows.empty()) {
        m_view->selectRow(0, true);
    }
    if (!m_currBlockStock.empty()) {
        // Row 0 is this member, since the rows were cleared and then appended in member order. The
        // selection is announced directly because no reply will do it, with an empty name when the
        // code is unknown.
        const std::string& code = m_currBlockStock.front();
        m_selectedCode = code;
        const auto name =
            m_environment.securityMasterName ? m_environment.securityMasterName(code) : std::nullopt;
        if (m_view) {
            m_view->postCurrentSelectedStock(code, name.value_or(std::string()));
        }
    }
}

void PagedQuoteList::menuViewAction(const BlockMenuItem* item) {
    m_currBlockStock.clear();
    // A press that named no entry clears the board name, and requestASnapshotData then returns
    // without sending.
    m_SelectBlockName = item ? std::optional<std::string>(item->title) : std::nullopt;
    if (m_profile.kind == MarketListKind::Taiwan) {
        m_byType = VEZQueryPageSnapShotRequest::kByMarket;
        m_groupName.reset();
        m_className = std::string(kTaiwanClassName);
        for (const auto& entry : kTaiwanEntries) {
            if (titleIs(m_SelectBlockName, entry.title)) {
                m_cSecurityType = entry.securityType;
                break;
            }
        }
        // Emptying the rows makes the next request start at 0, since a growing list asks from its
        // row count. This list has no member codes, so no placeholders are laid out.
        clean();
        if (m_view) {
            m_view->scrollRowToVisible(0);
        }
        reloadData();
        requestASnapshotData();
        return;
    }
    if (!m_profile.connectSector) {
        return;
    }
    const std::string sectorID(*m_profile.connectSector);
    // When the entry's sector is not found the members stay empty, and the check at the end
    // prevents a request under a stale group name.
    if (item && m_environment.blocks) {
        if (const auto sector = m_environment.blocks->getSubBlockLayerWithBlockID(sectorID, item->blockID)) {
            if (sector->childStockCodes()) {
                m_currBlockStock = *sector->childStockCodes();
            }
            m_groupName = sector->blockID();
        }
    }
    m_byType = VEZQueryPageSnapShotRequest::kByBlock;
    m_className = sectorID;
    const std::string id = item ? item->blockID : std::string();
    const bool shanghai = sectorID == BlockManager::kHGT;
    // The two lists use different ids for their Hong Kong entry, ggt under one sector and ggts
    // under the other. Any id not listed here keeps the former market. The request below goes by
    // block and does not carry this letter.
    if (id == (shanghai ? "ggt" : "ggts")) {
        m_cMarket = kHongKong;
    } else if (shanghai && (id == "hgt" || id == "hgtbzjjy" || id == "hgtkgkzq")) {
        m_cMarket = 'B';
    } else if (!shanghai && (id == "sgt" || id == "sgtbzjjy" || id == "sgtkgkzq")) {
        m_cMarket = 'A';
    }
    resetRows();
    showPlaceholdersFromTop(false);
    if (!m_currBlockStock.empty()) {
        requestASnapshotData();
    }
}

void PagedQuoteList::selectMarketBlock(const std::string& blockID) {
    // This board is a plain button without a tree, so a search by id in the current entry's tree
    // could not find it; it is pressed by its tag instead.
    if (m_profile.kind == MarketListKind::AShare && blockID == kStarMarketBlockID) {
        m_menuView.sendActionWithTag(kStarMarketTag);
        return;
    }
    m_menuView.selectBlockWithBlockID(blockID);
}

void PagedQuoteList::resetRows() {
    // Unlike clean(), this leaves m_selectedIndex as it is; callers set it where they need to. The
    // flag set at the end lets the next accepted reply make the first selection.
    m_rows.clear();
    m_tempSnapMap.clear();
    rowsChanged();
    reloadData();
    m_isSelectFirst = true;
}

void PagedQuoteList::showPlaceholdersFromTop(bool withCodes) {
    appendPlaceholders(withCodes);
    if (m_view) {
        m_view->scrollRowToVisible(0);
    }
    reloadData();
}

void PagedQuoteList::appendPlaceholders(bool withCodes) {
    m_rows.reserve(m_currBlockStock.size());
    // One row for each member, so the table has its full length before any price arrives and a
    // page can be placed by row number. Callers empty m_rows beforehand.
    for (const auto& code : m_currBlockStock) {
        m_rows.push_back(placeholder(withCodes ? &code : nullptr));
    }
    rowsChanged();
}

// --- Menus

void PagedQuoteList::initMenuView() {
    switch (m_profile.kind) {
    case MarketListKind::HongKong:
        m_menuView.addMenuItems(hongKongMenuItems());
        break;
    case MarketListKind::US:
        m_menuView.addMenuItems(usMenuItems());
        break;
    case MarketListKind::AShare:
        m_menuView.addMenuItems(aShareMenuItems());
        break;
    case MarketListKind::ShanghaiConnect:
    case MarketListKind::ShenzhenConnect:
        m_menuView.addMenuItems(connectMenuItems());
        break;
    case MarketListKind::Taiwan:
        m_menuView.addMenuItems(taiwanMenuItems());
        break;
    }
}

namespace {

BlockMenuItem menuItem(int64_t tag, std::string title, bool selected = false) {
    BlockMenuItem item;
    item.tag = tag;
    item.title = std::move(title);
    item.selected = selected;
    return item;
}

BlockMenuItem dropDown(int64_t tag, std::string title, std::shared_ptr<const BlockLayer> node) {
    BlockMenuItem item = menuItem(tag, std::move(title));
    item.bmenu = true;
    item.blockObj = std::move(node);
    return item;
}

// One entry a row of a fixed table, the first selected.
template <class Entries, class Localized>
std::vector<BlockMenuItem> entryMenuItems(const Entries& entries, const Localized& localized) {
    std::vector<BlockMenuItem> items;
    for (const auto& entry : entries) {
        items.push_back(
            menuItem(entry.tag, localized(entry.title), entry.tag == PagedQuoteList::kFirstMenuTag));
    }
    return items;
}

}  // namespace

std::vector<BlockMenuItem> PagedQuoteList::hongKongMenuItems() const {
    const auto& text = m_environment.localized;
    std::vector<BlockMenuItem> items = {
        menuItem(3000, text("主板"), true),
        menuItem(3001, text("创业板")),
        menuItem(3002, text("恒指成份股")),
        menuItem(3003, text("国指成份股")),
    };
    const auto nodes = m_environment.blocks ? m_environment.blocks->blocks() : nullptr;
    // A missing tree yields an empty temporary, which the loop keeps alive, so only the four fixed
    // entries remain. Drop-downs follow the order of the tree, not of their tags; the bar finds
    // entries by tag, so this does no harm.
    for (const auto& node : nodes ? *nodes : BlockManager::Nodes{}) {
        if (node->blockID() == BlockManager::kIndices) {
            items.push_back(dropDown(3004, text("其它指数"), node));
        } else if (node->blockID() == BlockManager::kIndustries) {
            items.push_back(dropDown(3005, text("行业"), node));
        } else if (node->blockID() == "hotspot") {
            items.push_back(dropDown(3006, text("概念"), node));
        }
    }
    return items;
}

std::vector<BlockMenuItem> PagedQuoteList::usMenuItems() const {
    const auto& text = m_environment.localized;
    std::vector<BlockMenuItem> items = {menuItem(3000, text("全部美股"), true)};
    const auto nodes = m_environment.blocks ? m_environment.blocks->blocks() : nullptr;
    for (const auto& node : nodes ? *nodes : BlockManager::Nodes{}) {
        const std::optional<std::string> name = node->name();
        // Two nodes can share the US group id and are told apart by name; a node whose name does
        // not fit is left out.
        if (node->blockID() == BlockManager::kUSGroup && titleIs(name, "美股")) {
            items.push_back(dropDown(3001, text("行业"), node));
        } else if (node->blockID() == BlockManager::kUSGroup && titleIs(name, "成份股")) {
            items.push_back(dropDown(3003, text("成份股"), node));
        } else if (node->blockID() == BlockManager::kUSGroupETF && titleIs(name, "etf")) {
            items.push_back(dropDown(3002, text("ETF"), node));
        }
    }
    return items;
}

std::vector<BlockMenuItem> PagedQuoteList::aShareMenuItems() const {
    std::vector<BlockMenuItem> items = entryMenuItems(kAShareBoards, m_environment.localized);
    const auto nodes = m_environment.blocks ? m_environment.blocks->blocks() : nullptr;
    for (const auto& node : nodes ? *nodes : BlockManager::Nodes{}) {
        if (node->blockID() == BlockManager::kChinaIndustries) {
            // Tag 3008 is the last of the bar's exclusive range, so picking an industry clears the
            // selected fixed board.
            items.push_back(dropDown(3008, m_environment.localized("行业"), node));
        }
    }
    return items;
}

std::vector<BlockMenuItem> PagedQuoteList::connectMenuItems() const {
    std::vector<BlockMenuItem> items;
    const auto sector = m_environment.blocks && m_profile.connectSector
                            ? m_environment.blocks->getBlockLayerWithBlockID(*m_profile.connectSector)
                            : nullptr;
    // Without the sector the menu stays empty; pressing its first tag then reaches menuViewAction
    // with no entry.
    if (!sector) {
        return items;
    }
    int64_t tag = kFirstMenuTag;
    for (const auto& child : sector->childNodes()) {
        // Tags count up in tree order, so three children take the first tag and the two after it,
        // and the first is shown as selected. The block id is stored because menuViewAction looks
        // the sector up by it.
        BlockMenuItem item = menuItem(tag, child->name(), tag == kFirstMenuTag);
        item.blockID = child->blockID();
        items.push_back(std::move(item));
        ++tag;
    }
    return items;
}

std::vector<BlockMenuItem> PagedQuoteList::taiwanMenuItems() const {
    return entryMenuItems(kTaiwanEntries, m_environment.localized);
}

// --- Sorting

void PagedQuoteList::tableViewDidClickTableColumn(const std::string& identifier,
                                                  std::optional<int32_t> sortID) {
    if (!m_engine.clickColumn(identifier)) {
        return;
    }
    // The column mark has already changed at this point, but without page requests there is no
    // server order to ask for.
    if (showsCodesOnly()) {
        return;
    }
    // A column without a sort id keeps the previous id; the direction is read from the engine when
    // the request is made.
    if (sortID) {
        m_sortID = *sortID;
    }
    // The listed rows are in the former order and this list never replaces a row, so it has to
    // start again from row 0.
    if (m_profile.appendsPages) {
        clean();
        requestASnapshotData();
        if (m_view) {
            m_view->scrollRowToVisible(0);
        }
        return;
    }
    // The members stay as they are and only the rows are remade, since the server decides which
    // member belongs in which place under the new order.
    m_rows.clear();
    appendPlaceholders(m_profile.placeholdersCarryCodes);
    if (m_rows.empty()) {
        reloadData();
        return;
    }
    m_isSelectFirst = true;
    if (m_view) {
        m_view->scrollRowToVisible(0);
    }
    reloadData();
    requestASnapshotData();
}

// --- Scrolling

void PagedQuoteList::scrollViewWillStartLiveScroll() {
    m_willScroll = true;
}

void PagedQuoteList::scrollViewDidLiveScroll() {
    // Between a start and an end these steps do nothing, and the end alone schedules the request.
    // A step without a start sets m_stillScroll, which a later request or a repeated range clears,
    // and schedules one itself.
    if (!m_willScroll) {
        m_stillScroll = true;
        scrollViewDidScroll();
    }
}

void PagedQuoteList::scrollViewDidEndLiveScroll() {
    scrollViewDidScroll();
    m_willScroll = false;
}

void PagedQuoteList::scrollViewDidScroll() {
    if (m_view) {
        m_view->schedulePStartRequest(m_profile.scrollSettleDelay);
    }
}

// --- Push channels

PagedQuoteList::Codes PagedQuoteList::getVisibleCellsStockCode() const {
    const RowRange range = visibleRowRange();
    return QuoteListEngine::codesInRange(m_rows, range.location, range.length);
}

void PagedQuoteList::updateChannel() {
    // A codes-only list opens no push channels. Otherwise the channels move only when a page reply
    // has been loaded, so they change after a scroll has come to rest and been answered.
    if (!showsCodesOnly()) {
        m_feed.followVisibleCodes(getVisibleCellsStockCode());
    }
}

void PagedQuoteList::closeAllChannel() {
    m_feed.closeAllChannels();
}

// --- Pushes

void PagedQuoteList::onQuote(const QuoteUpdate& update) {
    const Row row = getPortfolioBeanWithStockCode(update.code);
    // A push can arrive for a code that is no longer listed, for example after the rows were
    // remade; it is dropped.
    if (!row) {
        return;
    }
    if (isLadderPushType(update.kind)) {
        // One, five or ten levels all end in the full book the cache merged from them.
        if (update.snapshot && update.snapshot->book) {
            *row->getItem() = *update.snapshot->book;
        }
        row->caculateWeiBi();
    } else {
        QuotePushRules rules;
        rules.singleVolumeAndTrades = m_profile.appliesShareAndTickCountFloats;
        // In the profile table this applies to the US list alone; the other five let a last
        // snapshot clear the mark.
        if (update.kind == VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType && !m_profile.lastSnapshotClearsRise) {
            rules.rise = QuotePushRules::Rise::kMovesOnly;
        }
        applyQuotePush(*row, update, rules);
    }
    reloadDataForshotData(*row);
}

// --- Rows

int64_t PagedQuoteList::indexOfStockCode(const std::string& code) const {
    if (code.empty() || m_rows.empty()) {
        return PagedListView::kNotFound;
    }
    // The index is rebuilt on the first lookup after a change and reused for the pushes that
    // follow, which avoids a scan for each of them. Every change to m_rows has to mark it dirty,
    // or a push would be written to the wrong row.
    if (m_indexDirty) {
        m_rowIndex.clear();
        m_rowIndex.reserve(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const std::string& rowCode = m_rows[i]->itemCode();
            if (!rowCode.empty()) {
                m_rowIndex.emplace(rowCode, static_cast<int64_t>(i));  // the first row of a code wins
            }
        }
        m_indexDirty = false;
    }
    const auto found = m_rowIndex.find(code);
    return found == m_rowIndex.end() ? PagedListView::kNotFound : found->second;
}

PagedQuoteList::Row PagedQuoteList::getPortfolioBeanWithStockCode(const std::string& code) const {
    const int64_t index = indexOfStockCode(code);
    return index == PagedListView::kNotFound ? nullptr : m_rows[static_cast<size_t>(index)];
}

void PagedQuoteList::reloadDataForshotData(const SnapShotInternet& row) {
    // The row already holds its new values; only the redraw is left out.
    if (isScrolling() || !m_view) {
        return;
    }
    const int64_t index = indexOfStockCode(row.itemCode());
    if (index != PagedListView::kNotFound) {
        m_view->reloadRows(index, 1);
    }
}

int64_t PagedQuoteList::cellMarketTypeOfRow(const SnapShotInternet& row) const {
    if (!m_profile.cellMarketTypeByConnect) {
        return m_profile.cellMarketType;
    }
    const int32_t tong = m_environment.blocks ? m_environment.blocks->isTongWithStockCode(row.itemCode()) : 0;
    // The results are the cell market types of the profile table: 4 is that of the Shanghai
    // Connect list, 5 that of the Shenzhen Connect list and 3 the A-share list's own. Without a
    // block tree the answer is 3.
    switch (tong) {
    case 1:
        return 4;
    case 2:
    case 3:
        return 5;
    default:
        return 3;
    }
}

// --- Grid paging

void PagedQuoteList::flipPages(bool forward) {
    const int64_t count = static_cast<int64_t>(m_rows.size());
    if (count == 0) {
        return;  // no row to move to: nothing selects, scrolls, asks or refills
    }
    const int64_t start = m_selectedIndex;
    // The step is cut off at both ends: were it 9 with 20 rows, row 15 would move forward to 19
    // and row 4 back to 0.
    m_selectedIndex =
        forward ? std::min(start + kGridPageStep, count - 1) : std::max<int64_t>(start - kGridPageStep, 0);
    // Already at the end in that direction, so the grid is not refilled with the same rows.
    if (m_selectedIndex == start || !m_view) {
        return;
    }
    m_view->selectRow(m_selectedIndex, false);
    // A value means the table has to scroll to show the new selection; the rows brought into view
    // may still lack data, so they are asked for.
    if (const auto row =
            QuoteListEngine::gridScrollRow(m_selectedIndex, visibleRowRange(), count, kGridPageStep)) {
        m_view->scrollRowToVisible(*row);
        startRequest();
    }
    m_view->changeToMultipleColumnsViewController();
}

// --- The user's state

bool PagedQuoteList::hasUSRights() const {
    const AppUser* user = m_environment.user;
    // Without a user there are no rights, and the US list then shows codes only.
    return user && !user->isUSBMP() && user->isUSCompliance();
}

bool PagedQuoteList::isOverSea() const {
    return m_environment.user && m_environment.user->isOverSea();
}

bool PagedQuoteList::showsCodesOnly() const {
    // The first condition can hold only for the US list and the second only for the A-share list;
    // the other four always request pages.
    return (m_profile.needsUSRights && !hasUSRights()) || (m_profile.overseasShowsCodesOnly && isOverSea());
}

void PagedQuoteList::selectFirstWithoutRequest() {
    // Runs once after each reset, however often the timer or a scroll asks for a page.
    if (!m_isSelectFirst) {
        return;
    }
    m_isSelectFirst = false;
    establishSelection(true);
}

void PagedQuoteList::establishSelection(bool extend) {
    if (!m_view) {
        return;
    }
    const int64_t selected = m_view->selectedRow();
    // An existing selection is kept and announced after its rest; row 0 is selected only when
    // nothing is. An empty list selects nothing.
    if (selected < 0) {
        if (!m_rows.empty()) {
            m_view->selectRow(0, extend);
        }
    } else {
        m_view->delaySelectedWithRow(selected);
    }
}

void PagedQuoteList::reloadData() {
    if (m_view) {
        m_view->reloadData();
    }
}

PagedListView::RowRange PagedQuoteList::visibleRowRange() const {
    // Having no view reads the same as having no row laid out.
    return m_view ? m_view->visibleRowRange() : RowRange{PagedListView::kNotFound, 0};
}

}  // namespace kq
