/*
 * Checks how order states are turned into words and into the answers open, completed, traded and
 * announced. The organisation code decides which state field and which table count: a generic
 * number for most, a one-character code for one family, English words for another. Each test walks
 * a table of states against its expected words and flags. The words depend on the interface
 * language, so it is set before the expected text is looked up.
 */
#include "BrokerTestEnvironment.h"

#include "trade/brokers/TraderTools.h"

namespace kq {
namespace {

using test::BrokerTest;
using T = TraderTools;
using Fields = TraderTools::OrderStateFields;

class OrderStatesTest : public BrokerTest {};

// The view points into the caller's string and is valid as long as that string lives, so it must
// not be kept from a temporary. An absent state stays absent and does not become empty text.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

TEST_F(OrderStatesTest, GenericStates) {
    struct Row {
        std::optional<std::string> status;
        const char* key;
        bool open, completed, traded, announced;
    };
    // The flags are not opposites: "6" is neither open nor completed, and "4" is completed without
    // being traded or announced. The state is read as a leading number, so " 3" counts as 3 and
    // "+2x" as 2, while "abc" behaves like "0". Both "" and "500" are unknown but open, unlike
    // "0", "11" or an absent state.
    const Row rows[] = {
        {"-1", "拒绝", false, true, true, true},      {"1", "已挂牌", true, false, false, false},
        {"2", "部分成交", true, false, true, true},    {"3", "已成交", false, true, true, true},
        {"4", "取消", false, true, true, false},      {"5", "待批", true, false, false, false},
        {"6", "已检查", false, false, false, false},  {"7", "复盘", false, false, false, false},
        {"8", "已挂牌", true, false, false, false},   {"9", "逾期", false, true, true, true},
        {"10", "待撤", false, false, false, false},   {"100", "部成待改", false, false, false, false},
        {"", "未知", true, false, false, false},      {"500", "未知", true, false, false, false},
        {"0", "未知", false, false, false, false},    {"abc", "未知", false, false, false, false},
        {"11", "未知", false, false, false, false},   {std::nullopt, "未知", false, false, false, false},
        {" 3", "已成交", false, true, true, true},    {"+2x", "部分成交", true, false, true, true},
    };
    // The four flags are expected to be the same in every language; just the word changes.
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangTraditionalChinese,
                                AppSetting::kLangEnglish}) {
        setLang(lang);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.status.value_or("(nil)") + " in " + std::to_string(lang));
            EXPECT_EQ(T::OrderStatus(view(row.status), "DEM"), LocalizedString(row.key));
            EXPECT_EQ(T::OrderisfinshStatus(view(row.status)), row.open);
            EXPECT_EQ(T::isComletedState(view(row.status)), row.completed);
            EXPECT_EQ(T::isTradeedStatus(view(row.status)), row.traded);
            EXPECT_EQ(T::isPushedState(view(row.status)), row.announced);
        }
        EXPECT_EQ(T::OrderStatus("3", "ZQK"), LocalizedString("指令已完成"));
        // ZQK has its own word for state 3, matched by exact letters, and uses the common word for
        // state 2.
        EXPECT_EQ(T::OrderStatus("3", "zqk"), LocalizedString("已成交"));
        EXPECT_EQ(T::OrderStatus("2", "ZQK"), LocalizedString("部分成交"));
    }
}

TEST_F(OrderStatesTest, ZuvaRozarFamilyByItsOwnCodes) {
    // Codes "5", "6", "8" and "9" are closed. Everything else is open, including "F" with its
    // reject text, the unknown "I" and "a", and an absent code.
    const std::tuple<std::optional<std::string>, const char*, bool> rows[] = {
        {"0", "未报", true},     {"1", "待报", true},       {"2", "已报", true},     {"3", "已报待撤", true},
        {"4", "部成待撤", true}, {"5", "部撤", false},      {"6", "已撤", false},    {"7", "部成", true},
        {"8", "已成", false},    {"9", "废单", false},      {"A", "Wait for Modify [Registed]", true},
        {"B", "Unregistered", true}, {"C", "Registering", true}, {"D", "Revoke Cancel", true},
        {"E", "Wait for Modify [Partially Matched]", true}, {"F", "Reject", true},
        {"G", "Cancelled[Pre-Order]", true}, {"H", "Wait for Review", true}, {"J", "Review Fail", true},
        {"W", "Wait for Confirming", true}, {"X", "Pre Filled", true}, {"I", "未知", true},
        {"a", "未知", true}, {std::nullopt, "未知", true},
    };
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        setLang(lang);
        for (const auto& [code, key, open] : rows) {
            SCOPED_TRACE(code.value_or("(nil)"));
            // The generic state is never read for this family.
            const Fields record{"5", code, std::nullopt, std::nullopt};
            // The record's generic state "5" is open in the generic table, so a closed answer, as
            // for code "6", must come from the family's own code.
            EXPECT_EQ(T::OrderisfinshStatus(record, "WUE"), open);
            EXPECT_EQ(T::originStatus(view(code), "WUE"), LocalizedString(key));
            // Every organisation outside the iAsia family reads this table.
            EXPECT_EQ(T::originStatus(view(code), "DEM"), LocalizedString(key));
        }
    }
    setLang(AppSetting::kLangSimplifiedChinese);
    // Spelled out because the rows above look their expected word up by key; this one fixes what
    // the translated text itself has to be.
    EXPECT_EQ(T::originStatus("A", "WUE"), "待改单(已登记)");
    EXPECT_TRUE(T::OrderisfinshStatus(Fields{"5", "F", {}, {}}, "WUE"));
    EXPECT_FALSE(T::OrderisfinshStatus(Fields{"5", "6", {}, {}}, "WUE"));
}

