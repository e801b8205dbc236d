/*
 * Checks the user record that the rest of the program reads and observes: its defaults, the rights
 * derived from service packages, login identities, display names and broker switches. Setters
 * change the record at once, but observers are called later on the main queue, so a test drains
 * the queue with deliver() before it looks at what they recorded. Most behaviour is laid out in
 * tables that reuse one record, which also shows that values are computed afresh from one case to
 * the next. The overseas switch and the default user are shared by the process and must be put
 * back after use.
 */
#include "foundation/AppUser.h"

#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "foundation/VEZServicePackage.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

// The default of 30 days keeps a package far from expiry, so tests that do not care about
// reminders get none from paid packages.
std::shared_ptr<VEZServicePackage> package(int32_t id, int64_t days = 30) {
    return std::make_shared<VEZServicePackage>(id, 20300101, days);
}

// Observers hear the record on the main queue; this test thread is the main thread.
void deliver() {
    MainQueue::shared().drain();
}

// Each test gets its own record instead of the default user. The overseas switch is static and
// outlives that record, so TearDown turns it off; left on, it would make the users of later tests
// overseas.
class AppUserTest : public ::testing::Test {
protected:
    void TearDown() override { AppUser::setOverSeaSwitch(false); }
    AppUser user;
};

TEST_F(AppUserTest, StartsWithThePublicEditionDefaults) {
    EXPECT_EQ(user.org(), "KTH");
    EXPECT_TRUE(user.isLedrinox());
    EXPECT_EQ(user.hkAuthority(), 2);
    EXPECT_TRUE(user.isUSBMP());
    EXPECT_FALSE(user.isTradeSimulate());
    // The free application is open until the package service says it is used up.
    EXPECT_FALSE(user.applyPkgForFreeOver());
    EXPECT_FALSE(user.hasAnpanLimit());
    EXPECT_FALSE(user.UAPID());
    EXPECT_EQ(user.visitorAccount(), "varo_visitor");

    // An absent package list must give the same rights as a new record.
    user.setServicePackages(std::nullopt);
    EXPECT_EQ(user.hkAuthority(), 2);
    EXPECT_TRUE(user.isUSBMP());
    EXPECT_FALSE(user.hasAnpanLimit());
    EXPECT_EQ(user.trialServicePkg(), nullptr);
}

// HK packages set hkAuthority to 0, US packages clear isUSBMP, and 30220 sets only the grey-market
// limit. A paid package is reminded of near its end: 3 days left counts, 4 does not. Trials 7 and
// 30901 are reminded of whatever days they have, unless a paid HK package is present.
TEST_F(AppUserTest, ServicePackagesDeriveTheRights) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int64_t>> packages;  // id, days left
        int64_t hkAuthority;
        bool usbmp;
        bool anpan;
        std::optional<size_t> trial;  // index of the reminded package
    };
    const Case cases[] = {
        {"paid HK package hides the trial", {{30901, 10}, {30000, 2}}, 0, true, false, 1},
        {"seven-day trial alone", {{7, 5}}, 0, true, false, 0},
        {"trial 30901 alone", {{30901, 40}}, 0, true, false, 0},
        {"30900 is real time but no trial", {{30900, 1}}, 0, true, false, std::nullopt},
        {"US package far from expiry", {{30700, 5}}, 2, false, false, std::nullopt},
        {"US package about to expire", {{30710, 3}}, 2, false, false, 0},
        {"HK package far from expiry", {{30100, 4}}, 0, true, false, std::nullopt},
        {"HK package about to expire", {{30200, 0}}, 0, true, false, 0},
        {"HK count without candidate falls to US", {{30000, 9}, {30720, 1}}, 0, false, false, 1},
        {"later candidate replaces earlier", {{30000, 1}, {30100, 2}}, 0, true, false, 1},
        {"grey market", {{30220, 1}}, 2, true, true, std::nullopt},
        {"unknown ids change nothing", {{30210, 1}, {30300, 1}}, 2, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        AppUser::ServicePackages packages;
        for (const auto& [id, days] : c.packages) {
            packages.push_back(package(id, days));
        }
        // The record is reused, so each assignment must start from the defaults. A grey-market
        // limit kept from the case before would fail the one with unknown ids.
        user.setServicePackages(packages);
        EXPECT_EQ(user.hkAuthority(), c.hkAuthority) << c.name;
        EXPECT_EQ(user.isUSBMP(), c.usbmp) << c.name;
        EXPECT_EQ(user.hasAnpanLimit(), c.anpan) << c.name;
        // Compares pointers: the reminded package must be the very object from the list, not a
        // copy.
        EXPECT_EQ(user.trialServicePkg(), c.trial ? packages[*c.trial] : nullptr) << c.name;
        ASSERT_TRUE(user.servicePackages()) << c.name;
        EXPECT_EQ(user.servicePackages()->size(), packages.size()) << c.name;
    }
    // A later absent list puts every right back.
    user.setServicePackages(std::nullopt);
    EXPECT_EQ(user.hkAuthority(), 2);
    EXPECT_TRUE(user.isUSBMP());
    EXPECT_EQ(user.trialServicePkg(), nullptr);
}

