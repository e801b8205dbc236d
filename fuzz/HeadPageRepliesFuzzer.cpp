// The market head page's HTTP API replies: one body parsed as the request manager parses it, then read as
// the head page, the market states, the CBBC street and the bull/bear statistics, and each of its sections
// by the section models directly, whatever their type says; a section read as a key, name and value row keeps
// no trailing space in its texts.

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

void readSection(const nlohmann::json& section) {
    const BlockSort sort = BlockSort::initWithDic(section);
    if (sort.m_type() == BlockSort::kTypeAh) {
        KQ_FUZZ_CHECK(sort.m_aStock().size() == sort.m_rows().size());
        KQ_FUZZ_CHECK(sort.m_hStock().size() == sort.m_rows().size());
    }
    const MarketOtherSort other = MarketOtherSort::initWithDic(section);
    KQ_FUZZ_CHECK(
        other.m_individualSort().empty() + other.m_futureSort().empty() + other.m_NiuXiong().empty() >= 2);
    const CommonRowUnit row = CommonRowUnit::initWithDic(section);
    for (const HeadPageText* text : {&row.m_key(), &row.m_name(), &row.m_value()}) {
        KQ_FUZZ_CHECK(!*text || (*text)->empty() || (*text)->back() != ' ');
    }
    BlockProfile::initWithDic(section);
    StockInList::initWithDic(section);
    JYED::initWithDic(section);
    const MarketInfo info = MarketInfo::initWithDic(section);
    for (const char* code : {"E00700", "EQHSI", "B600000", "NAAPL", ""}) {
        (void)info.getStatusWithStockCode(code, MarketInfo::kHongKongFuturesCategory);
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
    return 0;
}
