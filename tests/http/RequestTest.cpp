/*
 * Checks the addresses that Request and RequestSmart build: small requests with a fixed operation
 * address and JSON parameters are made, and the resulting URL is split back into its base and
 * pairs. User, language and version state has to be set before a request is constructed, because
 * the common values are captured at that moment. Expectations compare the raw text of the pairs,
 * so they also fix which values are percent-encoded and which are left as written.
 */
#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "http/Request.h"
#include "http/RequestSmart.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using kq::Request;
using kq::RequestSmart;
using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kOperation = "https://api.test/kthapp/tips/query";

// Supplies the operation address and parameters for either base class, so the same checks can run
// against Request and RequestSmart. Without an argument the parameters are an empty object, not
// null.
template <class Base>
class ParamsRequest : public Base {
public:
    explicit ParamsRequest(nlohmann::json params = nlohmann::json::object()) : m_params(std::move(params)) {}
    std::string requestUrl() const override { return kOperation; }
    nlohmann::json requestParamsDic() const override { return m_params; }

private:
    nlohmann::json m_params;
};

// The address split at "?" into its base and its pairs, values as written (nothing decoded).
struct Address {
    std::string base;
    Pairs pairs;

    // Repeated keys collapse into one entry here, so a test that must rule out repeats also has to
    // look at pairs.size().
    std::map<std::string, std::string> map() const { return {pairs.begin(), pairs.end()}; }
};

Address split(const std::string& url) {
    Address address;
    const size_t question = url.find('?');
    // With no "?" the position is npos, and substr(0, npos) returns the whole address as the base.
    address.base = url.substr(0, question);
    std::string query = question == std::string::npos ? "" : url.substr(question + 1);
    size_t start = 0;
    // For "a=1&b" the first pass ends at 3 and moves start to 4; the second finds no "&", ends at
    // 5 and sets start to 6, which stops the loop. A trailing "&" therefore adds no pair, while
    // "a&&b" adds one with an empty key.
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string item = query.substr(start, end - start);
        // Only the first "=" separates, so "k=a=b" keeps "a=b" as its value; an item without "="
        // becomes a key with an empty value.
        const size_t equals = item.find('=');
        address.pairs.emplace_back(item.substr(0, equals),
                                   equals == std::string::npos ? "" : item.substr(equals + 1));
        start = end + 1;
    }
    return address;
}

class RequestTest : public kq::test::HttpTestEnvironment {};

TEST_F(RequestTest, PostAddressCarriesTheCommonPairsOnly) {
    user().setSession("S-1");
    // The short version is static and outlives this test, so the prior value is kept and put back
    // once the request has captured 2.3.4.
    const std::string buildVersion = Request::applicationShortVersion();
    EXPECT_FALSE(buildVersion.empty());
    Request::setApplicationShortVersion("2.3.4");
    const ParamsRequest<Request> request(nlohmann::json{{"code", "00700"}});
    Request::setApplicationShortVersion(buildVersion);

    const Address address = split(request.postRequestURL());
    EXPECT_EQ(address.base, kOperation);
    const std::map<std::string, std::string> expected = {{"version", "6.0"}, {"ver", "2.3.4"},
                                                         {"lang", "chs"},    {"network", "WIFI"},
                                                         {"session", "S-1"}, {"org", "KTH"}};
    // Equality of the whole map also proves that the "code" parameter does not appear in a POST
    // address.
    EXPECT_EQ(address.map(), expected);
    EXPECT_EQ(address.pairs.size(), expected.size());
}

TEST_F(RequestTest, CommonValuesAreCapturedWhenTheRequestIsMade) {
    // Made while the session is still empty; the later setSession must not reach it, and only a
    // request made afterwards shows LATER.
    const ParamsRequest<Request> before;
    user().setSession("LATER");
    EXPECT_EQ(before.session(), "");
    EXPECT_EQ(split(before.postRequestURL()).map().at("session"), "");
    EXPECT_EQ(ParamsRequest<Request>().session(), "LATER");
}

TEST_F(RequestTest, LanguageSetting) {
    // Of the values tried, only 2 and 3 select another language; 0 and 4 give the same "chs" as 1.
    const std::vector<std::pair<uint64_t, std::string>> cases = {
        {0, "chs"}, {1, "chs"}, {2, "cht"}, {3, "en"}, {4, "chs"}};
    for (const auto& [lang, text] : cases) {
        setting().setLang(lang);
        EXPECT_EQ(ParamsRequest<Request>().lang(), text) << lang;
    }
}