// The label shows trial, real time or delayed for HK, then whether US rights exist. Trial wins
// over real time, so 30000 with 30901 reads as trial while 30000 alone reads as real time. An
// absent account is shown as two dashes.
TEST_F(AppUserTest, StatusLineNamesTheRights) {
    struct Case {
        std::vector<int32_t> ids;
        const char* expected;
    };
    user.setLoginType(AppUser::kLoginPassport);
    user.setAccount("13800000000");
    for (const Case& c : {Case{{7}, "13800000000【HK试用 US无权限】"},
                          Case{{30000, 30901}, "13800000000【HK试用 US无权限】"},
                          Case{{30000}, "13800000000【HK实时 US无权限】"},
                          Case{{30700}, "13800000000【HK延迟 US有权限】"}, Case{{}, "13800000000【HK延迟 US无权限】"}}) {
        AppUser::ServicePackages packages;
        for (int32_t id : c.ids) {
            packages.push_back(package(id));
        }
        user.setServicePackages(packages);
        EXPECT_EQ(user.getAccountNameForRiHuo(), c.expected);
    }
    user.setAccount(std::nullopt);
    EXPECT_EQ(user.getAccountNameForRiHuo(), "--【HK延迟 US无权限】");
}

TEST_F(AppUserTest, ObserversHearEveryAssignmentInOrder) {
    std::vector<int64_t> hk;
    int trialCalls = 0;
    int everything = 0;
    // Each announcement carries the value of its own assignment, but the record is read as it
    // stands at delivery. The first one therefore carries 2 while hkAuthority() already returns 0.
    auto hkToken = user.addObserver(std::string(AppUser::kKeyHkAuthority), [&](const Notification& n) {
        EXPECT_EQ(n.object, &user);
        hk.push_back(n.userInfo.at("new").get<int64_t>());
        // Reading the record from inside the announcement must not deadlock.
        EXPECT_EQ(user.hkAuthority(), 0);
    });
    auto trialToken = user.addObserver(std::string(AppUser::kKeyTrialServicePkg),
                                       [&](const Notification&) { ++trialCalls; });
    // An empty key observes all fields.
    auto allToken = user.addObserver("", [&](const Notification&) { ++everything; });

    user.setServicePackages(AppUser::ServicePackages{package(30000)});
    EXPECT_TRUE(hk.empty());  // not on the setter's thread
    deliver();
    // Setting packages first resets the right to 2 and then derives 0 from package 30000, and both
    // steps are announced.
    EXPECT_EQ(hk, (std::vector<int64_t>{2, 0}));
    EXPECT_EQ(trialCalls, 1);
    EXPECT_GT(everything, 3);

    user.setHkAuthority(0);
    hkToken.reset();  // removed after the assignment, before delivery: not called
    deliver();
    EXPECT_EQ(hk.size(), 2u);
    EXPECT_EQ(trialCalls, 1);
}