TEST_F(OrderStatesTest, IAsiaFamilyByItsOwnWords) {
    // An absent key means the word has no translation and is shown as it came. Letters must match
    // exactly: "Market close cancel" is translated and open, "Market Close Cancel" is neither.
    // "filled" is open where "Filled" is closed. Having a translation and being closed are thus
    // separate questions.
    const std::tuple<const char*, std::optional<const char*>, bool> rows[] = {
        {"Approving", "审批中", true},          {"Approval Required", "审批中", true},
        {"Overriding", "审批中", true},         {"Waiting", "待处理中", true},
        {"In Market", "已进入市场", true},      {"Partially Filled", "部分成交", true},
        {"Filled", "全部成交", false},          {"Cancel", "取消", false},
        {"Reject", "拒绝", false},              {"Override Rejected", "拒绝", false},
        {"Approval Rejected", "审批拒绝", true}, {"Approval Reject", "审批拒绝", true},
        {"Reject New", "审批拒绝", true},       {"Override Fail", "审批拒绝", true},
        {"Override Success", "审批完成", true}, {"Market close cancel", "因收市而被取消", true},
        {"Market Close Cancel", std::nullopt, false}, {"Expired", std::nullopt, true},
        {"filled", std::nullopt, true},
    };
    for (const char* org : {"WJX", "QVB"}) {
        for (const auto& [word, key, open] : rows) {
            SCOPED_TRACE(std::string(org) + " " + word);
            EXPECT_EQ(T::originStatus(word, org), key ? LocalizedString(*key) : std::string(word));
            // The generic "4" is a closed state, so an open answer, as for "Waiting", shows that
            // the family's own word decided.
            EXPECT_EQ(T::OrderisfinshStatus(Fields{"4", word, {}, {}}, org), open);
        }
        // An absent word gives no text at all here, unlike the other table, which answers with the
        // word for unknown. The order still counts as open.
        EXPECT_EQ(T::originStatus(std::nullopt, org), std::nullopt);
        EXPECT_TRUE(T::OrderisfinshStatus(Fields{"4", std::nullopt, {}, {}}, org));
    }
    // Any other organisation follows the generic state alone.
    EXPECT_TRUE(T::OrderisfinshStatus(Fields{"1", "Filled", {}, {}}, "DEM"));
    EXPECT_FALSE(T::OrderisfinshStatus(Fields{"4", "Waiting", {}, {}}, "DEM"));
}

TEST_F(OrderStatesTest, IpoApplications) {
    // For "P" the third and fourth fields matter. With "4" the fourth is the amount: "1000" is a
    // success, while "0.0005" or no amount is not. With any other third value the application is
    // still waiting, whatever the amount, and "4 " with its trailing space does not count as "4".
    const std::tuple<Fields, const char*> rows[] = {
        {Fields{{}, "P", "4", "0.0005"}, "未中签"}, {Fields{{}, "P", "4", "1000"}, "已中签"},
        {Fields{{}, "P", "4", std::nullopt}, "未中签"}, {Fields{{}, "P", "3", "1000"}, "待审批"},
        {Fields{{}, "O", {}, {}}, "原始"}, {Fields{{}, "A", {}, {}}, "接受"}, {Fields{{}, "R", {}, {}}, "拒绝"},
        {Fields{{}, "Z", {}, {}}, "未知"}, {Fields{{}, {}, {}, {}}, "未知"}, {Fields{{}, "P", "4 ", "5"}, "待审批"},
    };
    for (const auto& [record, key] : rows) {
        SCOPED_TRACE(key);
        EXPECT_EQ(T::originStatusForIpo(record, "WUE"), LocalizedString(key));
        EXPECT_EQ(T::originStatusForIpo(record, "DEM"), LocalizedString(key));
    }
}

}  // namespace
}  // namespace kq
