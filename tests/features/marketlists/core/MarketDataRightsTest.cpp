/*
 * Checks the answers MarketDataRights gives about what a user may see, mostly by tables of users,
 * codes and expected results. The table tests for quote lists, live data and mainland securities
 * turn a UserCase into an AppUser through shape, build the rights over that user and World's
 * look-ups, and compare. The last two tests set the user up directly. Each table row gets a new
 * user, so no setting carries over from one row to the next.
 */
#include "foundation/AppUser.h"
#include "foundation/VEZServicePackage.h"
#include "marketdata/quotes/MarketDataRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// Codes by market letter: E Hong Kong, N US, A Shenzhen, B Shanghai.
constexpr const char* kHK = "E00700";
// The one code World reports as grey-market. kHK is also a Hong Kong code but without that mark,
// so rows that differ only in these two isolate the grey-market step.
constexpr const char* kHKGrey = "E09999";
constexpr const char* kUS = "NAAPL";
constexpr const char* kConnect = "B600000";  // in the Shanghai connect
constexpr const char* kAHLeg = "A000002";    // one leg of an A+H pair
constexpr const char* kPlainA = "A300001";   // neither

// The look-ups are the test's: which codes are connect-eligible, dual-listed, grey-market today, and whether
// the trading broker lifts the grey-market limit.
struct World {
    bool brokerLiftsGreyLimit = false;

    // Callers write World{}.lookups() on a temporary, so no lambda may capture this: the broker
    // switch is copied in as lift, and the rest compare with constants. The switch works only for
    // organisation 0031, the one shape sets as the user's current trading organisation.
    MarketDataRights::Lookups lookups() const {
        MarketDataRights::Lookups l;
        l.isTong = [](const std::string& code) { return code == kConnect ? 1 : 0; };
        l.isAHPair = [](const std::string& code) { return code == kAHLeg; };
        l.isAnpan = [](const std::string& code) { return code == kHKGrey; };
        l.closeAnpanLimit = [lift = brokerLiftsGreyLimit](const std::string& org) {
            return lift && org == "0031";
        };
        return l;
    }
};

// The default is a home user with no packages. In the tables overSea alone is the broker's user
// abroad, and overSea with ledrinox the public one. The cases name fields with designated
// initializers, which must follow declaration order, so reordering these fields breaks them.
struct UserCase {
    bool overSea = false;
    bool ledrinox = false;
    bool usRights = false;
    bool greyPackage = false;
};

// usRights sets both halves of the US permission, the package and the accepted terms. A test that
// needs just one half has to change the user after this call.
void shape(AppUser& user, const UserCase& c) {
    user.setOverSea(c.overSea);
    user.setLedrinox(c.ledrinox);
    user.setCurrTradeOrg("0031");
    AppUser::ServicePackages packages;
    if (c.usRights) {
        packages.push_back(std::make_shared<VEZServicePackage>(AppUser::kPackUSStandard, 20991231, 300));
    }
    if (c.greyPackage) {
        packages.push_back(std::make_shared<VEZServicePackage>(AppUser::kPackGreyMarket, 20991231, 300));
    }
    user.setServicePackages(packages);
    user.setUSCompliance(c.usRights);
}

TEST(MarketDataRightsTest, UsRightsNeedThePackageAndTheTerms) {
    struct Case {
        bool package;
        bool terms;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{
             {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}}) {
        AppUser user;
        shape(user, {.usRights = c.package});
        // Must follow shape, which has just set the terms equal to the package. In the row {true,
        // false, false} this line turns them off again, leaving a package without terms.
        user.setUSCompliance(c.terms);
        EXPECT_EQ(MarketDataRights(user, World{}.lookups()).hasUSAPermission(), c.expected)
            << c.package << c.terms;
    }
}

TEST(MarketDataRightsTest, QuoteListsOfEachKind) {
    using R = MarketDataRights;
    struct Case {
        UserCase user;
        std::string code;
        int64_t kind;
        bool expected;
    };
    // All three hold US rights, so a refusal in their rows comes from the overseas rules and not
    // from a missing US package.
    const UserCase home{.usRights = true};
    const UserCase brokerAbroad{.overSea = true, .usRights = true};
    const UserCase publicAbroad{.overSea = true, .ledrinox = true, .usRights = true};
    // The list kind counts as well as the code. For the broker's user abroad kPlainA passes as a
    // Shenzhen connect row but fails as an A share, and kConnect passes in its connect list but
    // fails in the watchlist. An empty code passes even under the A-share kind, where kPlainA is
    // refused.
    const std::vector<Case> cases = {
        {home, kPlainA, R::kMarketTypeAShare, true},
        {home, kUS, R::kMarketTypeUS, true},
        {UserCase{}, kUS, R::kMarketTypeUS, false},
        {UserCase{}, kUS, R::kMarketTypeWatchlist, false},
        {UserCase{}, kHK, R::kMarketTypeHongKong, true},
        {brokerAbroad, kConnect, R::kMarketTypeShanghaiConnect, true},
        {brokerAbroad, kPlainA, R::kMarketTypeShenzhenConnect, true},
        {brokerAbroad, kAHLeg, R::kMarketTypeAH, true},
        {brokerAbroad, kPlainA, R::kMarketTypeAShare, false},
        {brokerAbroad, kConnect, R::kMarketTypeWatchlist, false},
        {brokerAbroad, kHK, R::kMarketTypeWatchlist, true},
        {publicAbroad, kConnect, R::kMarketTypeShanghaiConnect, false},
        {publicAbroad, kAHLeg, R::kMarketTypeAH, false},
        {publicAbroad, kUS, R::kMarketTypeUS, true},
        {brokerAbroad, "", R::kMarketTypeAShare, true},
    };
    for (const Case& c : cases) {
        AppUser user;
        shape(user, c.user);
        EXPECT_EQ(MarketDataRights(user, World{}.lookups()).marketHasPermission(c.code, c.kind), c.expected)
            << c.code << " kind " << c.kind << " overSea " << c.user.overSea << " public " << c.user.ledrinox;
    }
}

