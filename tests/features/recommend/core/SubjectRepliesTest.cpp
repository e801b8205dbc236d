/*
 * Checks how JSON replies of the recommend feature become reply objects. A test hands a parsed or
 * built document to Response::objectWithDic for one reply type and reads the result back through
 * its getters. The page tests cover subjects with their stocks and labels, and the others cover a
 * single subject and a share address. The tests share no state, so they can run in any order.
 * Optional getters are compared as optionals, because nullopt and empty text are different
 * outcomes here.
 */
#include "features/recommend/core/ResponseSubject.h"
#include "features/recommend/core/ResponseSubjectsList.h"
#include "http/ResponseShareService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;
using Text = std::optional<std::string>;

// One page reply and what its first subject (when there is one) reads as.
struct PageCase {
    const char* name;
    const char* reply;
    // The value after conversion: the text "-3" reads as -3, and a reply that is not an object
    // reads as 0.
    int32_t result;
    // With result 1 an empty or absent msg stays empty. With result 0 an empty msg is replaced by
    // a default text, and a reply that is no object gets a different one.
    std::string msg;
    // Counts the elements that became subjects. Of [7, {...}, null] only the object does, so 1 is
    // expected.
    size_t subjects;
    // Of the first subject.
    Text serialno = std::nullopt;
    // The defaults from here on are what a subject reads when a key is absent, so a row spells out
    // just the values it expects to differ.
    float hit = 0;
    int32_t prior = 0;
    int32_t favor = 0;
    int64_t stockCount = 0;
    int32_t topmost = 0;
    // Comes from the key "id"; the number 15 reads as "15", and a text such as "A-17" stays as it
    // is.
    Text uid = std::nullopt;
    size_t stocks = 0;
    size_t tags = 0;
};

// Numbers follow three rules. Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. A
// float beyond the integer range clamps, so 1e300 gives INT32_MAX. An integer that is too wide
// keeps its low 32 bits: 4294967297 is 2^32 + 1 and reads as 1.
TEST(SubjectRepliesTest, PagesReadTheNullAbsentAndHostileRulesOfTheCaseTable) {
    // The rows are filled by position, so one that sets a late field such as tags must also give
    // every field before it.
    const std::vector<PageCase> cases = {
        {"empty data", R"({"result":1,"msg":"","data":[]})", 1, "", 0},
        {"no data", R"({"result":1})", 1, "", 0},
        {"null data", R"({"result":1,"data":null})", 1, "", 0},
        {"data an object", R"({"result":1,"data":{"name":"x"}})", 1, "", 0},
        {"data a text", R"({"result":1,"data":"[]"})", 1, "", 0},
        {"failure without msg", R"({"result":0,"msg":""})", 0, "请求超时", 0},
        {"server msg", R"({"result":"-3","msg":"忙"})", -3, "忙", 0},
        {"not an object", R"([1,2,3])", 0, "加载失败", 0},
        {"float then truncate",
         R"({"result":1,"data":[{"hit":"1234.5","prior":2.9,"favor":"7","topmost":1,"stockcount":12,"id":15}]})",
         1, "", 1, std::nullopt, 1234.5f, 2, 7, 12, 1, "15"},
        {"negative and text with space",
         R"({"result":1,"data":[{"hit":" -3.5x","prior":-2.9,"favor":"abc","stockcount":"8.9"}]})", 1, "", 1,
         std::nullopt, -3.5f, -2, 0, 8},
        {"null serialno, null stocks, no labels",
         R"({"result":1,"data":[{"serialno":null,"stocks":null,"hit":null}]})", 1, "", 1},
        {"id as text is kept", R"({"result":1,"data":[{"serialno":"S9","id":"A-17"}]})", 1, "", 1, "S9", 0, 0,
         0, 0, 0, "A-17"},
        {"serialno as number", R"({"result":1,"data":[{"serialno":42}]})", 1, "", 1, "42"},
        {"lists not arrays", R"({"result":1,"data":[{"stocks":{"code":"E1"},"labels":"a"}]})", 1, "", 1},
        {"non-object elements skipped",
         R"({"result":1,"data":[7,{"stocks":[1,null,{"code":"E00700"},[]],"labels":[{"name":"a"},"b"]},null]})",
         1, "", 1, std::nullopt, 0, 0, 0, 0, 0, std::nullopt, 1, 1},
        {"huge numbers clamp",
         R"({"result":1,"data":[{"prior":1e300,"favor":-1e300,"stockcount":1e300,"topmost":4294967297,"hit":1e300}]})",
         1, "", 1, std::nullopt, std::numeric_limits<float>::infinity(), INT32_MAX, INT32_MIN, INT64_MAX, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json dic = json::parse(c.reply);
        const auto reply = Response::objectWithDic<ResponseRecommendStockList>(dic);
        EXPECT_EQ(reply->result(), c.result);
        EXPECT_EQ(reply->msg(), c.msg);
        // This has to stop the test on a mismatch, as element 0 is read below.
        ASSERT_EQ(reply->m_subjects().size(), c.subjects);
        if (c.subjects == 0) continue;
        const SubjectInList& first = *reply->m_subjects()[0];
        EXPECT_EQ(first.m_serialno(), c.serialno);
        // Exact comparison works: 1234.5 and -3.5 have exact float forms, and 1e300 becomes
        // infinity, which equals itself.
        EXPECT_EQ(first.m_hit(), c.hit);
        EXPECT_EQ(first.m_prior(), c.prior);
        EXPECT_EQ(first.m_favor(), c.favor);
        EXPECT_EQ(first.m_stockCount(), c.stockCount);
        EXPECT_EQ(first.m_topmost(), c.topmost);
        EXPECT_EQ(first.m_uid(), c.uid);
        EXPECT_EQ(first.m_stocks().size(), c.stocks);
        EXPECT_EQ(first.m_tags().size(), c.tags);
    }
}

// In a stock or a label a null name reads as empty text and an absent one as nullopt. The
// subject's own null name and a label's null id read as nullopt instead.
TEST(SubjectRepliesTest, StocksAndLabelsTellNullFromAbsent) {
    const auto reply = Response::objectWithDic<ResponseSubjectsList>(json::parse(R"({"result":1,"data":[{
        "name":null,"desc":"d",
        "stocks":[{"code":"E00700","name":null,"xj":12.5,"zdf":"-1.2"},{"code":"B600000"}],
        "labels":[{"id":3,"serialno":null,"name":"<b>x</b>","desc":null,"logo":"l"},{"id":null}]}]})"));
    ASSERT_EQ(reply->m_subjects().size(), 1u);
    const SubjectInList& subject = *reply->m_subjects()[0];
    EXPECT_EQ(subject.m_name(), std::nullopt);
    EXPECT_EQ(subject.m_desc(), "d");
    ASSERT_EQ(subject.m_stocks().size(), 2u);
    const StockInSubject& tencent = *subject.m_stocks()[0];
    EXPECT_EQ(tencent.m_code(), "E00700");
    EXPECT_EQ(tencent.m_name(), "");
    // The price comes from "xj" and the change from "zdf". Both are held as text, so the number
    // 12.5 reads as "12.5".
    EXPECT_EQ(tencent.m_price(), "12.5");
    EXPECT_EQ(tencent.m_chgper(), "-1.2");
    EXPECT_EQ(subject.m_stocks()[1]->m_name(), std::nullopt);
    EXPECT_EQ(subject.m_stocks()[1]->m_price(), std::nullopt);
    ASSERT_EQ(subject.m_tags().size(), 2u);
    const TagInSubject& tag = *subject.m_tags()[0];
    EXPECT_EQ(tag.m_id(), "3");
    EXPECT_EQ(tag.m_serialno(), "");
    EXPECT_EQ(tag.m_name(), "<b>x</b>");  // markup is text, shown as it stands
    EXPECT_EQ(tag.m_desc(), "");
    EXPECT_EQ(tag.m_logo(), "l");
    EXPECT_EQ(subject.m_tags()[1]->m_id(), std::nullopt);
    EXPECT_EQ(subject.m_tags()[1]->m_name(), std::nullopt);
}

