/*
 * Checks the number requestDataRulesWithStock returns for a stock code, given the user's USBMP and
 * overseas flags and a rule for mainland codes. That rule comes from the block tree or from a
 * function handed to the constructor. Both flags live on the shared default user, so the tests
 * that read a result set them first.
 */
#include "features/stockdetail/core/KQGetDataRules.h"

#include "StockDetailTestSupport.h"

#include <stdexcept>

namespace kq::test {
namespace {

class KQGetDataRulesTest : public StockDetailFixture {};

TEST_F(KQGetDataRulesTest, RuleByMarketAndRights) {
    struct Case {
        std::string code;
        bool usbmp;
        bool overSea;
        int64_t rule;
    };
    // The E codes and the empty code get 2 in these rows. N codes get 0 with USBMP set and 2
    // without; A000001 drops from 2 to 0 once the user is overseas.
    for (const Case& c : std::vector<Case>{{"E00700", true, true, 2},
                                           {"E12345", true, false, 2},
                                           {"NAAPL", true, false, 0},
                                           {"NAAPL", false, false, 2},
                                           {"NDJI", true, true, 0},
                                           {"A000001", false, false, 2},
                                           {"A000001", false, true, 0},
                                           {"C430001", false, true, 0},
                                           {"", false, false, 2}}) {
        AppUser::defaultUser().setUSBMP(c.usbmp);
        AppUser::defaultUser().setOverSea(c.overSea);
        EXPECT_EQ(
            KQGetDataRules(AppUser::defaultUser(), *m_tables->blockTree).requestDataRulesWithStock(c.code),
            c.rule)
            << c.code;
    }
}

TEST_F(KQGetDataRulesTest, TheGivenOverseasRuleDecidesMainlandCodes) {
    AppUser::defaultUser().setUSBMP(false);
    AppUser::defaultUser().setOverSea(true);
    const KQGetDataRules rules(AppUser::defaultUser(),
                               [](const std::string& code) { return code == "B600000"; });
    EXPECT_EQ(rules.requestDataRulesWithStock("B600000"), 2);
    EXPECT_EQ(rules.requestDataRulesWithStock("A000001"), 0);
}

TEST_F(KQGetDataRulesTest, RulesMadeWithoutAnOverseasRuleAreRefused) {
    // An empty function is rejected in the constructor, before a code is asked about.
    EXPECT_THROW(KQGetDataRules(AppUser::defaultUser(), KQGetDataRules::OverSeaPermission{}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace kq::test
