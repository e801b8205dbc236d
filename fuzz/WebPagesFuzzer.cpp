// What the web views read from the pages they show: an address a page asks to go to, judged by the navigation
// policy under each of its settings; the address of the page shown, read as an origin and checked against the
// operator's origins and the sign-in's (whose pages may fill and submit the login); and a script message,
// the input as its body from a trusted page and as the address of the page that posts it.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/core/WebOrigins.h"
#include "features/login/core/OutsideSignIn.h"
#include "http/WebAddress.h"
#include "http/WebNavigationPolicy.h"
#include "http/WebScriptMessage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace kq;

namespace {

const std::vector<std::string> kWebPagesTrusted = {
    "https://api.operator.example", "http://news.operator.example:89", "https://games.example.test"};
const std::set<std::string> kWebPagesNames = {std::string(OutsideSignIn::kMessageLoginNow)};
constexpr std::string_view kWebPagesTrustedPage = "https://api.operator.example/h5/page.html";

OutsideSignIn::Settings webPagesSignInSettings() {
    OutsideSignIn::Settings settings;
    settings.gamesSite = "https://games.example.test/";
    settings.gamesTestSite = "https://games-test.example.test/";
    settings.trustedOrigins = {"https://app.example.test"};
    return settings;
}

bool isLowerAsciiOrigin(const std::string& origin) {
    return (origin.starts_with("https://") || origin.starts_with("http://")) &&
           std::none_of(origin.begin(), origin.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || c == '@' || c == '\\' || c == '%' ||
                      static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f;
           });
}

void readNavigation(const std::string& url) {
    const bool loadable = WebNavigationPolicy::isLoadable(url);
    for (const bool pdf : {false, true}) {
        for (const char* query : {"", "style=b&Lan=CN"}) {
            WebNavigationPolicy policy;
            policy.pdfToDesktopBrowser = pdf;
            policy.operatorQuery = query;
            const auto decision = policy.decide(url);
            KQ_FUZZ_CHECK((decision.action == WebNavigationPolicy::Action::Refuse) == !loadable);
            if (decision.action == WebNavigationPolicy::Action::OpenInDesktopBrowser) {
                KQ_FUZZ_CHECK(pdf && decision.url == url);
            }
            if (decision.action == WebNavigationPolicy::Action::LoadInstead) {
                // The page's address is kept whole and the query only added.
                KQ_FUZZ_CHECK(decision.url.size() == url.size() + 1 + policy.operatorQuery.size());
                KQ_FUZZ_CHECK(WebNavigationPolicy::isLoadable(decision.url));
            }
        }
    }
}

void readOrigin(const std::string& url) {
    static const OutsideSignIn signIn(webPagesSignInSettings());
    const std::string origin = WebAddress::originOf(url);
    KQ_FUZZ_CHECK(origin.empty() || isLowerAsciiOrigin(origin));
    // Every web view reads an origin the same way, and an origin reads as itself.
    KQ_FUZZ_CHECK(WebOrigins::originOf(url) == origin && OutsideSignIn::originOf(url) == origin);
    KQ_FUZZ_CHECK(origin.empty() || WebAddress::originOf(origin) == origin);
    const bool trusted = WebOrigins::isTrusted(url, kWebPagesTrusted);
    KQ_FUZZ_CHECK(trusted == (!origin.empty() && std::find(kWebPagesTrusted.begin(), kWebPagesTrusted.end(),
                                                           origin) != kWebPagesTrusted.end()));
    const auto mayLogIn = signIn.trustedOrigins();
    KQ_FUZZ_CHECK(signIn.isTrustedOrigin(url) ==
                  (!origin.empty() && std::find(mayLogIn.begin(), mayLogIn.end(), origin) != mayLogIn.end()));
    if (const auto parts = WebAddress::split(url)) {
        KQ_FUZZ_CHECK(parts->host.size() <= url.size() && parts->path.size() <= url.size());
        KQ_FUZZ_CHECK(!parts->port || (*parts->port >= 0 && *parts->port <= 65535));
    }
}

void readScriptMessage(const std::string& text) {
    using Fate = WebScriptMessage::Fate;
    const auto fromTrusted = WebScriptMessage::read(
        kWebPagesNames, kWebPagesTrusted, OutsideSignIn::kMessageLoginNow, kWebPagesTrustedPage, text);
    KQ_FUZZ_CHECK(fromTrusted.fate == Fate::Delivered || fromTrusted.fate == Fate::Unreadable);
    KQ_FUZZ_CHECK(fromTrusted.origin == "https://api.operator.example");
    const auto fromPage =
        WebScriptMessage::read(kWebPagesNames, kWebPagesTrusted, OutsideSignIn::kMessageLoginNow, text, "{}");
    KQ_FUZZ_CHECK((fromPage.fate == Fate::Delivered) == WebAddress::isTrusted(text, kWebPagesTrusted));
    const auto unnamed =
        WebScriptMessage::read(kWebPagesNames, kWebPagesTrusted, text, kWebPagesTrustedPage, "{}");
    KQ_FUZZ_CHECK(unnamed.fate == Fate::UnknownName || text == OutsideSignIn::kMessageLoginNow);
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(WebPages) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readNavigation(text);
    readOrigin(text);
    readScriptMessage(text);
    return 0;
}
