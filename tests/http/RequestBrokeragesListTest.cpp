/*
 * Checks the address and parameters of the brokerage list request, and how its reply is read when
 * fields are missing or of the wrong type. No fixture is used, so the first test sets the API host
 * itself and clears it at the end.
 */
#include "http/RequestBrokeragesList.h"

#include "http/ResponseServersDomain.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::test {
namespace {

TEST(RequestBrokeragesListTest, PathsAndParameters) {
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = "api.example";
    ResponseServersDomain::setHosts(hosts);
    // Types 0 and 1 have paths of their own; 7 stands for the remaining types, which share the
    // Brokerage path.
    const std::vector<std::pair<int32_t, std::string>> paths = {
        {0, "/kthapp/Register/list"}, {1, "/kthapp/Integrat/list"}, {7, "/kthapp/Brokerage/list"}};
    for (const auto& [type, path] : paths) {
        EXPECT_EQ(RequestBrokeragesList(type, "E", "1", "50").requestUrl(), "https://api.example" + path);
    }
    const auto params = RequestBrokeragesList(2, "E", "1", "50").requestParamsDic();
    EXPECT_EQ(params["page"], "1");
    EXPECT_EQ(params["num"], "50");
    EXPECT_EQ(params["mode"], "iphone");
    EXPECT_EQ(params["market"], "E");
    EXPECT_TRUE(params.contains("uid"));
    // Page and count are read as leading digits and written back as text: "x" gives "0" and
    // "12abc" gives "12".
    EXPECT_EQ(RequestBrokeragesList(2, "E", "x", "12abc").requestParamsDic()["page"], "0");
    EXPECT_EQ(RequestBrokeragesList(2, "E", "x", "12abc").requestParamsDic()["num"], "12");
    ResponseServersDomain::setHosts({});
}

TEST(RequestBrokeragesListTest, RepliesWithOddEntries) {
    ResponseBrokeragesList reply;
    reply.initWithDic(nlohmann::json::parse(R"({"result":1,"msg":"","data":{"count":null,"pageCount":"3",
        "list":[1,{},{"bo":"X"},{"cn":null,"bo":"","cc":12,"ri":"r","ci":"c","iu":null}]}})"));
    EXPECT_EQ(reply.m_count, 0);
    EXPECT_EQ(reply.m_pageCount, 3);
    ASSERT_TRUE(reply.m_list);
    // Four entries go in and two stay; the last one shows the defaults for null and mistyped
    // fields.
    ASSERT_EQ(reply.m_list->size(), 2u);
    const auto& odd = *reply.m_list->back();
    EXPECT_EQ(odd.m_cn, "");
    EXPECT_EQ(odd.m_bo, "");
    EXPECT_EQ(odd.m_cc, "12");
    EXPECT_FALSE(odd.m_tel);
    EXPECT_FALSE(odd.m_ri);
    EXPECT_FALSE(odd.m_ci);
    EXPECT_EQ(odd.m_iu, 0);

    ResponseBrokeragesList empty;
    empty.initWithDic(nlohmann::json::parse(R"({"result":1,"data":{"list":[]}})"));
    // An empty list leaves m_list unset, so code must test it before use.
    EXPECT_FALSE(empty.m_list);
    EXPECT_EQ(BrokerageInfo(nlohmann::json{{"cc", "abc"}}).m_cc, "0");
}

}  // namespace
}  // namespace kq::test
