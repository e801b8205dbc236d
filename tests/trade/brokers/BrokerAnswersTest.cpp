/*
 * Pins what TraderTools answers for several kinds of broker, comparing against literal
 * expectations. One large table turns results of different types into text through the said
 * overloads, so switches, numbers, lists and server addresses share a single loop. The smaller
 * tests then change one condition at a time: edition, login state, language, broker directory or
 * log. They work through process-wide objects such as AppUser and AppSetting, so within a test
 * each step builds on the settings left by the steps before it.
 */
#include "BrokerTestEnvironment.h"

#include "foundation/KQAppConfig.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Log.h"
#include "trade/brokers/TraderTools.h"

#include <functional>

namespace kq {
namespace {

using T = TraderTools;

// Overload choice follows the operation's return type. A plain character pointer would land here
// and not in the string overload, because pointer to bool is a built-in conversion; operations
// must return std::string for text.
std::string said(bool answer) {
    return answer ? "YES" : "NO";
}
std::string said(int32_t answer) {
    return std::to_string(answer);
}
std::string said(const std::string& answer) {
    return answer;
}
// An empty first entry shows up as a leading bar: {"", "限价盘"} becomes "|限价盘". An empty list and a
// list holding one empty string both become "", so the table cannot tell these apart.
std::string said(const std::vector<std::string>& answer) {
    std::string out;
    for (size_t i = 0; i < answer.size(); ++i) {
        out += (i ? "|" : "") + answer[i];
    }
    return out;
}
// A missing list reads "(none)" while a present but empty one reads "", which keeps the two cases
// distinct in the table.
std::string said(const std::optional<std::vector<std::string>>& answer) {
    return answer ? said(*answer) : "(none)";
}
std::string said(const std::optional<std::string>& answer) {
    return answer ? *answer : "(none)";
}
std::string said(const std::vector<std::shared_ptr<ServerHost>>& servers) {
    std::vector<std::string> out;
    for (const auto& server : servers) {
        out.push_back(server->host() + ":" + std::to_string(server->port()));
    }
    return said(out);
}

// Wraps a function or lambda taking only the organisation. Operations with a further argument,
// such as a market, bind it in a lambda first. The operation is captured by copy, so the rows may
// outlive the temporary passed in.
template <class F>
std::function<std::string(std::string_view)> ask(F operation) {
    return [operation](std::string_view org) { return said(operation(org)); };
}

class BrokerAnswersTest : public test::BrokerTest {
protected:
    // The base set-up runs first and the demo values are laid over it. These are the starting
    // conditions of every test below: a broker's own edition, with DEM as that broker.
    void SetUp() override {
        BrokerTest::SetUp();
        AppUser::defaultUser().setLedrinox(false);
        AppUser::defaultUser().setOrg("DEM");
        auto appConfig = KQAppConfig::create();
        KQBrokerInfo demo;
        demo.setOrg("DEM");
        // The mixed case matters: CentralEntityNumbers expects this code to match only when spelt
        // exactly so.
        demo.setCenterCode("Dem777");
        demo.setCn_name("演示证券");
        demo.setCht_name("演示證券");
        // The same record goes into both the list and the map, so a look-up by either route finds
        // the same names.
        appConfig->setBrokerInfo({demo});
        appConfig->setBrokerInfoMap({{"DEM", demo}});
        AppUser::defaultUser().setAppConfig(appConfig);
        storeBrokers();
    }
};

// Every switch and per-broker answer for the simulated-trading organisation, the demo broker, a broker
// whose configuration was rejected and one with none, in a broker's own edition and the simplified-Chinese
// interface.
TEST_F(BrokerAnswersTest, OneTableForEveryBroker) {
    const std::string tip = "请输入6-15位新密码";
    // Looked up rather than written out, because a broker without a known name is shown under the
    // application's own display name in this edition.
    const std::string appName = LocalizedString("CFBundleDisplayName", "InfoPlist");
    // Three label and value pairs, with "--" standing for a value that is not configured.
    const std::string noContact = "客服电话：|--|客服邮箱：|--|公司网址：|--";
    // The four expectations follow the order of the calls in the loop below; a new column needs a
    // matching call there.
    struct Row {
        const char* name;
        std::function<std::string(std::string_view)> ask;
        std::string simulated, demo, rejected, none;
    };
    // The rejected and the unconfigured broker answer alike except for market 1 and the image
    // address. The demo column shows how configured values pass through: its four Hong Kong price
    // types come back as four titles after an empty first entry, and the unrecognised "Foo"
    // becomes "未知盘". An empty or absent price list falls back to "Limit".
    const Row rows[] = {
        {"shouldQueryAEaccount", ask(T::shouldQueryAEaccount), "NO", "NO", "NO", "NO"},
        {"shouldQueryCashRate", ask(T::shouldQueryCashRate), "YES", "NO", "NO", "NO"},
        {"isShowRefesh", ask(T::isShowRefesh), "NO", "YES", "NO", "NO"},
        {"isShowStockAndCashIO", ask(T::isShowStockAndCashIO), "NO", "NO", "NO", "NO"},
        {"isShowStockItem", ask(T::isShowStockItem), "NO", "NO", "NO", "NO"},
        {"isShowCashIOItem", ask(T::isShowCashIOItem), "NO", "NO", "NO", "NO"},
        {"isShowCurrency", ask(T::isShowCurrency), "NO", "NO", "NO", "NO"},
        {"isShowBankTransfer", ask(T::isShowBankTransfer), "NO", "NO", "NO", "NO"},
        {"isShowCashIO", ask(T::isShowCashIO), "NO", "NO", "NO", "NO"},
        {"isShowOrderDetail", ask(T::isShowOrderDetail), "NO", "NO", "NO", "NO"},
        {"isShowDetailFees", ask(T::isShowDetailFees), "YES", "NO", "NO", "NO"},
        {"isShowTotalFees (text is no flag)", ask(T::isShowTotalFees), "YES", "NO", "NO", "NO"},
        {"isHideTodayOrder", ask(T::isHideTodayOrder), "NO", "NO", "NO", "NO"},
        {"isHideTodayTrade", ask(T::isHideTodayTrade), "NO", "NO", "NO", "NO"},
        {"isHideHistoryOrder", ask(T::isHideHistoryOrder), "NO", "NO", "NO", "NO"},
        {"isHideHistoryTrade", ask(T::isHideHistoryTrade), "NO", "YES", "NO", "NO"},
        {"isshowNotice", ask(T::isshowNotice), "NO", "NO", "NO", "NO"},
        {"needPasswordInOrder", ask(T::needPasswordInOrder), "YES", "YES", "NO", "NO"},
        {"closeAnpanLimit", ask(T::closeAnpanLimit), "NO", "NO", "NO", "NO"},
        {"isShowEIPO", ask(T::isShowEIPO), "NO", "YES", "NO", "NO"},
        {"isNeedTimeRefesh", ask(T::isNeedTimeRefesh), "YES", "YES", "YES", "YES"},
        {"isConfigFromServer", ask(T::isConfigFromServer), "NO", "YES", "YES", "YES"},
        {"canModifyInMarket HKG", ask([](auto org) { return T::canModifyInMarket("HKG", org); }), "YES", "YES", "YES", "YES"},
        {"canModifyInMarket USA", ask([](auto org) { return T::canModifyInMarket("USA", org); }), "NO", "YES", "NO", "NO"},
        {"canModifyInMarket MAMK", ask([](auto org) { return T::canModifyInMarket("MAMK", org); }), "NO", "YES", "NO", "NO"},
        {"canModifyInMarket SZMK", ask([](auto org) { return T::canModifyInMarket("SZMK", org); }), "NO", "NO", "NO", "NO"},
        {"canModifyInMarket SHA", ask([](auto org) { return T::canModifyInMarket("SHA", org); }), "NO", "NO", "NO", "NO"},
        {"isSupportcurrentMarket 1", ask([](auto org) { return T::isSupportcurrentMarket(1, org); }), "YES", "YES", "YES", "NO"},
        {"isSupportcurrentMarket 3", ask([](auto org) { return T::isSupportcurrentMarket(3, org); }), "NO", "NO", "NO", "NO"},
        {"isSupportcurrentMarket 4", ask([](auto org) { return T::isSupportcurrentMarket(4, org); }), "YES", "NO", "NO", "NO"},
        {"isSupportcurrentMarket 6", ask([](auto org) { return T::isSupportcurrentMarket(6, org); }), "YES", "YES", "NO", "NO"},
        {"isSupportcurrentMarket 7", ask([](auto org) { return T::isSupportcurrentMarket(7, org); }), "NO", "YES", "NO", "NO"},
        {"isSupportcurrentMarket 17", ask([](auto org) { return T::isSupportcurrentMarket(17, org); }), "YES", "NO", "NO", "NO"},
        {"isSupportcurrentMarket 18", ask([](auto org) { return T::isSupportcurrentMarket(18, org); }), "YES", "YES", "NO", "NO"},
        {"isSupportcurrentVEZMarket 7", ask([](auto org) { return T::isSupportcurrentVEZMarket(7, org); }), "NO", "YES", "NO", "NO"},
        {"isSupportcurrentVEZMarket 1", ask([](auto org) { return T::isSupportcurrentVEZMarket(1, org); }), "NO", "NO", "NO", "NO"},
        {"isCommonIPOApplyView", ask(T::isCommonIPOApplyView), "YES", "NO", "YES", "YES"},
        {"isSupportStopLossForOrg", ask(T::isSupportStopLossForOrg), "NO", "YES", "NO", "NO"},
        {"isHiddenCashNotUsable", ask(T::isHiddenCashNotUsable), "NO", "NO", "NO", "NO"},
        {"isDownlodOtherStockBaseFromini", ask(T::isDownlodOtherStockBaseFromini), "NO", "NO", "NO", "NO"},
        {"isZuvaRozar", ask(T::isZuvaRozar), "NO", "NO", "NO", "NO"},
        {"isAyers", ask(T::isAyers), "NO", "NO", "NO", "NO"},
        {"isiAsia", ask(T::isiAsia), "NO", "NO", "NO", "NO"},
        {"isZJQ", ask(T::isZJQ), "NO", "NO", "NO", "NO"},
        {"tradePriceTypeForMarket HKG", ask([](auto org) { return T::tradePriceTypeForMarket("HKG", org); }),
         "Limit", "EnhanceLimit|Limit|StopL|Foo", "Limit", "Limit"},
        {"tradePriceTypeForMarket USA (empty list)", ask([](auto org) { return T::tradePriceTypeForMarket("USA", org); }),
         "Limit", "Limit", "Limit", "Limit"},
        {"tradePriceTypeForMarket CN (no list)", ask([](auto org) { return T::tradePriceTypeForMarket("CN", org); }),
         "Limit", "Limit", "Limit", "Limit"},
        {"getTraderPriceTypeTitleArr 1", ask([](auto org) { return T::getTraderPriceTypeTitleArr(1, org); }),
         "|限价盘", "|增强限价盘|限价盘|止损盘|未知盘", "|限价盘", "|限价盘"},
        {"getTraderPriceTypeTitleArr 17", ask([](auto org) { return T::getTraderPriceTypeTitleArr(17, org); }),
         "|限价盘", "|限价盘", "|限价盘", "|限价盘"},
        {"tradePriceBuyLimit", ask(T::tradePriceBuyLimit), "0", "20", "0", "0"},
        {"tradePriceSellLimit", ask(T::tradePriceSellLimit), "0", "25", "0", "0"},
        {"SetRefeshTime", ask(T::SetRefeshTime), "15", "30", "15", "15"},
        {"brokerNameForOrg", ask(T::brokerNameForOrg), "模拟交易", "演示证券", appName, appName},
        {"alloc_tradeServers", ask(T::alloc_tradeServers), "127.0.0.1:10001", "", "", ""},
        {"loginPasswordTipsOfOrg", ask(T::loginPasswordTipsOfOrg), tip, "登录密码为6位数字", tip, tip},
        {"passwordTipsOfOrg", ask(T::passwordTipsOfOrg), tip, "交易密码为6位数字", tip, tip},
        {"TowTipsOfOrg", ask(T::TowTipsOfOrg), "", "请输入短信验证码", "", ""},
        {"supportedMarketForOrg", ask(T::supportedMarketForOrg), "|港股|上海A股|深圳A股|美股", "|港股|美股|沪股通", "|港股", "|港股"},
        {"companyInfoForOrg", ask(T::companyInfoForOrg), "(none)",
         "客服电话：|+852 2000 0000|客服邮箱：|service@demo.test|公司网址：|https://www.demo.test", noContact, noContact},
        {"servicePhoneForOrg", ask(T::servicePhoneForOrg), "--", "+852 2000 0000", "--", "--"},
        {"defaultFavorStocksForOrg", ask(T::defaultFavorStocksForOrg), "E00001", "E00700|NAAPL", "E00001", "E00001"},
        {"DeleteTodayTradeColumnsForOrg", ask(T::DeleteTodayTradeColumnsForOrg), "", "", "", ""},
        {"DeleteHistoryTradeColumns", ask(T::DeleteHistoryTradeColumns), "", "fee|stoploss", "", ""},
        {"DeleteNewStockBuyColumns", ask(T::DeleteNewStockBuyColumns), "", "handlingfee", "", ""},
        {"loadBrokerInfoForOrg", ask(T::loadBrokerInfoForOrg), "",
         "客服电话：+852 2000 0000\n客服邮箱：service@demo.test\n公司网址：https://www.demo.test",
         "客服电话：--\u3000\u3000客服邮箱：--\n公司网址：--", "客服电话：--\u3000\u3000客服邮箱：--\n公司网址：--"},
        {"isPrivateFirstLoginForOrg", ask(T::isPrivateFirstLoginForOrg), "YES", "YES", "YES", "YES"},
        {"p_imageUrlForOrg", ask(T::p_imageUrlForOrg), "https://127.0.0.1:8443/qel_mac/RIREDEVO/Image/RIREDEVO.png",
         "https://127.0.0.1:8443/qel_mac/DEM/Image/DEM.png", "https://127.0.0.1:8443/qel_mac/REJ/Image/REJ.png",
         "https://127.0.0.1:8443/qel_mac/NON/Image/NON.png"},
    };
    for (const Row& row : rows) {
        // All rows fail at the same source lines, so the trace is what names the operation. EXPECT
        // rather than ASSERT lets one run report every wrong cell.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.ask(kSimulated), row.simulated);
        EXPECT_EQ(row.ask(kDemoOrg), row.demo);
        EXPECT_EQ(row.ask(kRejectedOrg), row.rejected);
        EXPECT_EQ(row.ask(kNoneOrg), row.none);
    }
}

TEST_F(BrokerAnswersTest, RejectedConfigurationLogsWhereItFallsBackOnHongKong) {
    // Static, so the folder lasts until the program ends: logging is started here and not stopped
    // again, and must not lose its directory when the test returns.
    static test::TempDir logFolder;
    Log::start("kq_trade_brokers_tests", logFolder.path().string());
    EXPECT_TRUE(T::isSupportcurrentMarket(1, kRejectedOrg));
    // The unconfigured broker gets the same Hong Kong fallback, but the checks below require it to
    // leave no such log line.
    EXPECT_EQ(T::supportedMarketForOrg(kNoneOrg), (std::vector<std::string>{"", "港股"}));
    // Needed before reading the file, as lines may still be waiting to be written.
    Log::flush();
    const std::string log = test::readFile(Log::currentFile());
    EXPECT_NE(log.find("交易配置下载失败，从备灾获取市场：REJ"), std::string::npos);
    // Searches for the shorter text, without the words about the failed download, so the line
    // would be caught with or without that prefix.
    EXPECT_EQ(log.find("从备灾获取市场：NON"), std::string::npos);
}

TEST_F(BrokerAnswersTest, PublicEditionAnswers) {
    AppUser::defaultUser().setLedrinox(true);
    // Both organisations answer NO to this in the broker's own edition; here the edition alone
    // turns the answer to yes.
    EXPECT_TRUE(T::isSupportcurrentVEZMarket(7, kNoneOrg));
    EXPECT_TRUE(T::isSupportcurrentVEZMarket(7, kSimulated));
    // An unknown organisation gets a fixed "unknown" name here, not the application's display name
    // as in the table.
    EXPECT_EQ(T::brokerNameForOrg(kNoneOrg), "未知证券");
    // No match gives an empty string, since this edition has no broker of its own to fall back on.
    EXPECT_EQ(T::brokerOrgForName("无此券商"), "");
    // The result keeps the order and length of the input: an unknown organisation holds its place
    // under the unknown name instead of being dropped.
    EXPECT_EQ(T::getArraychangeArrayName({"DEM", "RIREDEVO", "NON"}),
              (std::vector<std::string>{"演示证券", "模拟交易", "未知证券"}));

    // Trade-login state: a broker login counts for every organisation, else the account of the broker.
    EXPECT_FALSE(T::isPrivateFirstLoginForOrg(kDemoOrg));
    auto account = std::make_shared<UserTradeAccountInfor>();
    AppUser::defaultUser().setTradeUserForKey(account, kDemoOrg);
    // A stored account is not enough by itself; its login flag is still off.
    EXPECT_FALSE(T::isPrivateFirstLoginForOrg(kDemoOrg));
    // The flag is set after the account was stored, so the next check also relies on AppUser
    // holding this same object and not a copy.
    account->setBTradeLogin(true);
    EXPECT_TRUE(T::isPrivateFirstLoginForOrg(kDemoOrg));
    EXPECT_FALSE(T::isPrivateFirstLoginForOrg(kNoneOrg));
    AppUser::defaultUser().setLoginType(AppUser::kLoginBroker);
    // This organisation has no account at all, so the answer can only come from the login type set
    // just before.
    EXPECT_TRUE(T::isPrivateFirstLoginForOrg(kNoneOrg));
}

TEST_F(BrokerAnswersTest, NamesAndOrganisations) {
    EXPECT_EQ(T::brokerOrgForName("模拟交易"), "RIREDEVO");
    EXPECT_EQ(T::brokerOrgForName("演示证券"), "DEM");
    // The traditional-Chinese name is recognised although the interface is still in simplified
    // Chinese.
    EXPECT_EQ(T::brokerOrgForName("演示證券"), "DEM");
    // In a broker's own edition a name that matches nothing is the edition's own broker.
    AppUser::defaultUser().setOrg("OWN");
    EXPECT_EQ(T::brokerOrgForName("无此券商"), "OWN");
    // Neither of these two is in the app configuration that SetUp fills, yet both have names, and
    // their answers do not depend on the edition's broker being OWN.
    EXPECT_EQ(T::brokerNameForOrg("JWX"), "京维证券");
    EXPECT_EQ(T::brokerNameForOrg("WUE"), "沃宇证券");
    setLang(AppSetting::kLangTraditionalChinese);
    EXPECT_EQ(T::brokerNameForOrg(kDemoOrg), "演示證券");
    EXPECT_EQ(T::brokerNameForOrg(kSimulated), "模擬交易");
    // The simulated organisation's traditional name is asked for only after the switch to that
    // language, unlike the demo broker's above.
    EXPECT_EQ(T::brokerOrgForName("模擬交易"), "RIREDEVO");
    setLang(AppSetting::kLangEnglish);
    // English takes the simplified-Chinese name of a listed broker.
    EXPECT_EQ(T::brokerNameForOrg(kDemoOrg), "演示证券");
    // In contrast to the demo broker, this one has an English name without any directory being
    // set.
    EXPECT_EQ(T::brokerNameForOrg("JWX"), "Jingwei Securities");
}

// The broker directory's English name of a listed broker's CE number, in English only; a directory name in
// Chinese, or none, leaves the supported-broker record's.
TEST_F(BrokerAnswersTest, EnglishNamesFromTheBrokerDirectory) {
    std::optional<std::string> directoryName = "Demo Securities";
    // The callback captures directoryName by reference, so assigning the variable changes what the
    // directory says next. The checks below therefore also require that an earlier answer is not
    // remembered.
    T::setEnglishBrokerNames([&](std::string_view centerCode) -> std::optional<std::string> {
        return centerCode == "Dem777" ? directoryName : std::nullopt;
    });
    setLang(AppSetting::kLangEnglish);
    EXPECT_EQ(T::brokerNameForOrg(kDemoOrg), "Demo Securities");
    directoryName = "演示证券有限公司";
    EXPECT_EQ(T::brokerNameForOrg(kDemoOrg), "演示证券");
    directoryName.reset();
    EXPECT_EQ(T::brokerNameForOrg(kDemoOrg), "演示证券");
    directoryName = "Demo Securities";
    // The directory offers an English name again, so only the language can explain why it is not
    // used.
    setLang(AppSetting::kLangSimplifiedChinese);
    EXPECT_EQ(T::brokerNameForOrg(kDemoOrg), "演示证券");
    // The callback is kept outside this test and refers to a local variable, so it has to be
    // removed before that variable goes out of scope.
    T::setEnglishBrokerNames(nullptr);
}

// Letter case counts differently by number: AAB101 and KQT match in lower case too, whereas the
// configured Dem777 matches only as written. Two numbers may lead to one organisation, as ACD454
// and AAK909 both do to JWX. Unknown and empty numbers give an empty string.
TEST_F(BrokerAnswersTest, CentralEntityNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"AAB101", "WUE"}, {"aab101", "WUE"}, {"AaB101", "WUE"}, {"ACD454", "JWX"}, {"AAK909", "JWX"},
        {"KQT", "KQT"},    {"kqt", "KQT"},    {"Dem777", "DEM"}, {"DEM777", ""},    {"dem777", ""},
        {"", ""},          {"ZZZ999", ""},
    };
    for (const auto& [number, org] : cases) {
        EXPECT_EQ(T::getInstitutionNumFromBrokerCeref(number), org) << number;
    }
}

