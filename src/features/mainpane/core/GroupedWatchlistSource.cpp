/*
 * Keeps a grouped list of securities in two forms: groups that hold their members in stored order,
 * and a flat list of shown rows (headers, securities and a possible tip) derived from them.
 * Lookups by row number read the flat list, while adding and removing touch only the groups, so
 * such changes show after the next reloadData(). That call sorts copies of the members and then
 * tells the screen to reload and reselect. Moves work on the groups, rebuild the rows themselves
 * and pass the two codes concerned to the store.
 */
#include "features/mainpane/core/GroupedWatchlistSource.h"

#include "foundation/AppUser.h"
#include "foundation/JsonNumber.h"
#include "foundation/JsonValue.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kq {

namespace {

// rowActionsForRow() offers these two in this order, and performRowAction() identifies them by
// position: 0 moves to the top, 1 deletes.
constexpr const char* kActionToTop = "置顶";
constexpr const char* kActionDelete = "删除";

// Compares character by character, so "10" sorts before "9", and "aapl" and "AAPL" count as equal.
// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
bool lessCaseInsensitive(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// Both entries are functions rather than stored values, so the authority is looked up again on
// each reloadData() and a change takes effect at the next rebuild.
GroupedWatchlistSource::Environment GroupedWatchlistSource::defaultEnvironment() {
    Environment environment;
    environment.hkAuthority = [] { return AppUser::defaultUser().hkAuthority(); };
    environment.localized = [](std::string_view key) { return LocalizedString(key); };
    return environment;
}

GroupedWatchlistSource::GroupedWatchlistSource(GroupedWatchlistScreen* screen, GroupedWatchlistStore* store,
                                               Environment environment)
    : m_screen(screen), m_store(store), m_environment(std::move(environment)) {
    // Fills in missing functions so that later calls need no check: an empty std::function would
    // throw when called. Without a translation the key itself is shown.
    if (!m_environment.hkAuthority) {
        m_environment.hkAuthority = [] { return int64_t{0}; };
    }
    if (!m_environment.localized) {
        m_environment.localized = [](std::string_view key) { return std::string(key); };
    }
}

// --- Groups and rows

bool GroupedWatchlistSource::addGroupToGroups(const std::shared_ptr<PortfolioGroupBean>& group) {
    // The array gives the display order and the map the lookup by type; both must hold the same
    // groups. A second group of a type already present is refused, and the first one stays.
    if (!group || m_groupsMap.count(group->groupType())) {
        return false;
    }
    m_groupsArray.push_back(group);
    m_groupsMap[group->groupType()] = group;
    return true;
}

void GroupedWatchlistSource::removeAllCustomGroup() {
    // Groups with a type above kGroupOther leave both containers together, so the map never keeps
    // a group that the array has lost. The remaining groups are only emptied: the objects survive,
    // and with them their place and their folded state.
    std::erase_if(m_groupsArray, [this](const std::shared_ptr<PortfolioGroupBean>& group) {
        if (group->groupType() > PortfolioEntry::kGroupOther) {
            m_groupsMap.erase(group->groupType());
            return true;
        }
        group->childPortfolios().clear();
        return false;
    });
}

bool GroupedWatchlistSource::addStockToGroupsWithPortfolio(const std::shared_ptr<PortfolioEntry>& bean) {
    // The bean's own type picks the group; a null bean is refused before that type is read.
    return bean && addStockToPortfolioWithPortfolio(bean, bean->groupType());
}

bool GroupedWatchlistSource::addStockToPortfolioWithPortfolio(const std::shared_ptr<PortfolioEntry>& bean,
                                                              int32_t groupType) {
    const auto group = groupFromGroupType(groupType);
    // Duplicates are refused per group only: the same code may still stand in another group. The
    // group must have been added beforehand, as none is created here.
    if (!bean || !group || hasExistStockWithStockCode(bean->stockCode(), groupType)) {
        return false;
    }
    group->childPortfolios().push_back(bean);
    return true;
}

bool GroupedWatchlistSource::removeStockFromPortfolioWithStockCode(const std::string& code) {
    return removeStockFromPortfolioWithStockCode(code, groupTypeForStockCode(code));
}

bool GroupedWatchlistSource::removeStockFromPortfolioWithStockCode(const std::string& code,
                                                                   int32_t groupType) {
    const auto group = groupFromGroupType(groupType);
    if (!group) {
        return false;
    }
    auto& rows = group->childPortfolios();
    // Stopping at the first match is enough, because adding refuses a code the group already
    // holds.
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&code](const auto& row) { return row->stockCode() == code; });
    if (found == rows.end()) {
        return false;
    }
    rows.erase(found);
    return true;
}

