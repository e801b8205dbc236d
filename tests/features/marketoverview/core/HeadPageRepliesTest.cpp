/*
 * Feeds hand-written JSON replies to the head page, market status, CBBC street and BBI statistics
 * responses, then checks the addresses and parameters that the matching requests build. Reply text
 * goes through parse(), and most head page replies are wrapped by page() first. The expectations
 * keep three outcomes apart: a field that is absent (nullopt), a field that is present but reads
 * as an empty text, and a value that is converted or defaulted. The request test sets the server
 * hosts and the user before it builds an address, because the expected paths hang off the
 * configured main server.
 */
#include "HttpTestEnvironment.h"
#include "features/marketoverview/core/MarketAStockLogic.h"
#include "features/marketoverview/core/RequestBBIStatistics.h"
#include "features/marketoverview/core/RequestCBBCStreet.h"
#include "features/marketoverview/core/RequestMarketHeadPage.h"
#include "features/marketoverview/core/RequestMarketStatus.h"
#include "features/marketoverview/core/ResponseBBIStatistics.h"
#include "features/marketoverview/core/ResponseCBBCStreet.h"
#include "features/marketoverview/core/ResponseMarketHeadPage.h"
#include "features/marketoverview/core/ResponseMarketStatus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

template <class Reply>
std::shared_ptr<Reply> parse(const std::string& text) {
    return Response::objectWithDic<Reply>(json::parse(text));
}

// `rest` is spliced in after the sections value but still inside "data", so a non-empty argument
// has to start with its own comma. The default supplies one market state.
std::string page(const std::string& sections, const std::string& rest = R"(,"mkt_sta":{"E":"o_交易中"})") {
    return R"({"result":1,"msg":"","data":{"sections":)" + sections + rest + "}}";
}

TEST(ResponseMarketHeadPageTest, SectionDispatch) {
    // The fifteen entries mix repeated types, types that differ in letter case, an entry without a
    // type, a bare text and an empty object, so one reply exercises matching, merging and
    // skipping.
    const std::string text = page(R"([
        {"type":"lk_idx","list":[{"code":"EHSI"},{},5]},
        {"type":"lk_ind","name":"热门","more":"m1","code":"c1","list":[{"code":"B1"}]},
        {"type":"lk_idx","list":[{"code":"EHSCEI"}]},
        {"type":"lk_ind","name":null,"more":"m2","code":"c2","list":[{"code":"B2"},{}]},
        {"type":"lk_rank","list":[{"code":"E1"}]},
        {"type":"lk_ah","list":[{"a":{"code":"B600036"}}]},
        {"type":"lk_jye","list":[{"code":"hgt"},[]]},
        {"type":"lk_gg","list":[{"name":"x"}]},
        {"type":"lk_CBBC","list":[{"block":"E00700"}]},
        {"type":"LK_CBBC","list":[{"block":"E00005"}]},
        {"type":"lk_gjqh","list":[{"name":"f"}]},
        {"type":"LK_IDX","list":[{"code":"EX"}]},
        {"list":[{"code":"EY"}]},
        "text", {}
    ])");
    const auto reply = parse<ResponseMarketHeadPage>(text);
    EXPECT_EQ(reply->result(), 1);
    // Both "lk_idx" lists are appended in reply order, while the {} and the 5 in the first add no
    // row: 1 + 1 = 2. "LK_IDX" adds nothing here, so this type is matched with its letter case.
    ASSERT_EQ(reply->m_index().size(), 2u);
    EXPECT_EQ(reply->m_index()[0].m_itemcode(), "EHSI");
    EXPECT_EQ(reply->m_index()[1].m_itemcode(), "EHSCEI");
    ASSERT_EQ(reply->m_hotBlocks().size(), 2u);
    // Rows from the two "lk_ind" sections accumulate, but name, more and code hold the later
    // section's values. Its null name reads as an empty text and replaces "热门" rather than leaving
    // it in place.
    EXPECT_EQ(reply->m_hotBlocksName(), "");
    EXPECT_EQ(reply->m_hotBlocksMore(), "m2");
    EXPECT_EQ(reply->m_hotCode(), "c2");
    ASSERT_EQ(reply->m_blocksSort().size(), 2u);
    EXPECT_EQ(reply->m_blocksSort()[1].m_type(), "lk_ah");
    EXPECT_EQ(reply->m_ahBlocksSort(), std::nullopt);
    EXPECT_EQ(reply->m_JYEDs().size(), 1u);
    // "lk_gg", "lk_CBBC", "LK_CBBC" and "lk_gjqh" share this list in reply order, which puts the
    // two CBBC spellings at indexes 1 and 2.
    ASSERT_EQ(reply->m_future().size(), 4u);
    EXPECT_EQ(reply->m_future()[1].m_NiuXiong().size(), 1u);
    EXPECT_EQ(reply->m_future()[2].m_NiuXiong()[0].m_code(), "E00005");
    ASSERT_TRUE(reply->m_sectionArr().has_value());
    // The "LK_CBBC" entry is left out of the kept array, while the untyped, empty and bare text
    // entries stay: 15 - 1 = 14.
    EXPECT_EQ(reply->m_sectionArr()->size(), 14u);
    // is_object() has to be tested first: value() throws on a json value that is not an object,
    // and the array still holds the bare "text".
    for (const json& section : *reply->m_sectionArr()) {
        EXPECT_FALSE(section.is_object() && section.value("type", json()) == json("LK_CBBC"));
    }
    ASSERT_EQ(reply->m_marketInfos().size(), 1u);
    EXPECT_EQ(reply->m_marketInfos()[0].m_E(), "o_交易中");
    EXPECT_EQ(reply->marketIndex(), 0);

    // A reply given up to the page reads the same.
    const auto moved = ResponseMarketHeadPage::objectWithReply(json::parse(text));
    EXPECT_EQ(*moved->m_sectionArr(), *reply->m_sectionArr());
    EXPECT_EQ(moved->m_index(), reply->m_index());
    EXPECT_EQ(moved->m_future().size(), reply->m_future().size());
}