// Observers are told of assignments, not of changes, so two assignments of the current value give
// two calls. Code that assigns a field from its own observer cannot rely on an equal value to end
// the loop.
TEST_F(AppUserTest, UnchangedValuesAreAnnouncedToo) {
    struct Observed {
        std::string key;
        std::function<void()> assign;
    };
    const std::vector<Observed> fields = {
        {"hkAuthority", [&] { user.setHkAuthority(user.hkAuthority()); }},
        {"applyPkgForFreeOver", [&] { user.setApplyPkgForFreeOver(user.applyPkgForFreeOver()); }},
        {"m_mobilePhone", [&] { user.setMobilePhone(user.mobilePhone()); }},
        {"trialServicePkg", [&] { user.setTrialServicePkg(user.trialServicePkg()); }},
        {"status", [&] { user.setStatus(user.status()); }},
    };
    for (const Observed& field : fields) {
        int calls = 0;
        // Declared after calls, so it is released first and no callback can reach a counter that
        // is gone.
        auto token = user.addObserver(field.key, [&](const Notification& n) {
            EXPECT_EQ(n.userInfo.at("key"), field.key);
            ++calls;
        });
        field.assign();
        field.assign();
        deliver();
        EXPECT_EQ(calls, 2) << field.key;
    }
}

// Password and session changes are still announced, but without the new value, so an observer of
// all fields, such as a log, does not receive them.
TEST_F(AppUserTest, SecretsAreAnnouncedWithoutTheirValue) {
    std::vector<nlohmann::json> infos;
    auto token = user.addObserver("", [&](const Notification& n) { infos.push_back(n.userInfo); });
    user.setPassword("hunter2");
    user.setSession("s3ss10n");
    user.setAccount("name");
    deliver();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_FALSE(infos[0].contains("new"));
    EXPECT_FALSE(infos[1].contains("new"));
    EXPECT_EQ(infos[2].at("new"), "name");
}

// The token is released after its record is gone and must not touch it. Reaching the end without a
// crash is the whole check.
TEST_F(AppUserTest, ObserversOutlivingTheRecordAreHarmless) {
    ObserverToken token;
    {
        AppUser shortLived;
        token = shortLived.addObserver("status", [](const Notification&) {});
    }
    token.reset();
    SUCCEED();
}

// A new organisation drops the HK right that package 30000 gave. Code that sets both must set the
// organisation first, or the derived right is lost.
TEST_F(AppUserTest, SettingTheOrganisationResetsHongKongRights) {
    user.setServicePackages(AppUser::ServicePackages{package(30000)});
    ASSERT_EQ(user.hkAuthority(), 0);
    user.setOrg("ABC");
    EXPECT_EQ(user.org(), "ABC");
    EXPECT_EQ(user.hkAuthority(), 2);
}

// Once Uid is set, UAPID() returns it and a later setUAPID() has no visible effect.
TEST_F(AppUserTest, UserIdPrefersTheAccountLoginId) {
    user.setUAPID("passport");
    EXPECT_EQ(user.UAPID(), "passport");
    user.setUid("uid");
    EXPECT_EQ(user.UAPID(), "uid");
    user.setUAPID("other");
    EXPECT_EQ(user.UAPID(), "uid");
    // Present but empty still wins: the record tells "set" from "absent".
    user.setUid("");
    EXPECT_EQ(user.UAPID(), "");
}