TEST_F(RequestTest, OrganisationFollowsTheEdition) {
    user().setOrg("BRK");
    EXPECT_EQ(ParamsRequest<Request>().org(), "KTH");  // public edition, whatever the user holds
    // With this flag off, the organisation held by the user is used. A new request is needed to
    // see it.
    user().setLedrinox(false);
    EXPECT_EQ(ParamsRequest<Request>().org(), "BRK");
    user().setOrg(std::nullopt);
    // The key stays in the address with an empty value when the user has no organisation; at()
    // would throw if it were missing.
    EXPECT_EQ(split(ParamsRequest<Request>().postRequestURL()).map().at("org"), "");
}

TEST_F(RequestTest, GetAddressCommonKeysReplaceOperationParameters) {
    user().setSession("S-2");
    // "lang" and "org" collide with common keys and must lose their values, while the other three
    // pass through, the number 20 as the text "20".
    const ParamsRequest<Request> request(
        nlohmann::json{{"lang", "fr"}, {"org", "X"}, {"page", "2"}, {"name", "浦发 a-b"}, {"count", 20}});
    const Address address = split(request.getRequestURL());
    EXPECT_EQ(address.base, kOperation);
    const auto map = address.map();
    EXPECT_EQ(map.at("lang"), "chs");
    EXPECT_EQ(map.at("org"), "KTH");
    EXPECT_EQ(map.at("page"), "2");
    EXPECT_EQ(map.at("count"), "20");
    EXPECT_EQ(map.at("name"), "浦发 a-b");  // unescaped: the manager escapes the whole address
    EXPECT_EQ(map.at("session"), "S-2");
    EXPECT_EQ(map.at("ver"), Request::applicationShortVersion());
    // Six common keys plus page, name and count make nine. Pairs are counted because the map would
    // hide a repeat.
    EXPECT_EQ(address.pairs.size(), 9u);  // no key twice
}

TEST_F(RequestTest, SmartRequestUserId) {
    struct Case {
        std::optional<std::string> uid;
        std::optional<std::string> passportId;
        std::string expected;
    };
    // A uid that is present wins even when it is empty; the passport id is used only when there is
    // no uid, and with neither the result is empty.
    const std::vector<Case> cases = {{"U-1", "P-1", "U-1"},
                                     {"", "P-1", ""},
                                     {std::nullopt, "P-1", "P-1"},
                                     {std::nullopt, std::nullopt, ""}};
    for (const auto& c : cases) {
        user().setUid(c.uid);
        user().setUAPID(c.passportId);
        // Constructed inside the loop, after both setters, so that each case captures its own
        // values.
        const ParamsRequest<RequestSmart> request;
        EXPECT_EQ(request.userId(), c.expected);
        EXPECT_EQ(split(request.postRequestURL()).map().at("uid"), c.expected);
        EXPECT_EQ(split(request.getRequestURL()).map().at("uid"), c.expected);
    }
}

TEST_F(RequestTest, SmartGetEncodesOperationPairsCompletely) {
    user().setSession("a-b.c");
    const ParamsRequest<RequestSmart> request(nlohmann::json{{"name", "腾讯"}, {"q", "a-b.c_d~e"}});
    const auto map = split(request.getRequestURL()).map();
    // Each UTF-8 byte becomes one escape, so two characters of three bytes give six.
    EXPECT_EQ(map.at("name"), "%E8%85%BE%E8%AE%AF");
    // Even "-", ".", "_" and "~", which ordinary URL escaping leaves alone, are encoded here.
    EXPECT_EQ(map.at("q"), "a%2Db%2Ec%5Fd%7Ee");
    EXPECT_EQ(map.at("session"), "a-b.c");  // common values stay as they are
}

TEST_F(RequestTest, GetWithAnotherBaseCarriesNoVerAndNoUid) {
    user().setUid("U-1");
    // Passing a base replaces the operation address for both classes. The uid is set beforehand,
    // so its absence comes from this form of the call and not from an empty user.
    for (const bool smart : {false, true}) {
        const std::string url = smart ? ParamsRequest<RequestSmart>(nlohmann::json{{"id", "7"}})
                                            .getRequestURL("https://web.test/web/H5News.aspx")
                                      : ParamsRequest<Request>(nlohmann::json{{"id", "7"}})
                                            .getRequestURL("https://web.test/web/H5News.aspx");
        const Address address = split(url);
        EXPECT_EQ(address.base, "https://web.test/web/H5News.aspx");
        const auto map = address.map();
        EXPECT_EQ(map.count("ver"), 0u);
        EXPECT_EQ(map.count("uid"), 0u);
        EXPECT_EQ(map.at("id"), "7");
        EXPECT_EQ(map.at("version"), "6.0");
    }
}

}  // namespace