TEST(ResponseMarketHeadPageTest, GivenUpReplyMovesItsSectionsWithoutCopies) {
    json reply = json::parse(page(R"([{"type":"lk_rank","list":[{"code":"E1"}]},{"type":"lk_gg"}])"));
    std::vector<const void*> held;
    // Records the address of each section's member map. A json object holds its map through a
    // pointer, so moving the value keeps this address while a copy would allocate another map. It
    // has to be taken before `reply` is given up.
    for (const json& section : reply["data"]["sections"])
        held.push_back(&section.get_ref<const json::object_t&>());

    const auto moved = ResponseMarketHeadPage::objectWithReply(std::move(reply));
    ASSERT_TRUE(moved->m_sectionArr());
    // Stops the test on a size mismatch, since the loop below indexes both sequences with the same
    // i.
    ASSERT_EQ(moved->m_sectionArr()->size(), held.size());
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(&(*moved->m_sectionArr())[i].get_ref<const json::object_t&>(), held[i]) << i;
    EXPECT_EQ(moved->m_blocksSort().size(), 1u);
}

TEST(ResponseMarketHeadPageTest, ShapesThatFillNothing) {
    // The page() entries carry the default market state, yet no market infos are expected: without
    // a non-empty sections array the states are not read either. The last two replies are not
    // objects at all and must still parse to an empty page.
    const std::vector<std::string> replies = {
        R"({"result":1})",
        R"({"result":1,"data":null})",
        R"({"result":1,"data":[]})",
        R"({"result":1,"data":{}})",
        page("[]"),
        page(R"({"type":"lk_idx"})"),
        page("null"),
        R"([1,2])",
        R"("text")",
    };
    for (const auto& text : replies) {
        const auto reply = parse<ResponseMarketHeadPage>(text);
        EXPECT_TRUE(reply->m_index().empty()) << text;
        EXPECT_TRUE(reply->m_marketInfos().empty()) << text;
        EXPECT_FALSE(reply->m_sectionArr().has_value()) << text;
        EXPECT_EQ(reply->m_hotBlocksName(), std::nullopt) << text;
    }
    // Sections present, but "mkt_sta" empty or of another kind: no market states.
    EXPECT_TRUE(parse<ResponseMarketHeadPage>(page(R"([{"type":"x"}])", R"(,"mkt_sta":{})"))
                    ->m_marketInfos()
                    .empty());
    EXPECT_TRUE(parse<ResponseMarketHeadPage>(page(R"([{"type":"x"}])", R"(,"mkt_sta":"E")"))
                    ->m_marketInfos()
                    .empty());
}

