#include "http/WebAddress.h"
#include "http/WebNavigationPolicy.h"
#include "http/WebScriptMessage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

const std::vector<std::string> kTrusted = {"https://api.operator.example", "http://news.operator.example:89"};

// Addresses a hostile page or link may present as the operator's: what each reads as, whether a page there is
// trusted, and whether a page may go there at all.
struct HostileCase {
    std::string url;
    std::string origin;
    bool trusted;
    bool loadable;
};

TEST(WebAddressTest, HostileAddressesNeverPassForTheOperatorsOrigin) {
    const std::vector<HostileCase> cases = {
        // The operator's own, as its pages and servers write them.
        {"https://api.operator.example", "https://api.operator.example", true, true},
        {"https://api.operator.example/h5/page.html?x=1#top", "https://api.operator.example", true, true},
        {"https://api.operator.example:443/", "https://api.operator.example", true, true},
        {"http://news.operator.example:89/h5", "http://news.operator.example:89", true, true},
        // Mixed case names the same host.
        {"HTTPS://API.Operator.Example/", "https://api.operator.example", true, true},
        // User info: the host is what follows the last "@".
        {"https://api.operator.example@evil.example/", "", false, false},
        {"https://api.operator.example:443@evil.example/", "", false, false},
        {"https://user:pass@api.operator.example/", "", false, false},
        // Ports: another port is another origin; a port that is no port is no address.
        {"https://api.operator.example:8443/", "https://api.operator.example:8443", false, true},
        {"https://api.operator.example:0443/", "https://api.operator.example", true, true},
        {"https://api.operator.example:/", "", false, false},
        {"https://api.operator.example:65536/", "", false, false},
        {"https://api.operator.example:44a/", "", false, false},
        {"http://news.operator.example/", "http://news.operator.example", false, true},
        // Internationalised names: only the ASCII form is a trusted name, and it is another host.
        {"https://äpi.operator.example/", "", false, true},
        {"https://аpi.operator.example/", "", false, true},  // a Cyrillic "а"
        {"https://xn--pi-7ka.operator.example/", "https://xn--pi-7ka.operator.example", false, true},
        // Trailing dots and empty labels.
        {"https://api.operator.example./", "", false, true},
        {"https://api..operator.example/", "", false, true},
        {"https://.api.operator.example/", "", false, true},
        // Look-alikes built around the name.
        {"https://api.operator.example.evil.example/", "https://api.operator.example.evil.example", false,
         true},
        {"https://evil.example/?https://api.operator.example", "https://evil.example", false, true},
        {"https://evil.example#@api.operator.example", "https://evil.example", false, true},
        // Percent-encoding and backslashes, which browsers read otherwise than the text says.
        {"https://api.operator.example%2f@evil.example/", "", false, false},
        {"https://api%2Eoperator.example/", "", false, false},
        {"https://api.operator.example\\@evil.example/", "", false, false},
        {"https:\\\\api.operator.example/", "", false, false},
        // Control characters and spaces, which browsers drop from inside an address.
        {"https://api.operator.exa\tmple/", "", false, false},
        {"https://api.operator.example\n/", "", false, false},
        {" https://api.operator.example/", "", false, false},
        // Other schemes never give an origin and never load.
        {"file:///etc/passwd", "", false, false},
        {"file://api.operator.example/etc/passwd", "", false, false},
        {"data:text/html,<script>alert(1)</script>", "", false, false},
        {"javascript:alert(1)", "", false, false},
        {"JavaScript://api.operator.example/%0aalert(1)", "", false, false},
        {"ftp://api.operator.example/", "", false, false},
        {"https:api.operator.example", "", false, false},
        {"//api.operator.example/", "", false, false},
        {"null", "", false, false},
        {"", "", false, false},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebAddress::originOf(c.url), c.origin);
        EXPECT_EQ(WebAddress::isTrusted(c.url, kTrusted), c.trusted);
        EXPECT_EQ(WebNavigationPolicy::isLoadable(c.url), c.loadable);
    }
}

TEST(WebAddressTest, TrustedEntriesAreReadAsAddressesToo) {
    const std::vector<std::string> written = {"https://Games.Example.test/", "https://app.example.test:443"};
    EXPECT_TRUE(WebAddress::isTrusted("https://games.example.test/GameActivity/PhoneVerify.aspx", written));
    EXPECT_TRUE(WebAddress::isTrusted("https://app.example.test/a", written));
    EXPECT_FALSE(WebAddress::isTrusted("https://app.example.test:444/a", written));
    EXPECT_FALSE(WebAddress::isTrusted("https://app.example.test/a", {"https://user@app.example.test"}));
}

TEST(WebAddressTest, ScriptMessagesNeedTheirNameATrustedPageAndBounds) {
    using Fate = WebScriptMessage::Fate;
    const std::set<std::string> names = {"CallBack_OnLoginNow"};
    const std::string page = "https://api.operator.example/h5/login.html";
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    const std::string large = "\"" + std::string(WebScriptMessage::kMaxBodyBytes, 'a') + "\"";
    const struct {
        std::string name;
        std::string page;
        std::string body;
        Fate fate;
    } cases[] = {
        {"CallBack_OnLoginNow", page, R"({"userName":"a","pwd":"b"})", Fate::Delivered},
        {"CallBack_OnLoginNow", page, "[1,2]", Fate::Delivered},
        {"CallBack_OnOther", page, "{}", Fate::UnknownName},
        {"CallBack_OnLoginNow", "https://api.operator.example@evil.example/", "{}", Fate::UntrustedOrigin},
        {"CallBack_OnLoginNow", "https://evil.example/", "{}", Fate::UntrustedOrigin},
        {"CallBack_OnLoginNow", page, "{\"userName\":", Fate::Unreadable},
        {"CallBack_OnLoginNow", page, deep, Fate::Unreadable},
        {"CallBack_OnLoginNow", page, large, Fate::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.page + " " + c.body.substr(0, 40));
        const auto message = WebScriptMessage::read(names, kTrusted, c.name, c.page, c.body);
        EXPECT_EQ(message.fate, c.fate);
        if (c.fate == Fate::Delivered) {
            EXPECT_EQ(message.origin, "https://api.operator.example");
            EXPECT_FALSE(message.body.is_null());
        }
    }
}

}  // namespace
}  // namespace kq
