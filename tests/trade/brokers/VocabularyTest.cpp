/*
 * Checks the words shown for markets, currencies, order types, sides and accounts, and their way
 * back to codes. Since a choice is read back from its displayed word, every conversion depends on
 * the language in force, and for some labels also on the current trading organisation, both held
 * in shared settings. The parameterised tests run once per language and check the round trip; the
 * others fix single words, fallbacks and the places where the two directions do not match.
 */
#include "BrokerTestEnvironment.h"

#include "trade/brokers/TraderTools.h"

#include <set>

namespace kq {
namespace {

using test::BrokerTest;
using T = TraderTools;

// The key is the Simplified Chinese text under which the word is looked up in every language.
struct Market {
    int32_t number;
    const char* code;
    const char* key;
};

const Market kMarkets[] = {
    {1, "HKG", "港股"},    {2, "SZA", "深圳A股"},  {3, "SZB", "深圳B股"},  {4, "SHA", "上海A股"},
    {5, "SHB", "上海B股"}, {6, "USA", "美股"},     {11, "SIN", "新加坡"},  {12, "XASX", "澳大利亚"},
    {17, "CN", "沪深A股"}, {18, "MAMK", "沪股通"}, {19, "SZMK", "深股通"},
};

// These are the currencies that have a display word of their own. Others, such as YEN, are shown
// as unknown and could not pass the round trip.
const char* const kCurrencies[] = {"HKD", "USD", "CNY", "CAD", "SGD", "AUD", "TWD", "GBP"};
const int32_t kOrderTypes[] = {1, 2, 3, 4, 5, 6, 7, 14};

// The base set-up has already chosen Simplified Chinese when a test starts, so each test has to
// set its parameter's language itself before it asks for a word.
class VocabularyTest : public BrokerTest, public testing::WithParamInterface<uint64_t> {};

// In every interface language a word turns back into the code it was made from, and the words of one
// vocabulary are distinct (or a pop-up could not be read back).
TEST_P(VocabularyTest, WordsAndCodesAreExactInverses) {
    setLang(GetParam());
    std::set<std::string> names;
    for (const Market& market : kMarkets) {
        SCOPED_TRACE(market.code);
        const std::string name = T::getMarketcodeToMarketName(market.code);
        EXPECT_EQ(name, LocalizedString(market.key));
        EXPECT_FALSE(name.empty());
        // A set drops duplicates, so two markets sharing one word would leave it smaller than the
        // table when the sizes are compared.
        names.insert(name);
        EXPECT_EQ(T::getMarketToMarkettype(name), market.code);
        EXPECT_EQ(T::getMarketToMarketid(name), market.number);
        EXPECT_EQ(T::getMarketSignToMarkettyid(market.code), market.number);
        // Market 17 has a code and a number, but its number does not lead back to the code.
        EXPECT_EQ(T::getMarketcodeToemMarket(market.number), market.number == 17 ? "" : market.code);
        // The currency must be the same whether it is found by the displayed word or by the code.
        EXPECT_EQ(T::getMarketToCurrencytype(name), T::getMarketCodeToCurrencytype(market.code));
    }
    EXPECT_EQ(names.size(), std::size(kMarkets));

    std::set<std::string> currencyNames;
    for (const char* currency : kCurrencies) {
        SCOPED_TRACE(currency);
        const std::string name = T::getDefineToCurrencyName(currency);
        currencyNames.insert(name);
        EXPECT_EQ(T::getNameToCurrencytype(name), currency);
    }
    EXPECT_EQ(currencyNames.size(), std::size(kCurrencies));
    // YEN is displayed with the word for unknown, and that word reads back as no currency.
    EXPECT_EQ(T::getNameToCurrencytype(T::getDefineToCurrencyName("YEN")), "");
    EXPECT_EQ(T::getNameToCurrencytype(LocalizedString("港币(基币)")), "HKD");

    std::set<std::string> typeNames;
    for (const int32_t type : kOrderTypes) {
        SCOPED_TRACE(type);
        const std::string word = T::getEnturstTypeTex(type);
        typeNames.insert(word);
        EXPECT_EQ(T::getPriceType(word), type);
        EXPECT_EQ(T::GetNametoPriceTypeName(word), std::to_string(type));
    }
    EXPECT_EQ(typeNames.size(), std::size(kOrderTypes));

    std::set<std::string> sideNames;
    for (const int32_t side : {1, 2, 3, 4}) {
        SCOPED_TRACE(side);
        sideNames.insert(T::GetOrderSideName(side));
        EXPECT_EQ(T::GetOrderSideNameTotype(T::GetOrderSideName(side)), std::to_string(side));
    }
    EXPECT_EQ(sideNames.size(), 4u);
    // Subscriptions are shown but never sent.
    EXPECT_EQ(T::GetOrderSideNameTotype(T::GetOrderSideName(10)), LocalizedString(" "));

    std::set<std::string> accountNames;
    // Type 2 is not a listed account type. It is included because its word for unknown must also
    // differ from the three real ones.
    for (const int32_t type : {0, 1, 99, 2}) {
        accountNames.insert(T::accountNameByAccountType(type));
    }
    EXPECT_EQ(accountNames.size(), 4u);
}

// A word is recognised only in the interface language in force.
TEST_P(VocabularyTest, WordsOfAnotherLanguageAreNotRecognised) {
    setLang(GetParam());
    // The three words are made in the parameter's language and then kept while the language
    // changes below them.
    const std::string hongKong = T::getMarketcodeToMarketName("HKG");
    const std::string limit = T::getEnturstTypeTex(2);
    const std::string usDollar = T::getDefineToCurrencyName("USD");
    for (const uint64_t other : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangTraditionalChinese,
                                 AppSetting::kLangEnglish}) {
        setLang(other);
        // Compared and not assumed, because `other` is also the parameter's own language once, and
        // two languages may share a word.
        const bool same = T::getMarketcodeToMarketName("HKG") == hongKong;
        EXPECT_EQ(T::getMarketToMarketid(hongKong), same ? 1 : 0);
        // An unrecognised order type falls back to 1, not to 0 as a market does. Type 2 is used so
        // that the fallback can be told from a correct answer.
        EXPECT_EQ(T::getPriceType(limit), T::getEnturstTypeTex(2) == limit ? 2 : 1);
        EXPECT_EQ(T::getNameToCurrencytype(usDollar), T::getDefineToCurrencyName("USD") == usDollar ? "USD" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, VocabularyTest,
                         testing::Values(AppSetting::kLangSimplifiedChinese, AppSetting::kLangTraditionalChinese,
                                         AppSetting::kLangEnglish));

class VocabularyCasesTest : public BrokerTest {};

TEST_F(VocabularyCasesTest, MarketCodesAndCurrencies) {
    // Codes are matched by exact letters, and an unlisted one gives 0. TWN has no number here
    // although it has a currency below.
    const std::pair<const char*, int32_t> numbers[] = {{"hkg", 0}, {"", 0}, {"TWN", 0}, {"CN", 17}, {"MAMK", 18}};
    for (const auto& [code, number] : numbers) {
        EXPECT_EQ(T::getMarketSignToMarkettyid(code), number) << code;
    }
    for (const int32_t number : {0, 7, 17, 20, -1}) {
        EXPECT_EQ(T::getMarketcodeToemMarket(number), "") << number;
    }
    // By code, anything unlisted falls back to HKD, even an empty code. The lookups by name
    // further down give empty text instead, so the two are not interchangeable.
    const std::pair<const char*, const char*> currencies[] = {
        {"CN", "CNY"}, {"SZB", "CNY"}, {"SHB", "CNY"}, {"USD", "USD"}, {"JPN", "YEN"}, {"TWN", "TWD"},
        {"UKG", "GBP"}, {"MAL", "MYR"}, {"CAN", "CAD"}, {"SIN", "SGD"}, {"", "HKD"}, {"XYZ", "HKD"},
    };
    for (const auto& [code, currency] : currencies) {
        EXPECT_EQ(T::getMarketCodeToCurrencytype(code), currency) << code;
    }
    EXPECT_EQ(T::getMarketToCurrencyName("SZB"), "");
    EXPECT_EQ(T::getMarketToCurrencyName("SHB"), "");
    // The leading space belongs to the lookup key; without it a different entry would be asked
    // for.
    EXPECT_EQ(T::getMarketToCurrencyName("SIN"), LocalizedString(" 新加坡元"));
    EXPECT_EQ(T::getMarketToCurrencyName("USD"), LocalizedString("美元"));
    EXPECT_EQ(T::getMarketToCurrencyName("XYZ"), "");
    // These names are recognised because the base set-up left the language at Simplified Chinese.
    const std::pair<const char*, const char*> byName[] = {
        {"韩国", "KRW"}, {"欧州", "EUR"}, {"英国", "GBP"}, {"泰国", "THB"}, {"马来西亚", "MYR"}, {"印尼", "IDR"},
        {"港股", "HKD"}, {"台股", ""},
    };
    for (const auto& [name, currency] : byName) {
        EXPECT_EQ(T::getMarketToCurrencytype(name), currency) << name;
    }
    // CNY leads to the joint market 17, not to one of the single ones. CAD has a display word but
    // no market, so it gives 0.
    const std::pair<const char*, int32_t> marketOfCurrency[] = {
        {"HKD", 1}, {"USD", 6}, {"CNY", 17}, {"CAD", 0}, {"SGD", 11}, {"AUD", 12}, {"YEN", 0}, {"", 0}};
    for (const auto& [currency, market] : marketOfCurrency) {
        EXPECT_EQ(T::getCurrencytypeToMarketid(currency), market) << currency;
    }
    for (const char* currency : {"YEN", "KRW", "EUR", "THB", "MYR", "IDR", "XXX", ""}) {
        EXPECT_EQ(T::getDefineToCurrencyName(currency), LocalizedString("未知")) << currency;
    }
    EXPECT_EQ(T::getNameToCurrencytype(std::nullopt), "");
    // The way back knows more words than the way out: this word gives YEN, although YEN itself is
    // displayed as unknown. A country's name is accepted for CAD too.
    EXPECT_EQ(T::getNameToCurrencytype("日元"), "YEN");
    EXPECT_EQ(T::getNameToCurrencytype("加拿大"), "CAD");
}

TEST_F(VocabularyCasesTest, MarketLabelledCurrencyAccountsOfJqw) {
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangTraditionalChinese,
                                AppSetting::kLangEnglish}) {
        SCOPED_TRACE(lang);
        setLang(lang);
        // Set again in each pass because the end of the pass leaves the lower-case code behind.
        AppUser::defaultUser().setCurrTradeOrg("JQW");
        EXPECT_EQ(T::getDefineToCurrencyName("HKD"), LocalizedString("港股"));
        EXPECT_EQ(T::getDefineToCurrencyName("CNY"), LocalizedString("A股"));
        // SGD keeps its currency word; the market labels replace those of HKD and CNY.
        EXPECT_EQ(T::getDefineToCurrencyName("SGD"), LocalizedString("新加坡元"));
        EXPECT_EQ(T::getNameToCurrencytype(LocalizedString("A股")), "CNY");
        EXPECT_EQ(T::getNameToCurrencytype(LocalizedString("美股")), "USD");
        EXPECT_EQ(T::getMarketToMarkettype(LocalizedString("A股")), "CN");
        // The A-share label gives the market code CN, but neither a market number nor a currency
        // when it is looked up as a market name.
        EXPECT_EQ(T::getMarketToMarketid(LocalizedString("A股")), 0);
        EXPECT_EQ(T::getMarketToCurrencytype(LocalizedString("A股")), "");
        // Organisation codes are matched by exact letters, so "jqw" brings the ordinary currency
        // words back and the A-share label is no longer known.
        AppUser::defaultUser().setCurrTradeOrg("jqw");
        EXPECT_EQ(T::getDefineToCurrencyName("HKD"), LocalizedString("港币"));
        EXPECT_EQ(T::getMarketToMarkettype(LocalizedString("A股")), "");
    }
}

TEST_F(VocabularyCasesTest, OrderTypesSidesAndAccounts) {
    EXPECT_EQ(T::getPriceType("限价盘"), 2);
    EXPECT_EQ(T::getPriceType("暗盘"), 14);
    EXPECT_EQ(T::getPriceType(""), 1);
    EXPECT_EQ(T::getPriceType("未知盘"), 1);
    EXPECT_EQ(T::GetNametoPriceTypeName("市价盘"), "6");
    // Unlisted types 0, 8 and 99 are shown with the word of type 1, so reading that word back
    // gives 1 and not the original number.
    for (const int32_t type : {0, 1, 8, 99}) {
        EXPECT_EQ(T::getEnturstTypeTex(type), "增强限价盘") << type;
    }
    EXPECT_EQ(T::GetOrderSideName(10), "申购");
    EXPECT_EQ(T::GetOrderSideNameTotype("申购"), " ");
    // The answer for an unknown side is a single space and not empty text, in both directions, so
    // a check for emptiness would miss it.
    EXPECT_EQ(T::GetOrderSideName(0), " ");
    EXPECT_EQ(T::GetOrderSideNameTotype("买"), " ");
    EXPECT_EQ(T::accountNameByAccountType(2), "未知账户");
    EXPECT_EQ(T::accountNameByAccountType(99), "AE账户");
    setLang(AppSetting::kLangEnglish);
    EXPECT_EQ(T::accountNameByAccountType(1), "Margin Account");
    EXPECT_EQ(T::getEnturstTypeTex(6), "Market");
    // The same word would give 6 in Simplified Chinese; after the switch it is unknown and falls
    // back to 1.
    EXPECT_EQ(T::getPriceType("市价盘"), 1);
}

}  // namespace
}  // namespace kq