TEST(ResponseMarketHeadPageTest, ResultOfAnyKindIsReadWithoutThrowing) {
    struct Case {
        const char* reply;
        int32_t result;
        std::string msg;
    };
    // A null result has its own code and a timeout text, while a missing one gives 0 and a
    // load-failure text. Other kinds are converted: "1" gives 1, 1.7 is cut to 1 and [1] gives 0.
    // A msg that is an object comes out as its compact JSON.
    const std::vector<Case> cases = {
        {R"({"result":null})", Response::kResultNull, "请求超时"},
        {R"({"result":"1"})", 1, ""},
        {R"({"result":1.7,"msg":"ok"})", 1, "ok"},
        {R"({"result":[1],"msg":{"a":1}})", 0, R"({"a":1})"},
        {R"({"result":-1000,"msg":"登录失效"})", -1000, "登录失效"},
        {R"({})", 0, "加载失败"},
    };
    for (const Case& c : cases) {
        const auto reply = parse<ResponseMarketHeadPage>(c.reply);
        EXPECT_EQ(reply->result(), c.result) << c.reply;
        EXPECT_EQ(reply->msg(), c.msg) << c.reply;
    }
}

TEST(ResponseMarketStatusTest, TimeWithoutStatesLeavesTheLettersAbsent) {
    const auto bare = parse<ResponseMarketStatus>(R"({"result":1,"data":{"time":"09:30"}})");
    EXPECT_EQ(bare->m_time(), "09:30");
    EXPECT_EQ(bare->m_A(), std::nullopt);
    EXPECT_EQ(bare->m_hkDelay(), std::nullopt);
    // Once "mkt_sta" is there, a null letter and the number under "hkdelay" read as empty texts,
    // not as nullopt as in the bare reply.
    const auto full = parse<ResponseMarketStatus>(
        R"({"result":1,"data":{"time":null,"mkt_sta":{"A":"o_a","B":"c_b","C":"","E":"o_e","N":null,"EQ":"o_q","hkdelay":15}}})");
    EXPECT_EQ(full->m_time(), "");
    EXPECT_EQ(full->m_A(), "o_a");
    EXPECT_EQ(full->m_B(), "c_b");
    EXPECT_EQ(full->m_C(), "");
    EXPECT_EQ(full->m_N(), "");
    EXPECT_EQ(full->m_EQ(), "o_q");
    EXPECT_EQ(full->m_hkDelay(), "");
    // A missing "time" stays nullopt, whereas the null one above became an empty text.
    EXPECT_EQ(parse<ResponseMarketStatus>(R"({"result":1,"data":{}})")->m_time(), std::nullopt);
}

TEST(ResponseCBBCStreetTest, KeepsTheLastEntry) {
    const auto reply = parse<ResponseCBBCStreet>(
        R"({"result":1,"data":{"type":null,"list":[{"block":"E1"},{"block":"E2"},{"block":"E3"}]}})");
    EXPECT_EQ(reply->type(), "");
    EXPECT_EQ(reply->name(), "");
    ASSERT_TRUE(reply->niuXiongInfo().has_value());
    EXPECT_EQ(reply->niuXiongInfo()->m_code(), "E3");
    // The trailing 7 still counts as the last entry: the info exists but has no code, and there is
    // no fallback to E1. A "list" that is an object gives no info.
    const auto odd =
        parse<ResponseCBBCStreet>(R"({"result":1,"data":{"name":"街货","list":[{"block":"E1"},7]}})");
    ASSERT_TRUE(odd->niuXiongInfo().has_value());
    EXPECT_EQ(odd->niuXiongInfo()->m_code(), std::nullopt);
    EXPECT_FALSE(parse<ResponseCBBCStreet>(R"({"result":1,"data":{"list":{}}})")->niuXiongInfo().has_value());
}