bool GroupedWatchlistSource::hasExistStockWithStockCode(const std::string& code, int32_t groupType) const {
    const auto group = groupFromGroupType(groupType);
    if (!group) {
        return false;
    }
    const auto& rows = group->childPortfolios();
    return std::any_of(rows.begin(), rows.end(),
                       [&code](const auto& row) { return row->stockCode() == code; });
}

std::shared_ptr<PortfolioGroupBean> GroupedWatchlistSource::groupFromGroupType(int32_t groupType) const {
    // kGroupNone stands for no group and never reaches the map, so callers get null for it just as
    // for an unregistered type.
    if (groupType == PortfolioEntry::kGroupNone) {
        return nullptr;
    }
    const auto found = m_groupsMap.find(groupType);
    return found == m_groupsMap.end() ? nullptr : found->second;
}

std::shared_ptr<PortfolioEntry> GroupedWatchlistSource::getPortfolioBeanWithStockCode(
    const std::string& code) const {
    // Searches the group that the code itself maps to, not the shown rows. A row in a folded group
    // is therefore found here, though indexOfStockCode() answers kNotFound for it.
    const auto group = groupFromGroupType(groupTypeForStockCode(code));
    if (!group) {
        return nullptr;
    }
    for (const auto& row : group->childPortfolios()) {
        if (row->stockCode() == code) {
            return row;
        }
    }
    return nullptr;
}

// --- The shown rows

void GroupedWatchlistSource::reloadData() {
    // Rebuilds from scratch, so row numbers taken before this call may point at other rows
    // afterwards. A folded group contributes just its header. An unfolded group with members A and
    // B gives three rows: header, A, B.
    m_showPortfolioArry.clear();
    for (const auto& group : m_groupsArray) {
        m_showPortfolioArry.push_back({group, nullptr});
        if (group->isHiden()) {
            continue;
        }
        // A sorted copy: the group keeps the stored order.
        auto rows = group->childPortfolios();
        sortPortfolioBeforShowWithArray(rows, m_sortID);
        for (auto& row : rows) {
            m_showPortfolioArry.push_back({nullptr, std::move(row)});
        }
    }
    // The tip goes directly below the header of the unfolded HK group, after sorting, so it can't
    // be sorted in among the securities. It lives only in the shown rows and moves the group's
    // securities down by one: the first one, at header + 1, ends up at header + 2.
    if (m_environment.hkAuthority() == kHkDelayed) {
        const auto header =
            std::find_if(m_showPortfolioArry.begin(), m_showPortfolioArry.end(), [](const Row& row) {
                return row.isHeader() && row.group->groupType() == PortfolioEntry::kGroupHK &&
                       !row.group->isHiden();
            });
        if (header != m_showPortfolioArry.end()) {
            auto tip = std::make_shared<PortfolioEntry>();
            tip->setTips(true);
            tip->setTipsString(m_environment.localized(kTipsKey));
            m_showPortfolioArry.insert(header + 1, Row{nullptr, std::move(tip)});
        }
    }
    if (m_screen) {
        // The table must take over the new rows before the selection is restored, since the
        // selection refers to row numbers.
        m_screen->reloadTable();
        m_screen->forceSelectRow();
    }
}

void GroupedWatchlistSource::sortPortfolioBeforShowWithArray(
    std::vector<std::shared_ptr<PortfolioEntry>>& rows, int16_t sortID) {
    // Code sorts ascending, price and change descending. The sorts are stable, so rows with equal
    // values keep their stored order and don't swap places between reloads. Any other id leaves
    // the stored order.
    switch (sortID) {
    case kSortByCode:
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return lessCaseInsensitive(a->stockCode(), b->stockCode());
        });
        break;
    case kSortByPrice:
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a->nominal() > b->nominal(); });
        break;
    case kSortByChange:
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a->zdf() > b->zdf(); });
        break;
    default:
        break;
    }
}

int64_t GroupedWatchlistSource::indexOfStockCode(const std::string& code) const {
    for (size_t i = 0; i < m_showPortfolioArry.size(); ++i) {
        const auto& entry = m_showPortfolioArry[i].entry;
        // Headers carry no entry, hence the null test before the code is read.
        if (entry && entry->stockCode() == code) {
            return static_cast<int64_t>(i);
        }
    }
    return kNotFound;
}

std::shared_ptr<PortfolioEntry> GroupedWatchlistSource::portfolioBeanForIndex(int64_t row) const {
    if (row < 0 || row >= static_cast<int64_t>(m_showPortfolioArry.size())) {
        return nullptr;
    }
    // Null for a header as well as for a row out of range, but a tip does come back as an entry.
    // Callers that need a security must also test isTips().
    return m_showPortfolioArry[static_cast<size_t>(row)].entry;
}

int64_t GroupedWatchlistSource::firstPortfolioBeanIndex() const {
    for (size_t i = 0; i < m_showPortfolioArry.size(); ++i) {
        if (m_showPortfolioArry[i].isSecurity()) {
            return static_cast<int64_t>(i);
        }
    }
    return kNotFound;
}

