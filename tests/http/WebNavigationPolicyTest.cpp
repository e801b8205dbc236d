#include "foundation/AppSetting.h"
#include "http/WebNavigationPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

using Action = WebNavigationPolicy::Action;

struct PolicyCase {
    const char* url;
    bool pdfToDesktop;
    const char* operatorQuery;
    Action action;
    const char* instead;
};

TEST(WebNavigationPolicyTest, DecidesEveryKindOfAddress) {
    const PolicyCase cases[] = {
        {"https://news.example/a.html", false, "", Action::Allow, ""},
        {"http://news.example/a.html", false, "", Action::Allow, ""},
        {"about:blank", false, "", Action::Allow, ""},
        {"about:config", false, "", Action::Refuse, ""},
        {"file:///etc/passwd", false, "", Action::Refuse, ""},
        {"javascript:alert(1)", false, "", Action::Refuse, ""},
        {"data:text/html,<p>x</p>", false, "", Action::Refuse, ""},
        {"kqterminal://open?code=700", false, "", Action::Refuse, ""},
        {"ftp://files.example/a.pdf", true, "", Action::Refuse, ""},
        {"https:///no-host", false, "", Action::Refuse, ""},
        {"not an address", false, "", Action::Refuse, ""},
        // PDF files go to the desktop only where the page says so, in any case of the extension.
        {"https://ipo.example/doc/Prospectus.PDF", true, "", Action::OpenInDesktopBrowser, ""},
        {"https://ipo.example/doc/prospectus.pdf", false, "", Action::Allow, ""},
        {"https://ipo.example/pdf/list", true, "", Action::Allow, ""},
        // The operator's pages: an address without a query is loaded again with the skin and language; one
        // with a query loads as it is, PDF or not.
        {"https://ipo.example/list", true, "style=w&Lan=CN", Action::LoadInstead,
         "https://ipo.example/list?style=w&Lan=CN"},
        {"https://ipo.example/list#top", false, "style=w&Lan=CN", Action::LoadInstead,
         "https://ipo.example/list?style=w&Lan=CN#top"},
        {"https://ipo.example/list?style=w&Lan=CN", true, "style=w&Lan=CN", Action::Allow, ""},
        {"https://ipo.example/doc/a.pdf?v=1", true, "style=w&Lan=CN", Action::Allow, ""},
        {"https://ipo.example/doc/a.pdf", true, "style=w&Lan=CN", Action::OpenInDesktopBrowser, ""},
        {"file:///tmp/list", false, "style=w&Lan=CN", Action::Refuse, ""},
    };
    for (const PolicyCase& c : cases) {
        WebNavigationPolicy policy;
        policy.pdfToDesktopBrowser = c.pdfToDesktop;
        policy.operatorQuery = c.operatorQuery;
        const auto decision = policy.decide(c.url);
        EXPECT_EQ(decision.action, c.action) << c.url;
        if (c.action == Action::LoadInstead) {
            EXPECT_EQ(decision.url, c.instead) << c.url;
        }
        if (c.action == Action::OpenInDesktopBrowser) {
            EXPECT_EQ(decision.url, c.url);
        }
    }
}

TEST(WebNavigationPolicyTest, StyleAndLanguageFollowTheSkinAndTheLanguage) {
    EXPECT_EQ(WebNavigationPolicy::styleAndLanguageQuery(AppSetting::kSkinWhite, 1), "style=w&Lan=CN");
    EXPECT_EQ(WebNavigationPolicy::styleAndLanguageQuery(1, AppSetting::kLangTraditionalChinese),
              "style=b&Lan=Big");
    EXPECT_EQ(WebNavigationPolicy::styleAndLanguageQuery(2, AppSetting::kLangEnglish), "style=b&Lan=EN");
}

}  // namespace
}  // namespace kq