// Title and link become text once data is an object with at least one key: null or absent then
// reads as "". With data empty, null, absent or an array, both stay nullopt.
TEST(SubjectRepliesTest, OneSubjectHasTitleAndLinkOnlyWithDataKeys) {
    struct Case {
        const char* reply;
        Text name;
        Text title;
        Text link;
    };
    const std::vector<Case> cases = {
        {R"({"result":1,"data":null})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"result":1})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"result":1,"data":{}})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"result":1,"data":[1]})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"result":1,"data":{"name":"n","title":null}})", "n", "", ""},
        {R"({"result":1,"data":{"name":"n","title":"t","link":"https://x/y"}})", "n", "t", "https://x/y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto reply = Response::objectWithDic<ResponseSubject>(json::parse(c.reply));
        // The subject object exists even when the reply has no data, and the checks below
        // dereference it.
        ASSERT_NE(reply->m_subject(), nullptr);
        EXPECT_EQ(reply->m_subject()->m_name(), c.name);
        EXPECT_TRUE(reply->m_subject()->m_stocks().empty());
        EXPECT_EQ(reply->m_title(), c.title);
        EXPECT_EQ(reply->m_link(), c.link);
    }
}

TEST(SubjectRepliesTest, HostileSizesParseWithoutThrowing) {
    json page = {{"result", 1}, {"data", json::array()}};
    for (int i = 0; i < 10000; ++i) {
        page["data"].push_back(
            {{"serialno", "S" + std::to_string(i)}, {"name", "<script>alert(1)</script>"}});
    }
    EXPECT_EQ(Response::objectWithDic<ResponseSubjectsList>(page)->m_subjects().size(), 10000u);
    // 5 << 20 is 5,242,880 characters; parsing must keep them all.
    const std::string brief(5u << 20, 'x');
    const auto one =
        Response::objectWithDic<ResponseSubject>(json{{"result", 1}, {"data", {{"desc", brief}}}});
    EXPECT_EQ(one->m_subject()->m_desc()->size(), brief.size());
}

// The address gains "&lang=chs" after its existing query. An empty, null or numeric url, or data
// that is no object, gives empty text with nothing appended.
TEST(SubjectRepliesTest, ShareAddressOnlyFromTextUrlOfAnObjectData) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {R"({"result":1,"data":{"url":"https://h/p?id=1"}})", "https://h/p?id=1&lang=chs"},
        {R"({"result":1,"data":{"url":""}})", ""},
        {R"({"result":1,"data":{"url":null}})", ""},
        {R"({"result":1,"data":{"url":5}})", ""},
        {R"({"result":1,"data":"https://h"})", ""},
        {R"({"result":1})", ""},
    };
    for (const auto& [text, url] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Response::objectWithDic<ResponseShareService>(json::parse(text))->m_ShareUrl(), url);
    }
}

}  // namespace
}  // namespace kq