int64_t GroupedWatchlistSource::lastPortfolioBeanIndex() const {
    // The decrement sits in the condition because the index is unsigned: with 3 rows it visits 2,
    // 1, 0 and stops, and an empty list never enters the loop.
    for (size_t i = m_showPortfolioArry.size(); i-- > 0;) {
        if (m_showPortfolioArry[i].isSecurity()) {
            return static_cast<int64_t>(i);
        }
    }
    return kNotFound;
}

std::vector<std::string> GroupedWatchlistSource::getVisibleCellsStockCode(int64_t first,
                                                                          int64_t count) const {
    std::vector<std::string> codes;
    // A range reaching past the end is refused whole, not cut short: with 10 rows, first 8 and
    // count 3 give no codes. Within a valid range headers and tips are skipped, so fewer codes
    // than count can come back.
    if (first < 0 || count <= 0 || first + count > static_cast<int64_t>(m_showPortfolioArry.size())) {
        return codes;
    }
    for (int64_t i = first; i < first + count; ++i) {
        const Row& row = m_showPortfolioArry[static_cast<size_t>(i)];
        if (row.isSecurity()) {
            codes.push_back(row.entry->stockCode());
        }
    }
    return codes;
}

// --- Table questions

double GroupedWatchlistSource::heightOfRow(int64_t row) const {
    if (row < 0 || row >= static_cast<int64_t>(m_showPortfolioArry.size())) {
        return 0;
    }
    const Row& shown = m_showPortfolioArry[static_cast<size_t>(row)];
    if (shown.isHeader()) {
        return kHeaderHeight;
    }
    return shown.isTip() ? kTipHeight : kSecurityHeight;
}

bool GroupedWatchlistSource::shouldSelectRow(int64_t row) const {
    const auto bean = portfolioBeanForIndex(row);
    return bean && !bean->isTips();
}

bool GroupedWatchlistSource::isGroupRow(int64_t row) const {
    return row >= 0 && row < static_cast<int64_t>(m_showPortfolioArry.size()) &&
           m_showPortfolioArry[static_cast<size_t>(row)].isHeader();
}

std::vector<std::string> GroupedWatchlistSource::rowActionsForRow(int64_t row, bool trailingEdge) const {
    if (!trailingEdge || !shouldSelectRow(row)) {
        return {};
    }
    return {m_environment.localized(kActionToTop), m_environment.localized(kActionDelete)};
}

void GroupedWatchlistSource::performRowAction(int64_t row, size_t action) {
    // Checked again here because the rows may have been rebuilt since the actions were offered; it
    // also guarantees a non-null bean below.
    if (!shouldSelectRow(row)) {
        return;
    }
    if (action == 0) {
        bringObjectToTopWithIndex(row);
    } else if (action == 1 && m_store) {
        // No confirmation; the row leaves when the store announces the removal.
        const auto bean = portfolioBeanForIndex(row);
        m_store->removeStockFromPortfolioWithStockCode(bean->stockCode());
    }
}

void GroupedWatchlistSource::rightButtonClicked(int32_t groupType) {
    const auto found = m_groupsMap.find(groupType);
    if (found == m_groupsMap.end() || !m_screen) {
        return;
    }
    // The screen does the folding, which changes the shown rows, so the selection is restored
    // afterwards.
    m_screen->showOrHideStockByGroupType(*found->second);
    m_screen->forceSelectRow();
}

// --- Moves

std::optional<GroupedWatchlistSource::DragPayload> GroupedWatchlistSource::writeRowsWithIndexes(
    const std::vector<int64_t>& rows) const {
    // The shown order is not the stored one while sorted: a drag would move a row to a place it does not
    // hold.
    if (m_sortID >= kSortByCode || rows.empty()) {
        return std::nullopt;
    }
    // The lowest row stands for the whole drag: its code goes into the payload, and acceptDrop()
    // moves that row alone.
    const int64_t first = *std::min_element(rows.begin(), rows.end());
    if (!shouldSelectRow(first)) {
        return std::nullopt;
    }
    return DragPayload{rows, portfolioBeanForIndex(first)->stockCode()};
}

namespace {

// dragText() writes these keys and dragPayloadOf() reads them back, so both sides must use the
// same names.
constexpr const char* kDragKeyRows = "rowIndexs";
constexpr const char* kDragKeyCode = "stockCode";

}  // namespace

std::string GroupedWatchlistSource::dragText(const DragPayload& payload) {
    const nlohmann::json carried = {{kDragKeyRows, payload.rowIndexs}, {kDragKeyCode, payload.stockCode}};
    return carried.dump();
}

