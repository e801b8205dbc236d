// Order states: named, and classed as open, completed, traded or announced, by the broker's back-office
// family.
#include "trade/brokers/TraderTools.h"

#include "foundation/JQWConfigValue.h"
#include "foundation/StringUtils.h"
#include "platform/Bundle.h"

#include <array>
#include <string>

namespace kq {

namespace {

// One row of the generic table for orders that carry a numeric state. The four flags are
// independent answers, not steps of one progress: state 6 is neither open nor completed, and state
// 2 is still open while it already counts as traded.
struct GenericState {
    int64_t number;
    std::string_view key;
    bool open;
    bool completed;
    bool traded;
    bool announced;
};

// An empty state counts as 500, "not recognised but still open".
constexpr int64_t kEmptyState = 500;
// OrderStatus tests this number to give one organisation its own wording, so the table row and
// that test share the constant.
constexpr int64_t kFilledState = 3;
constexpr std::string_view kUnknownStateKey = "未知";
// The organisation whose back office calls a filled order a completed instruction.
constexpr std::string_view kInstructionOrg = "ZQK";

// genericState takes the first row whose number matches, so numbers must stay unique. The flags
// stand in field order: open, completed, traded, announced. State 4, for example, is completed and
// traded but not announced.
constexpr std::array<GenericState, 13> kGenericStates{{
    {-1, "拒绝", false, true, true, true},
    {1, "已挂牌", true, false, false, false},
    {2, "部分成交", true, false, true, true},
    {kFilledState, "已成交", false, true, true, true},
    {4, "取消", false, true, true, false},
    {5, "待批", true, false, false, false},
    {6, "已检查", false, false, false, false},
    {7, "复盘", false, false, false, false},
    {8, "已挂牌", true, false, false, false},
    {9, "逾期", false, true, true, true},
    {10, "待撤", false, false, false, false},
    {100, "部成待改", false, false, false, false},
    {kEmptyState, kUnknownStateKey, true, false, false, false},
}};
// Stands for a missing state or a number without a row. isNamedOrderStatus recognises it by
// address, so it must be handed out by reference and never copied.
constexpr GenericState kUnknownState{0, kUnknownStateKey, false, false, false, false};

const GenericState& genericState(std::optional<std::string_view> status) {
    if (!status) {
        return kUnknownState;
    }
    // An empty text lands on the open row 500, whereas a missing one has already returned as not
    // open. The text "3" gives the number 3 and so the filled row.
    const int64_t number = status->empty() ? kEmptyState : JQWConfigValue::leadingInteger(*status);
    for (const GenericState& state : kGenericStates) {
        if (state.number == number) {
            return state;
        }
    }
    return kUnknownState;
}

struct OwnState {
    std::string_view code;
    std::string_view key;  // empty: the word is shown as it is
    bool open;
};

constexpr std::array<OwnState, 21> kZuvaRozarStates{{
    {"0", "未报", true},
    {"1", "待报", true},
    {"2", "已报", true},
    {"3", "已报待撤", true},
    {"4", "部成待撤", true},
    {"5", "部撤", false},
    {"6", "已撤", false},
    {"7", "部成", true},
    {"8", "已成", false},
    {"9", "废单", false},
    {"A", "Wait for Modify [Registed]", true},
    {"B", "Unregistered", true},
    {"C", "Registering", true},
    {"D", "Revoke Cancel", true},
    {"E", "Wait for Modify [Partially Matched]", true},
    {"F", "Reject", true},
    {"G", "Cancelled[Pre-Order]", true},
    {"H", "Wait for Review", true},
    {"J", "Review Fail", true},
    {"W", "Wait for Confirming", true},
    {"X", "Pre Filled", true},
}};

// Names and the open test disagree on the letter case of the market-close word: each is matched exactly.
constexpr std::array<OwnState, 16> kIAsiaNames{{
    {"Approving", "审批中", true},
    {"Approval Required", "审批中", true},
    {"Overriding", "审批中", true},
    {"Waiting", "待处理中", true},
    {"In Market", "已进入市场", true},
    {"Partially Filled", "部分成交", true},
    {"Filled", "全部成交", false},
    {"Cancel", "取消", false},
    {"Reject", "拒绝", false},
    {"Override Rejected", "拒绝", false},
    {"Approval Rejected", "审批拒绝", true},
    {"Approval Reject", "审批拒绝", true},
    {"Reject New", "审批拒绝", true},
    {"Override Fail", "审批拒绝", true},
    {"Override Success", "审批完成", true},
    {"Market close cancel", "因收市而被取消", true},
}};

// The open test for this family searches this list, while the displayed words come from
// kIAsiaNames. A new closing word therefore needs an entry in both.
constexpr std::array<std::string_view, 5> kIAsiaClosed{
    "Cancel", "Filled", "Reject", "Market Close Cancel", "Override Rejected"};

// Gives a pointer into a constant table, valid for the whole run, or null for a missing or
// unlisted code. Null leaves the fallback to the caller: one treats it as open, another shows the
// raw word.
template <size_t N>
const OwnState* ownState(const std::array<OwnState, N>& table, std::optional<std::string_view> code) {
    if (!code) {
        return nullptr;
    }
    for (const OwnState& state : table) {
        if (state.code == *code) {
            return &state;
        }
    }
    return nullptr;
}

struct IpoState {
    std::string_view code;
    std::string_view key;
};

// "接受" alone is the disclosure panels' button ("Accept"); the state names what the broker did ("Accepted").
constexpr std::array<IpoState, 4> kIpoStates{
    {{"O", "原始"}, {"A", "接受（申请状态）"}, {"R", "拒绝"}, {"P", "待审批"}}};
constexpr std::string_view kIpoAllottedState = "4";
// The test against this is strict, so a filled quantity of exactly 0.001 still counts as nothing
// allotted.
constexpr double kAllottedQuantity = 0.001;

}  // namespace

// True means the order is still open; state 1 gives true and state 3 gives false.
bool TraderTools::OrderisfinshStatus(std::optional<std::string_view> orderStatus) {
    return genericState(orderStatus).open;
}

// Picks the field to judge by: the two families with their own codes use origin_status, other
// brokers use the numeric order_status.
bool TraderTools::OrderisfinshStatus(const OrderStateFields& record, std::string_view org) {
    const std::optional<std::string_view> origin =
        record.origin_status ? std::optional<std::string_view>(*record.origin_status) : std::nullopt;
    if (isZuvaRozar(org)) {
        const OwnState* state = ownState(kZuvaRozarStates, origin);
        // A missing or unlisted code counts as open here, the opposite of the generic path, where
        // a missing state or unknown number is not open.
        return state ? state->open : true;
    }
    if (isiAsia(org)) {
        if (!origin) {
            return true;
        }
        for (const std::string_view closed : kIAsiaClosed) {
            if (closed == *origin) {
                return false;
            }
        }
        return true;
    }
    return OrderisfinshStatus(record.order_status ? std::optional<std::string_view>(*record.order_status)
                                                  : std::nullopt);
}

bool TraderTools::isComletedState(std::optional<std::string_view> orderStatus) {
    return genericState(orderStatus).completed;
}

bool TraderTools::isTradeedStatus(std::optional<std::string_view> orderStatus) {
    return genericState(orderStatus).traded;
}

bool TraderTools::isPushedState(std::optional<std::string_view> orderStatus) {
    return genericState(orderStatus).announced;
}

// The organisation matters for the filled state alone: "3" reads "指令已完成" for ZQK and "已成交"
// elsewhere, before localisation.
std::string TraderTools::OrderStatus(std::optional<std::string_view> orderStatus, std::string_view org) {
    const GenericState& state = genericState(orderStatus);
    if (state.number == kFilledState && org == kInstructionOrg) {
        return LocalizedString("指令已完成");
    }
    return LocalizedString(state.key);
}

bool TraderTools::isNamedOrderStatus(std::optional<std::string_view> orderStatus) {
    const GenericState& state = genericState(orderStatus);
    // Both unknown outcomes are excluded: the fallback object by its address, and row 500 by its
    // number, which covers an empty state as well as a literal "500".
    return &state != &kUnknownState && state.number != kEmptyState;
}

bool TraderTools::isForeignServerText(std::string_view serverText) {
    return Bundle::preferredLanguage() == "en" && StringUtils::isIncludeChinese(serverText);
}

// The language test runs on the localised text, not the raw one. Server text that has a
// translation is therefore kept, and ownKey replaces it only if Chinese remains under an English
// interface.
std::string TraderTools::serverText(std::string_view serverText, std::string_view ownKey) {
    std::string text = LocalizedString(serverText);
    return isForeignServerText(text) ? LocalizedString(ownKey) : text;
}

// For the iAsia family a missing state stays missing and an unlisted word is shown unchanged.
// Other organisations go through the Zuva Rozar codes and always get a text, the unknown word if
// nothing matches.
std::optional<std::string> TraderTools::originStatus(std::optional<std::string_view> originStatus,
                                                     std::string_view org) {
    if (isiAsia(org)) {
        if (!originStatus) {
            return std::nullopt;
        }
        const OwnState* state = ownState(kIAsiaNames, originStatus);
        return state ? LocalizedString(state->key) : std::string(*originStatus);
    }
    const OwnState* state = ownState(kZuvaRozarStates, originStatus);
    return LocalizedString(state ? state->key : kUnknownStateKey);
}

std::string TraderTools::originStatusForIpo(const OrderStateFields& record, std::string_view) {
    // This state takes precedence over origin_status, and the quantity decides the wording: "200"
    // gives "已中签", while "0" or a missing quantity gives "未中签".
    if (record.status_hs && *record.status_hs == kIpoAllottedState) {
        const double filled = record.filled_qty ? JQWConfigValue::leadingReal(*record.filled_qty) : 0.0;
        return LocalizedString(filled > kAllottedQuantity ? "已中签" : "未中签");
    }
    if (record.origin_status) {
        for (const IpoState& state : kIpoStates) {
            if (state.code == *record.origin_status) {
                return LocalizedString(state.key);
            }
        }
    }
    return LocalizedString(kUnknownStateKey);
}

}  // namespace kq