// Types 1, 2, 4 and 5 show the nickname; without one, types 1 and 2 give two dashes even though an
// account is present. Type 0 shows the profile name if there is one and otherwise the account.
// Types 3, 6 and 7 show the account, or two dashes when it is absent.
TEST_F(AppUserTest, DisplayName) {
    struct Case {
        std::optional<std::string> unn;
        int16_t loginType;
        std::optional<std::string> account;
        std::optional<std::string> nickName;
        std::string expected;
    };
    const Case cases[] = {
        {"", 2, "acc", "nick", "nick"},
        {"", 2, "acc", std::nullopt, "--"},
        {std::nullopt, 5, "acc", "fb", "fb"},
        {"Profile", 1, "acc", "qq", "qq"},
        {"Profile", 1, "acc", std::nullopt, "--"},
        {"Profile", 0, "acc", "nick", "Profile"},
        {std::nullopt, 0, "acc", "nick", "acc"},
        {std::nullopt, 3, "138", "nick", "138"},
        {std::nullopt, 6, "broker", "nick", "broker"},
        {std::nullopt, 7, std::nullopt, "nick", "--"},
        {std::nullopt, 4, "acc", "wx", "wx"},
    };
    for (const Case& c : cases) {
        user.setUnn(c.unn);
        user.setLoginType(c.loginType);
        user.setAccount(c.account);
        user.setNickName(c.nickName);
        EXPECT_EQ(user.getAccountName(), c.expected) << c.loginType << " " << c.unn.value_or("(absent)");
    }
}

// A dropped account's record keeps no password for whoever still holds it.
TEST_F(AppUserTest, TradeAccounts) {
    const auto withPasswords = [] {
        auto record = std::make_shared<UserTradeAccountInfor>();
        record->setLoginpassword(std::string("login-secret"));
        record->setTradepassword(std::string("trade-secret"));
        record->setEncryptTradePassword(std::string("encrypted-secret"));
        record->setTradeaccount(std::string("80000001"));
        return record;
    };
    // The passwords must be absent, not merely empty.
    const auto keepsNoPassword = [](const UserTradeAccountInfor& record) {
        return !record.Loginpassword() && !record.Tradepassword() && !record.encryptTradePassword();
    };
    // The test keeps its own pointers, so it can look into the records after the user has dropped
    // them.
    auto a = withPasswords();
    auto b = withPasswords();
    user.setTradeUserForKey(a, "A");
    user.setTradeUserForKey(b, "B");
    EXPECT_EQ(user.findTradeUser("A"), a);
    EXPECT_EQ(user.findTradeUser("C"), nullptr);

    // Absent, empty and unknown keys remove nothing, so both accounts are still there.
    user.delCurTradeAccount(std::string());
    user.delCurTradeAccount(std::nullopt);
    user.delCurTradeAccount("C");
    EXPECT_EQ(user.mUserTradeAccount().size(), 2u);
    user.delCurTradeAccount("A");
    EXPECT_EQ(user.findTradeUser("A"), nullptr);
    // Removal wipes the passwords in the shared record itself but leaves the account number, and
    // the other account is untouched.
    EXPECT_TRUE(keepsNoPassword(*a));
    EXPECT_EQ(a->Tradeaccount(), "80000001");
    EXPECT_EQ(user.findTradeUser("B"), b);
    EXPECT_EQ(b->Tradepassword(), "trade-secret");
    user.delAllTradeAccount();
    EXPECT_TRUE(user.mUserTradeAccount().empty());
    EXPECT_TRUE(keepsNoPassword(*b));
}