std::optional<GroupedWatchlistSource::DragPayload> GroupedWatchlistSource::dragPayloadOf(
    std::string_view text) const {
    const auto carried = JsonValue::parse(text);
    if (!carried || !carried->is_object()) {
        return std::nullopt;
    }
    const auto& rows = JsonValue::member(*carried, kDragKeyRows);
    const auto& code = JsonValue::member(*carried, kDragKeyCode);
    // More row numbers than shown rows can't be a valid drag; the size test also bounds the loop
    // below.
    if (!rows.is_array() || rows.empty() || rows.size() > m_showPortfolioArry.size() || !code.is_string()) {
        return std::nullopt;
    }
    DragPayload payload;
    for (const auto& row : rows) {
        const auto index = JsonNumber::of<int64_t>(row, JsonNumber::Text::kRefused);
        // Only true integers pass: text is refused, and so is a number such as 3.0. Each must name
        // a current row that isn't a header.
        if (!row.is_number_integer() || !index || !portfolioBeanForIndex(*index)) {
            return std::nullopt;
        }
        payload.rowIndexs.push_back(*index);
    }
    payload.stockCode = code.get<std::string>();
    const auto first =
        portfolioBeanForIndex(*std::min_element(payload.rowIndexs.begin(), payload.rowIndexs.end()));
    // The code must still match the row it was taken from. If the list was rebuilt during the drag
    // and another security now has that number, the drop is refused. The pointer can't be null, as
    // the loop has checked every index.
    if (first->isTips() || first->stockCode() != payload.stockCode) {
        return std::nullopt;
    }
    return payload;
}

bool GroupedWatchlistSource::acceptDrop(const std::optional<DragPayload>& payload, int64_t row) {
    if (!payload || payload->rowIndexs.empty()) {
        return false;
    }
    const int64_t from = *std::min_element(payload->rowIndexs.begin(), payload->rowIndexs.end());
    // The drop position is the gap above a row, and removing the dragged row shifts what follows
    // up by one. Dragging row 2 to the gap above 5 gives target 4; dragging row 5 to the gap above
    // 2 gives 2. Dropping row 2 above 3 gives 2 again, which the move refuses as the same stock.
    const int64_t to = from < row ? row - 1 : row;
    return exchangeObjectAtIndex(from, to);
}

bool GroupedWatchlistSource::exchangeObjectAtIndex(int64_t from, int64_t to) {
    // These are shared copies, so both entries outlive the erase and the rebuild below and their
    // codes can still go to the store.
    const auto a = portfolioBeanForIndex(from);
    const auto b = portfolioBeanForIndex(to);
    if (!a || !b || a->groupType() != b->groupType() || a->stockCode() == b->stockCode() || a->isTips() ||
        b->isTips()) {
        return false;
    }
    const auto group = groupFromGroupType(a->groupType());
    if (!group) {
        return false;
    }
    auto& rows = group->childPortfolios();
    // Positions are looked up in the group because shown row numbers also count headers, tips and
    // other groups. An entry that isn't found gives the size, which the next test rejects.
    const auto i = std::find(rows.begin(), rows.end(), a) - rows.begin();
    const auto j = std::find(rows.begin(), rows.end(), b) - rows.begin();
    if (i >= static_cast<int64_t>(rows.size()) || j >= static_cast<int64_t>(rows.size())) {
        return false;
    }
    // The moved row takes the target's old position, in either direction. With A, B, C, D, moving
    // A onto C gives B, C, A, D, and moving D onto B gives A, D, B, C. The insert stays in range,
    // since the old index is at most the size after the erase.
    rows.erase(rows.begin() + i);
    rows.insert(rows.begin() + j, a);
    reloadData();
    if (m_store) {
        m_store->exchangeObjectAtIndexWithCode(a->stockCode(), b->stockCode());
    }
    return true;
}

void GroupedWatchlistSource::bringObjectToTopWithIndex(int64_t row) {
    const auto a = portfolioBeanForIndex(row);
    if (!a) {
        return;
    }
    const auto group = groupFromGroupType(a->groupType());
    if (!group || group->childPortfolios().empty()) {
        return;
    }
    // Copied before the rows shift, because the store is later told the code of the row that used
    // to be first.
    const auto first = group->childPortfolios().front();
    // Nothing happens, and the store hears nothing, when the stock already leads its group.
    if (a->groupType() != first->groupType() || a->stockCode() == first->stockCode() || a->isTips() ||
        first->isTips()) {
        return;
    }
    // Top means the top of the stock's own group in stored order. While a sort is active the shown
    // order still follows the sort.
    auto& rows = group->childPortfolios();
    std::erase(rows, a);
    rows.insert(rows.begin(), a);
    reloadData();
    if (m_store) {
        m_store->exchangeObjectAtIndexWithCode(a->stockCode(), first->stockCode());
    }
}

}  // namespace kq