// The live-data rule and the watchlist-row rule side by side: they differ only in the grey-market step.
TEST(MarketDataRightsTest, LiveDataAndWatchlistRows) {
    struct Case {
        UserCase user;
        bool brokerLifts;
        std::string code;
        std::string type;
        bool channel;
        bool portfolio;
    };
    const UserCase brokerAbroad{.overSea = true};
    const UserCase publicAbroad{.overSea = true, .ledrinox = true};
    // The two columns part only in the grey-market rows with neither the package nor the broker's
    // switch: no live data, yet the watchlist row stays. Type "I" gets kUS past the US check and
    // kPlainA past the overseas check, but does not help a grey-market code.
    const std::vector<Case> cases = {
        {UserCase{}, false, kHK, "A", true, true},
        // Grey market without the package: the trading broker's switch decides, whatever the type.
        {UserCase{}, false, kHKGrey, "A", false, true},
        {UserCase{}, false, kHKGrey, "I", false, true},
        {UserCase{}, true, kHKGrey, "A", true, true},
        {UserCase{.greyPackage = true}, false, kHKGrey, "A", true, true},
        // A US index needs no US rights; a US stock does.
        {UserCase{}, false, kUS, "I", true, true},
        {UserCase{}, false, kUS, "A", false, false},
        {UserCase{.usRights = true}, false, kUS, "A", true, true},
        // Overseas users and mainland securities.
        {publicAbroad, false, kPlainA, "I", true, true},
        {publicAbroad, false, kConnect, "A", false, false},
        {brokerAbroad, false, kConnect, "A", true, true},
        {brokerAbroad, false, kAHLeg, "A", true, true},
        {brokerAbroad, false, kPlainA, "A", false, false},
        {UserCase{}, false, kPlainA, "A", true, true},
        {brokerAbroad, false, "", "", true, true},
    };
    for (const Case& c : cases) {
        AppUser user;
        shape(user, c.user);
        const MarketDataRights rights(user, World{c.brokerLifts}.lookups());
        EXPECT_EQ(rights.hasChannelPermission(c.code, c.type), c.channel) << c.code << " " << c.type;
        EXPECT_EQ(rights.hasPortfolioPermission(c.code, c.type), c.portfolio) << c.code << " " << c.type;
    }
}

// This rule sees neither list kind nor security type, only user and code. So kConnect passes here
// for the broker's user abroad, although the same user is refused it under the watchlist kind in
// QuoteListsOfEachKind.
TEST(MarketDataRightsTest, OverseasMainlandRule) {
    struct Case {
        UserCase user;
        std::string code;
        bool expected;
    };
    const UserCase brokerAbroad{.overSea = true};
    const std::vector<Case> cases = {
        {UserCase{}, kPlainA, true},    {brokerAbroad, kHK, true},
        {brokerAbroad, kConnect, true}, {brokerAbroad, kAHLeg, true},
        {brokerAbroad, kPlainA, false}, {UserCase{.overSea = true, .ledrinox = true}, kConnect, false},
    };
    for (const Case& c : cases) {
        AppUser user;
        shape(user, c.user);
        EXPECT_EQ(MarketDataRights(user, World{}.lookups()).hasOverSeaInFSPermission(c.code), c.expected)
            << c.code;
    }
}

TEST(MarketDataRightsTest, HongKongRealTimeFollowsThePackages) {
    AppUser user;
    EXPECT_FALSE(MarketDataRights(user, World{}.lookups()).hasRealHkPermissionInMarket());
    user.setServicePackages(AppUser::ServicePackages{
        std::make_shared<VEZServicePackage>(AppUser::kPackHKStandard, 20991231, 300)});
    // Asks a newly built rights object, so the check holds whether the packages are read at
    // construction or at the call.
    EXPECT_TRUE(MarketDataRights(user, World{}.lookups()).hasRealHkPermissionInMarket());
}

TEST(MarketDataRightsTest, WatchlistPath) {
    struct Case {
        int16_t loginType;
        bool realTimeHK;
        std::optional<std::string> uapid;
        bool expected;
    };
    // With the market-data-only login the answer is the opposite of real-time Hong Kong rights.
    // With login type 0 those rights change nothing and the UAPID decides: "0031.880001" is the
    // organisation and account set below joined by a dot, so it passes, while "10086" does not
    // match and fails.
    const std::vector<Case> cases = {
        {AppUser::kLoginMarketDataOnly, false, "10086", true},
        {AppUser::kLoginMarketDataOnly, true, "10086", false},
        {0, false, "0031.880001", true},
        {0, true, "0031.880001", true},
        {0, true, "10086", false},
        {0, false, "10086", false},
    };
    for (const Case& c : cases) {
        AppUser user;
        user.setOrg("0031");
        user.setAccount("880001");
        user.setUAPID(c.uapid);
        user.setLoginType(c.loginType);
        if (c.realTimeHK) {
            user.setServicePackages(AppUser::ServicePackages{
                std::make_shared<VEZServicePackage>(AppUser::kPackHKStandard, 20991231, 300)});
        }
        EXPECT_EQ(MarketDataRights(user, World{}.lookups()).shouldSynchronizePortfolio(), c.expected)
            << c.loginType << " " << c.realTimeHK << " " << c.uapid.value_or("-");
    }
}

}  // namespace
}  // namespace kq::test
