/*
 * Checks two pieces of logic that run without a screen: the order of the specialty tabs in the two
 * editions, and the address of the analysis page. The tab list depends on the edition, so callers
 * look a tab up by identifier instead of keeping its index. The address is put together from host,
 * skin, language, proxy and a parameter, and is empty when the host is not acceptable.
 */
#include "features/navigation/core/AnalysisPageAddress.h"
#include "features/navigation/core/SpecialtyTabs.h"

#include "foundation/AppSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

TEST(SpecialtyTabsTest, TheEditionDecidesWhereTheLaterTabsStand) {
    struct Case {
        bool publicEdition;
        std::string_view identifier;
        int64_t index;
    };
    // The recommendations tab exists in the public edition alone, at index 5, and pushes the tabs
    // after it one place on: ranking moves from 5 to 6 and money flow from 7 to 8. Tabs before it,
    // such as the warrants at 0, are not shifted.
    const std::vector<Case> cases = {
        {true, SpecialtyTabs::kRanking, 6},    {false, SpecialtyTabs::kRanking, 5},
        {true, SpecialtyTabs::kRecommends, 5}, {false, SpecialtyTabs::kRecommends, SpecialtyTabs::kNotFound},
        {false, SpecialtyTabs::kWarrant, 0},   {false, SpecialtyTabs::kMoneyFlow, 7},
        {true, SpecialtyTabs::kMoneyFlow, 8},  {true, "none", SpecialtyTabs::kNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + (c.publicEdition ? " public" : " broker"));
        EXPECT_EQ(SpecialtyTabs(c.publicEdition).indexOfIdentifier(c.identifier), c.index);
    }
    EXPECT_EQ(SpecialtyTabs(true).tabs().size(), 9u);
    EXPECT_EQ(SpecialtyTabs(false).tabs().size(), 8u);
}

TEST(AnalysisPageAddressTest, QueryFollowsSkinLanguageAndEdition) {
    struct Case {
        const char* name;
        AnalysisPageAddress::Inputs inputs;
        std::string address;
    };
    // Skin 0 gives style=w, while 1 and 2 give style=b. The public edition sends its own fixed
    // proxy value in place of ORG1. Values are percent-encoded, so "A&b=c" becomes A%26b%3Dc and
    // remains one parameter. A host containing a slash or a question mark gives an empty address.
    const std::vector<Case> cases = {
        {"white skin, simplified Chinese",
         {"analysis.example", 0, AppSetting::kLangSimplifiedChinese, "ORG1", false, "P1"},
         "https://analysis.example/"
         "VAROView.aspx?style=w&Lan=CN&proxy=ORG1&fakeParam=P1"},
        {"dark skin, traditional Chinese",
         {"analysis.example", 2, AppSetting::kLangTraditionalChinese, "ORG1", false, "P1"},
         "https://analysis.example/"
         "VAROView.aspx?style=b&Lan=Big&proxy=ORG1&fakeParam=P1"},
        {"public edition, English",
         {"analysis.example", 1, AppSetting::kLangEnglish, "ORG1", true, "P1"},
         "https://analysis.example/"
         "VAROView.aspx?style=b&Lan=EN&proxy=VAZ&fakeParam=P1"},
        {"values cannot add parameters",
         {"analysis.example", 0, AppSetting::kLangSimplifiedChinese, "A&b=c", false, "x#y"},
         "https://analysis.example/"
         "VAROView.aspx?style=w&Lan=CN&proxy=A%26b%3Dc&fakeParam=x%23y"},
        {"no host", {"", 0, 1, "ORG1", false, "P1"}, ""},
        {"a host that carries a path", {"evil.example/x?", 0, 1, "ORG1", false, "P1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnalysisPageAddress::addressFor(c.inputs), c.address);
    }
}

}  // namespace
}  // namespace kq