// The families are not exclusive: QVB is in both iAsia and ZJQ. Organisation codes are compared
// with case, so "wue" belongs to none although "WUE" does, and the empty code belongs to none
// either.
TEST_F(BrokerAnswersTest, FamiliesAndFixedOrganisations) {
    const std::tuple<const char*, bool, bool, bool, bool> cases[] = {
        // org, ZuvaRozar, Ayers, iAsia, ZJQ
        {"WUE", true, false, false, false}, {"HQW", true, false, false, false}, {"KZV", true, false, false, false},
        {"XKQ", false, true, false, false}, {"XWZ", false, true, false, false}, {"ZVQ", false, true, false, false},
        {"VQJ", false, true, false, false}, {"JXH", false, true, false, false}, {"WJX", false, false, true, false},
        {"QVB", false, false, true, true},  {"QZK", false, false, true, false}, {"WVH", false, false, true, false},
        {"XJQ", false, false, true, false}, {"ZJQ", false, false, false, true}, {"wue", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& [org, zuvaRozar, ayers, iAsia, zjq] : cases) {
        SCOPED_TRACE(org);
        EXPECT_EQ(T::isZuvaRozar(org), zuvaRozar);
        EXPECT_EQ(T::isAyers(org), ayers);
        EXPECT_EQ(T::isiAsia(org), iAsia);
        EXPECT_EQ(T::isZJQ(org), zjq);
        // The ZuvaRozar family always uses its own IPO form.
        EXPECT_EQ(T::isCommonIPOApplyView(org), !zuvaRozar);
    }
    EXPECT_FALSE(T::isCommonIPOApplyView("ZQK"));
    // This switch and the next are NO in all four columns of the large table, so a particular
    // organisation is needed to see each of them answer yes.
    EXPECT_TRUE(T::isHiddenCashNotUsable("KVW"));
    EXPECT_TRUE(T::isDownlodOtherStockBaseFromini("ZVQ"));
    // An empty organisation is treated like the others that are not the simulated one.
    EXPECT_TRUE(T::isConfigFromServer(""));
}

TEST_F(BrokerAnswersTest, TipsAndContactLinesFollowTheLanguage) {
    setLang(AppSetting::kLangTraditionalChinese);
    EXPECT_EQ(T::loginPasswordTipsOfOrg(kDemoOrg), "登入密碼為6位數字");
    // The demo broker has its own simplified-Chinese text for this tip but none in traditional
    // Chinese, so the general tip appears in the current language. The SMS tip below has no
    // general text and comes back empty.
    EXPECT_EQ(T::passwordTipsOfOrg(kDemoOrg), "請輸入6-15位新密碼");
    EXPECT_EQ(T::TowTipsOfOrg(kDemoOrg), "");
    // Dereferencing is valid for the demo broker; for the simulated organisation the table expects
    // no list at all.
    EXPECT_EQ(T::companyInfoForOrg(kDemoOrg)->front(), "客服電話：");
    setLang(AppSetting::kLangEnglish);
    // An entry that is no table answers the default.
    EXPECT_EQ(T::loginPasswordTipsOfOrg(kDemoOrg), "Enter a new password of 6 to 15 characters");
    EXPECT_EQ(T::TowTipsOfOrg(kDemoOrg), "Enter the SMS code");
    // Two pairs here against three in simplified Chinese: the English contact lines carry no
    // website, and no "--" takes its place.
    EXPECT_EQ(T::companyInfoForOrg(kDemoOrg),
              (std::vector<std::string>{"Phone:", "+852 2000 0000", "E-mail:", "service@demo.test"}));
    // A language outside 1 to 3 has no table name: every keyed look-up misses.
    AppSetting::defaultSetting().setLang(7);
    // The expected text is looked up in the same way at run time, so the test fixes no wording for
    // an unsupported language, only that the general tip is used.
    EXPECT_EQ(T::loginPasswordTipsOfOrg(kDemoOrg), LocalizedString("请输入6-15位新密码"));
    EXPECT_EQ(T::TowTipsOfOrg(kDemoOrg), "");
}

}  // namespace
}  // namespace kq