// The configuration shares these objects with the test. Flags changed after setTradeConfigForOrg()
// are expected to show in the next query, so the answers must not be cached.
TEST_F(AppUserTest, MarketServiceSwitchesFollowTheBrokerConfiguration) {
    auto overSea = std::make_shared<overSeaService>();
    auto mainLand = std::make_shared<mainLandService>();
    auto switches = std::make_shared<MarketServiceSwitch>();
    switches->setOverSea(overSea);
    switches->setMainLand(mainLand);
    auto config = std::make_shared<JQWTradeConfig>();
    config->setMarketService(switches);
    user.setTradeConfigForOrg(config, "BRK");
    EXPECT_EQ(user.tradeConfigForOrg("BRK"), config);

    struct Case {
        bool ledrinox;
        const char* currTradeOrg;
        bool overSeaRemoves;
        bool mainLandRemoves;
        bool userOverSea;
        bool processSwitch;
        bool expected;
    };
    // A removal applies only outside the public edition, with a configuration for the selected
    // broker, and from the group the user belongs to. In the third row an overseas user meets an
    // overseas removal and gets true; in the fourth a mainland user meets the same flags and gets
    // false.
    const Case cases[] = {
        {true, "BRK", true, true, true, false, false},     // never in the public edition
        {true, "BRK", true, true, false, false, false},
        {false, "BRK", true, false, true, false, true},    // overseas user, overseas removal
        {false, "BRK", true, false, false, false, false},  // mainland user, overseas removal only
        {false, "BRK", false, true, false, false, true},   // mainland user, mainland removal
        {false, "BRK", false, true, true, false, false},
        {false, "BRK", true, false, false, true, true},    // the process switch makes the user overseas
        {false, "NONE", true, true, true, false, false},   // no configuration for the broker
        {false, nullptr, true, true, true, false, false},  // no broker selected
    };
    for (const Case& c : cases) {
        user.setLedrinox(c.ledrinox);
        user.setCurrTradeOrg(c.currTradeOrg ? std::optional<std::string>(c.currTradeOrg) : std::nullopt);
        user.setOverSea(c.userOverSea);
        AppUser::setOverSeaSwitch(c.processSwitch);
        // The casts give both pointers one common type, which the braced list needs. All three
        // flags of a group get the same value, so one expected result serves the three queries.
        for (MarketServiceFlags* flags : {static_cast<MarketServiceFlags*>(overSea.get()),
                                          static_cast<MarketServiceFlags*>(mainLand.get())}) {
            const bool on = flags == overSea.get() ? c.overSeaRemoves : c.mainLandRemoves;
            flags->setRemoveAService(on);
            flags->setRemoveHGTService(on);
            flags->setRemoveSGTervice(on);
        }
        const auto index = &c - cases;
        EXPECT_EQ(user.isRemoveAService(), c.expected) << index;
        EXPECT_EQ(user.isRemoveHGTService(), c.expected) << index;
        EXPECT_EQ(user.isRemoveSGTervice(), c.expected) << index;
    }

    // Each query reads its own switch.
    user.setLedrinox(false);
    user.setCurrTradeOrg("BRK");
    user.setOverSea(false);
    AppUser::setOverSeaSwitch(false);
    *mainLand = mainLandService{};
    // Only this flag is on, so a query that reads a neighbour's flag fails.
    mainLand->setRemoveHGTService(true);
    EXPECT_FALSE(user.isRemoveAService());
    EXPECT_TRUE(user.isRemoveHGTService());
    EXPECT_FALSE(user.isRemoveSGTervice());
    // A configuration without switches removes nothing.
    config->setMarketService(nullptr);
    EXPECT_FALSE(user.isRemoveHGTService());
}

// The switch can only add: when it is on, a user marked as not overseas still counts as overseas.
TEST_F(AppUserTest, OverseasSwitchOverridesTheUsersFlag) {
    EXPECT_FALSE(user.isOverSea());
    user.setOverSea(true);
    EXPECT_TRUE(user.isOverSea());
    user.setOverSea(false);
    AppUser::setOverSeaSwitch(true);
    EXPECT_TRUE(user.isOverSea());
}