TEST(ResponseBBIStatisticsTest, RowsOfNumbersTextsAndNulls) {
    const auto reply =
        parse<ResponseBBIStatistics>(R"({"result":1,"data":{"bear":[[3,12],[5,20]],"bull":[[1,4]]}})");
    ASSERT_EQ(reply->m_bearDataArr().size(), 2u);
    EXPECT_EQ(reply->m_bearDataArr()[1].turnDays(), "5");
    EXPECT_EQ(reply->m_bearDataArr()[1].turnStocksCount(), "20");
    ASSERT_EQ(reply->m_bullDataArr().size(), 1u);
    EXPECT_EQ(reply->m_bullDataArr()[0].turnStocksCount(), "4");

    struct Case {
        json element;
        std::optional<std::string> days, count;
    };
    // Elements come out as whole int32 numbers in text form: 7.9 gives "7", " -2x" gives "-2", and
    // 1e20 is clamped to 2147483647. A null, missing or unconvertible element becomes "0", but an
    // empty row or a value that is not an array leaves both fields absent.
    const std::vector<Case> cases = {
        {json::parse(R"([7.9,"15"])"), "7", "15"},
        {json::parse(R"([4])"), "4", "0"},
        {json::parse(R"([null,null])"), "0", "0"},
        {json::parse(R"([])"), std::nullopt, std::nullopt},
        {json::parse(R"("5")"), std::nullopt, std::nullopt},
        {json::parse(R"([" -2x",[1]])"), "-2", "0"},
        {json::parse(R"([1e20,-1e20])"), "2147483647", "-2147483648"},
    };
    for (const Case& c : cases) {
        const auto row = ResponseBBIStatistics::parseBBIDataListArr(c.element);
        EXPECT_EQ(row.turnDays(), c.days) << c.element;
        EXPECT_EQ(row.turnStocksCount(), c.count) << c.element;
        EXPECT_EQ(row.result(), 0);
    }
}

class HeadPageRequestTest : public test::HttpTestEnvironment {};

TEST_F(HeadPageRequestTest, AddressesAndBodies) {
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = "api.example";
    ResponseServersDomain::setHosts(hosts);
    user().setUid("u 1");
    const std::string base = ResponseServersDomain::getMainServers();

    struct Case {
        int32_t market;
        std::string path;
    };
    // Markets 0 to 6 lead to an index page of their own; 7 and -1 lie outside that run and share
    // the HKStocksThrough address.
    const std::vector<Case> cases = {
        {0, "/kthapp/price/mkt_hs/index"},     {1, "/kthapp/price/mkt_hk/index"},
        {2, "/kthapp/price/mkt_hgt/index"},    {3, "/kthapp/price/mkt_sgt/index"},
        {4, "/kthapp/price/mkt_us/index"},     {5, "/kthapp/price/mkt_glob/index"},
        {6, "/kthapp/price/mkt_other/index"},  {7, "/kthapp/price/HKStocksThrough"},
        {-1, "/kthapp/price/HKStocksThrough"},
    };
    for (const Case& c : cases) {
        const RequestMarketHeadPage request(MarketAStockLogic::marketString(c.market));
        EXPECT_EQ(request.requestUrl(), base + c.path) << c.market;
        const std::string url = request.getRequestURL();
        size_t uids = 0;
        // Counts the hits by restarting one character past the last one. A single hit shows that
        // the uid is not added twice when the full URL is put together.
        for (size_t at = url.find("uid="); at != std::string::npos; at = url.find("uid=", at + 1))
            ++uids;
        EXPECT_EQ(uids, 1u) << url;
    }
    // The parameters hold the uid as it was set, with its space not yet encoded for a URL.
    EXPECT_EQ(RequestMarketHeadPage("mkt_us").requestParamsDic(), (json{{"uid", "u 1"}}));

    const RequestMarketStatus status;
    EXPECT_EQ(status.requestUrl(), base + "/kthapp/price/mkt_status");
    EXPECT_EQ(status.requestParamsDic(), json::object());

    const RequestCBBCStreet street;
    EXPECT_EQ(street.requestUrl(), base + "/kthapp/price/CBBCProportion");
    EXPECT_EQ(street.requestParamsDic(), json::object());
    // rfind() from position 0 can match only at the start, so this is a prefix test. The closing
    // "?" shows that a query follows although the request has no parameters of its own.
    EXPECT_EQ(street.postRequestURL().rfind(base + "/kthapp/price/CBBCProportion?", 0), 0u);

    const RequestBBIStatistics statistics("mkt_hk");
    EXPECT_EQ(statistics.requestUrl(), base + "/kthapp/price/BBIStatistics");
    EXPECT_EQ(statistics.requestParamsDic(), (json{{"market", "mkt_hk"}}));
}

}  // namespace
}  // namespace kq
