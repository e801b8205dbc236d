/*
 * Checks that a form is made only for an https address with account and session both present, then
 * follows one form through its HTML and its data URL. The same form feeds both outputs, so the
 * decoded URL can be compared with the page text byte for byte.
 */
#include <gtest/gtest.h>

#include "features/trade/orders/core/BrokerIpoPage.h"
#include "platform/Crypto.h"

namespace kq::test {
namespace {

TEST(BrokerIpoPageTest, PostsEscapedFieldsOnlyOverHttps) {
    struct Case {
        const char* name;
        std::optional<std::string> address;
        std::optional<std::string> account;
        std::optional<std::string> session;
        bool made;
    };
    const std::vector<Case> cases = {
        {"https page", "https://ipo.example.com/apply", "D001", "S1", true},
        {"plain http refused", "http://ipo.example.com/apply", "D001", "S1", false},
        {"script address refused", "javascript:alert(1)", "D001", "S1", false},
        {"no address", std::nullopt, "D001", "S1", false},
        {"no account", "https://ipo.example.com", std::nullopt, "S1", false},
        {"no session", "https://ipo.example.com", "D001", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrokerIpoPage::form(c.address, c.account, c.session).has_value(), c.made) << c.name;
    }
    // Each value holds characters that would end its attribute or open a script if written raw: an
    // ampersand, a double quote and a closing tag.
    const auto form = BrokerIpoPage::form(std::string("https://ipo.example.com/a?b=1&c=2"),
                                          std::string("D\"001"), std::string("</script><script>x()"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->fields.size(), 4u);
    EXPECT_EQ(form->fields[3], (std::pair<std::string, std::string>{"Lan", "zh-HK"}));
    const std::string page = BrokerIpoPage::html(*form);
    EXPECT_NE(page.find("action=\"https://ipo.example.com/a?b=1&amp;c=2\""), std::string::npos);
    EXPECT_NE(page.find("value=\"D&quot;001\""), std::string::npos);
    EXPECT_NE(page.find("value=\"&lt;/script&gt;&lt;script&gt;x()\""), std::string::npos);
    // Finding the escaped copy does not rule out a raw one elsewhere in the page, so its absence
    // is checked too.
    EXPECT_EQ(page.find("<script>x()"), std::string::npos);
    const std::string url = BrokerIpoPage::dataUrl(*form);
    const std::string prefix = "data:text/html;charset=utf-8;base64,";
    // With position 0, rfind matches only at the very start; the substr below relies on the prefix
    // being there.
    ASSERT_EQ(url.rfind(prefix, 0), 0u);
    const auto decoded = Crypto::base64Decode(url.substr(prefix.size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), page);
}

}  // namespace
}  // namespace kq::test
