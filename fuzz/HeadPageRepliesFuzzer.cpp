// The market head page's HTTP API replies: one body parsed as the request manager parses it, then read as
// the head page, the market states, the CBBC street and the bull/bear statistics, and each of its sections
// by the section models directly, whatever their type says; a section read as a key, name and value row keeps
// no trailing space in its texts. The reply's groups are also read as the stock pages' financial-list and
// company-brief rows, an entry a row.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/marketoverview/core/BlockProfile.h"
#include "features/marketoverview/core/BlockSort.h"
#include "features/marketoverview/core/CommonRowUnit.h"
#include "features/marketoverview/core/HeadPageJson.h"
#include "features/marketoverview/core/JYED.h"
#include "features/marketoverview/core/MarketInfo.h"
#include "features/marketoverview/core/MarketOtherSort.h"
#include "features/marketoverview/core/ResponseBBIStatistics.h"
#include "features/marketoverview/core/ResponseCBBCStreet.h"
#include "features/marketoverview/core/ResponseMarketHeadPage.h"
#include "features/marketoverview/core/ResponseMarketStatus.h"
#include "features/marketoverview/core/StockInList.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

// A row's texts as the lists show them: no caption ends in the padding some servers send.
void checkRowTexts(const CommonRowUnit& row) {
    for (const HeadPageText* text : {&row.m_key(), &row.m_name(), &row.m_value()}) {
        KQ_FUZZ_CHECK(!*text || (*text)->empty() || (*text)->back() != ' ');
    }
}

void readSection(const nlohmann::json& section) {
    const BlockSort sort = BlockSort::initWithDic(section);
    if (sort.m_type() == BlockSort::kTypeAh) {
        KQ_FUZZ_CHECK(sort.m_aStock().size() == sort.m_rows().size());
        KQ_FUZZ_CHECK(sort.m_hStock().size() == sort.m_rows().size());
    }
    const MarketOtherSort other = MarketOtherSort::initWithDic(section);
    KQ_FUZZ_CHECK(
        other.m_individualSort().empty() + other.m_futureSort().empty() + other.m_NiuXiong().empty() >= 2);
    checkRowTexts(CommonRowUnit::initWithDic(section));
    BlockProfile::initWithDic(section);
    StockInList::initWithDic(section);
    JYED::initWithDic(section);
    const MarketInfo info = MarketInfo::initWithDic(section);
    for (const char* code : {"E00700", "EQHSI", "B600000", "NAAPL", ""}) {
        (void)info.getStatusWithStockCode(code, MarketInfo::kHongKongFuturesCategory);
    }
}

// The financial lists' and the company brief's rows, one a one-entry object, as the stock pages build them
// from a group of a reply: under the dividend group of a mainland security, and for a warrant, a bull/bear
// contract and a share.
void readListRows(const nlohmann::json& group) {
    const auto names = [](std::string_view key, std::string_view, std::string_view) {
        return key.empty() ? std::nullopt : std::optional<std::string>(std::string(key) + " ");
    };
    const auto kindWords = [](std::string_view word) {
        return word == "call" ? std::optional<std::string>("认购") : std::nullopt;
    };
    const auto readEntry = [&](const nlohmann::json& entry) {
        checkRowTexts(
            CommonRowUnit::initWithDicStockGD(entry, CommonRowUnit::kDividendGroup, "B600519", names));
        for (const char* type : {"W", "N", "S"}) {
            for (const char* code : {"B600519", "E00700"}) {
                const auto row = CommonRowUnit::initWithDicStockGDBrief(entry, CommonRowUnit::kDividendGroup,
                                                                        type, code, names, kindWords);
                checkRowTexts(row);
            }
        }
        (void)HeadPageJson::numberOrText(entry, "value");
    };
    if (group.is_array()) {
        for (const auto& entry : group)
            readEntry(entry);
    } else if (group.is_object()) {
        for (const auto& [key, value] : group.items())
            readEntry(nlohmann::json{{key, value}});
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(HeadPageReplies) {
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& dic = *parsed;
    const auto page = Response::objectWithDic<ResponseMarketHeadPage>(dic);
    const auto* replyData = HeadPageJson::member(dic, "data");
    const auto* sections = replyData ? HeadPageJson::member(*replyData, "sections") : nullptr;
    if (page->m_sectionArr()) {
        KQ_FUZZ_CHECK(sections && page->m_sectionArr()->size() <= sections->size());
    }
    // The reply given up to the page, its sections moved rather than copied, reads the same.
    const auto moved = ResponseMarketHeadPage::objectWithReply(dic);
    KQ_FUZZ_CHECK(moved && (moved->m_sectionArr() ? moved->m_sectionArr()->size() : 0) ==
                               (page->m_sectionArr() ? page->m_sectionArr()->size() : 0));
    Response::objectWithDic<ResponseMarketStatus>(dic);
    Response::objectWithDic<ResponseCBBCStreet>(dic);
    const auto statistics = Response::objectWithDic<ResponseBBIStatistics>(dic);
    for (const auto& row : statistics->m_bullDataArr()) {
        KQ_FUZZ_CHECK(row.turnDays().has_value() == row.turnStocksCount().has_value());
    }
    if (sections && sections->is_array()) {
        for (const auto& section : *sections)
            readSection(section);
    }
    readSection(dic);
    readListRows(dic);
    if (replyData) readListRows(*replyData);
    return 0;
}