// The id is special when it equals organisation, dot, account: ABC.123 matches and ABC.124 does
// not. Uid takes precedence here too, so setting it to ABC.123 makes the match although UAPID
// still differs.
TEST_F(AppUserTest, BrokerLoginIdentities) {
    user.setOrg("ABC");
    user.setAccount("123");
    user.setUAPID("ABC.123");
    EXPECT_TRUE(user.specialUAPID());
    user.setUAPID("ABC.124");
    EXPECT_FALSE(user.specialUAPID());
    user.setUid("ABC.123");
    EXPECT_TRUE(user.specialUAPID());
    user.setAccount(std::nullopt);
    EXPECT_FALSE(user.specialUAPID());

    // This check needs the public edition, a broker login and no phone number, where an empty
    // number counts as none.
    user.setLoginType(AppUser::kLoginBroker);
    EXPECT_TRUE(user.specialKTHID());
    user.setMobilePhone("");
    EXPECT_TRUE(user.specialKTHID());
    user.setMobilePhone("13800000000");
    EXPECT_FALSE(user.specialKTHID());
    user.setMobilePhone(std::nullopt);
    user.setLedrinox(false);
    EXPECT_FALSE(user.specialKTHID());
}

// The session stands in when the stored id is absent or empty. A broker login in the public
// edition also uses the session but does not erase the stored id, which returns once the edition
// flag is off.
TEST_F(AppUserTest, SimulatedTradeId) {
    user.setSession("session");
    EXPECT_EQ(user.simulatetradeuid(), "session");  // none stored
    user.setSimulatetradeuid("");
    EXPECT_EQ(user.simulatetradeuid(), "session");
    user.setSimulatetradeuid("sim");
    EXPECT_EQ(user.simulatetradeuid(), "sim");
    user.setLoginType(AppUser::kLoginBroker);
    EXPECT_EQ(user.simulatetradeuid(), "session");  // public edition, broker login
    user.setLedrinox(false);
    EXPECT_EQ(user.simulatetradeuid(), "sim");
}

// The public edition compares the login account with the special one. Otherwise type 6 compares
// the current trade account, type 7 accepts the special or the visitor account, and type 0 does
// not match. Two absent values are not a match, as the third row shows.
TEST_F(AppUserTest, StoreReviewAccount) {
    struct Case {
        bool ledrinox;
        int16_t loginType;
        std::optional<std::string> account;
        std::optional<std::string> currTradeaccount;
        std::optional<std::string> special;
        bool expected;
    };
    const Case cases[] = {
        {true, 0, "review", std::nullopt, "review", true},
        {true, 0, "other", "review", "review", false},
        {true, 0, std::nullopt, std::nullopt, std::nullopt, false},
        {false, 6, "other", "review", "review", true},
        {false, 6, "review", "other", "review", false},
        {false, 7, "review", std::nullopt, "review", true},
        {false, 7, "varo_visitor", std::nullopt, std::nullopt, true},
        {false, 7, "other", std::nullopt, "review", false},
        {false, 0, "review", "review", "review", false},
    };
    for (const Case& c : cases) {
        user.setLedrinox(c.ledrinox);
        user.setLoginType(c.loginType);
        user.setAccount(c.account);
        user.setCurrTradeaccount(c.currTradeaccount);
        user.setMacAppStoreAccount(c.special);
        EXPECT_EQ(user.isMacAppStoreSpecialAccount(), c.expected) << &c - cases;
    }
    // The visitor account is a setting.
    user.setLedrinox(false);
    user.setLoginType(7);
    user.setAccount("guest");
    user.setMacAppStoreAccount(std::nullopt);
    EXPECT_FALSE(user.isMacAppStoreSpecialAccount());
    user.setVisitorAccount("guest");
    EXPECT_TRUE(user.isMacAppStoreSpecialAccount());
}

TEST_F(AppUserTest, CleanForgetsTheFailedLoginOnly) {
    user.setAccount("acc");
    user.setPassword("pw");
    user.setNickName("nick");
    user.setImageURL("http://img");
    user.setLoginType(AppUser::kLoginBroker);
    // Moves the rights off their defaults, so the reset can be seen: 7 changes HK, 30700 changes
    // US and 30220 sets the grey-market limit.
    user.setServicePackages(AppUser::ServicePackages{package(7), package(30700), package(30220)});
    user.setNeedupdatePortfolio(true);
    user.setSession("session");
    user.setUAPID("id");
    user.setOrg("ABC");
    user.setTradeUserForKey(std::make_shared<UserTradeAccountInfor>(), "ABC");

    std::vector<int64_t> hk;
    // The assignments above are still waiting in the queue when this observer is added, and it
    // must not hear them. Only the single reset to 2 made by clean() arrives.
    auto token = user.addObserver("hkAuthority", [&](const Notification& n) {
        hk.push_back(n.userInfo.at("new").get<int64_t>());
    });
    user.clean();
    deliver();

    EXPECT_FALSE(user.account());
    EXPECT_FALSE(user.password());
    EXPECT_FALSE(user.nickName());
    EXPECT_FALSE(user.imageURL());
    EXPECT_EQ(user.loginType(), 0);
    EXPECT_FALSE(user.servicePackages());
    EXPECT_EQ(user.hkAuthority(), 2);
    EXPECT_TRUE(user.isUSBMP());
    EXPECT_FALSE(user.hasAnpanLimit());
    EXPECT_EQ(user.trialServicePkg(), nullptr);
    EXPECT_FALSE(user.needupdatePortfolio());
    EXPECT_EQ(hk, std::vector<int64_t>{2});
    // Session, ids, organisation and trade accounts stay.
    EXPECT_EQ(user.session(), "session");
    EXPECT_EQ(user.UAPID(), "id");
    EXPECT_EQ(user.org(), "ABC");
    EXPECT_NE(user.findTradeUser("ABC"), nullptr);
}

// Without a provider the list is empty instead of failing.
TEST_F(AppUserTest, PortfolioCodesComeFromTheWatchlistStore) {
    EXPECT_TRUE(user.portfolioCodes().empty());
    std::vector<std::string> codes = {"00700", "AAPL"};
    user.setPortfolioCodesProvider([&] { return codes; });
    EXPECT_EQ(user.portfolioCodes(), codes);
    codes.push_back("600000");
    EXPECT_EQ(user.portfolioCodes().size(), 3u);  // read each time
}

// Two threads write while two read, and the test mainly has to finish without a crash or deadlock.
// The count is only checked to be above zero.
TEST_F(AppUserTest, WritersAndReadersOnSeveralThreads) {
    std::atomic<int> announced{0};
    auto token = user.addObserver("", [&](const Notification&) { ++announced; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (t % 2 == 0) {
                    user.setAccount("account" + std::to_string(i));
                    // Alternates between 30000 and 30700, so the HK and US rights keep changing
                    // under the readers.
                    user.setServicePackages(AppUser::ServicePackages{package(30000 + (i % 2) * 700)});
                } else {
                    (void)user.getAccountNameForRiHuo();
                    (void)user.isMacAppStoreSpecialAccount();
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Drained after the joins, so the announcements of all writers are already queued.
    deliver();
    EXPECT_GT(announced.load(), 0);
}

// The reset clears the shared record in place, so the reference stays valid and observers stay
// registered. It also turns off the overseas switch, which matters because this test has no
// fixture to do so.
TEST(AppUserSharedTest, OneRecordPerProcessResetForTests) {
    AppUser& user = AppUser::defaultUser();
    EXPECT_EQ(&user, &AppUser::defaultUser());
    int calls = 0;
    auto token = user.addObserver("account", [&](const Notification&) { ++calls; });
    user.setAccount("acc");
    user.setOrg("ABC");
    AppUser::setOverSeaSwitch(true);
    AppUser::resetForTesting();
    EXPECT_FALSE(user.account());
    EXPECT_EQ(user.org(), "KTH");
    EXPECT_FALSE(AppUser::overSeaSwitch());
    user.setAccount("again");
    deliver();
    // One call for acc and one for again; clearing the account in the reset is not announced.
    EXPECT_EQ(calls, 2);  // observers survive the reset
    AppUser::resetForTesting();
}

}  // namespace
}  // namespace kq
