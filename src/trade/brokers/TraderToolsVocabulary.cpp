// Markets, currencies, order types, sides and account types: the words of the trading screens.
#include "trade/brokers/TraderTools.h"

#include "foundation/AppUser.h"
#include "platform/Bundle.h"

#include <array>

namespace kq {

namespace {

struct MarketRow {
    int32_t number;
    std::string_view code;
    std::string_view nameKey;
    std::string_view currency;
    std::string_view currencyNameKey;  // empty: none
};

// The connect markets are "MAMK" and "SZMK" on the trade link; their names bridge them to the
// configuration's "HGT" and "SGT".
constexpr std::array<MarketRow, 11> kMarkets{{
    {1, "HKG", "港股", "HKD", "港币"},
    {2, "SZA", "深圳A股", "CNY", "人民币"},
    {3, "SZB", "深圳B股", "CNY", ""},
    {4, "SHA", "上海A股", "CNY", "人民币"},
    {5, "SHB", "上海B股", "CNY", ""},
    {6, "USA", "美股", "USD", "美元"},
    {11, "SIN", "新加坡", "SGD", " 新加坡元"},
    {12, "XASX", "澳大利亚", "AUD", "澳元"},
    {17, "CN", "沪深A股", "CNY", "人民币"},
    {18, "MAMK", "沪股通", "CNY", "人民币"},
    {19, "SZMK", "深股通", "CNY", "人民币"},
}};

constexpr int32_t kMarketWithoutCode = 17;

// Market codes only the currency of a code knows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kMoreCurrenciesByCode{{
    {"TWN", "TWD"}, {"JPN", "YEN"}, {"UKG", "GBP"}, {"MAL", "MYR"}, {"CAN", "CAD"}, {"USD", "USD"},
}};

// Market names only the currency of a name knows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kMoreCurrenciesByName{{
    {"韩国", "KRW"}, {"欧州", "EUR"}, {"英国", "GBP"}, {"泰国", "THB"}, {"马来西亚", "MYR"}, {"印尼", "IDR"},
}};

struct CurrencyRow {
    std::string_view code;
    std::string_view nameKey;
    std::string_view acceptedKey;
    std::string_view alsoAcceptedKey;  // empty: none
    int32_t market;
};

constexpr std::string_view kUnknownKey = "未知";

constexpr std::array<CurrencyRow, 14> kCurrencies{{
    {"HKD", "港币", "港币", "港币(基币)", 1},
    {"USD", "美元", "美元", "", 6},
    {"CNY", "人民币", "人民币", "", 17},
    {"CAD", "加拿大元", "加拿大元", "加拿大", 0},
    {"SGD", "新加坡元", "新加坡元", "", 11},
    {"AUD", "澳元", "澳元", "", 12},
    {"TWD", "台币", "台币", "", 0},
    {"GBP", "英镑", "英镑", "", 0},
    {"YEN", kUnknownKey, "日元", "", 0},
    {"KRW", kUnknownKey, "韩元", "", 0},
    {"EUR", kUnknownKey, "欧元", "", 0},
    {"THB", kUnknownKey, "泰铢", "", 0},
    {"MYR", kUnknownKey, "马来西亚元", "", 0},
    {"IDR", kUnknownKey, "印尼盾", "", 0},
}};

// The organisation whose edition labels each currency account by the market it serves.
constexpr std::string_view kMarketLabelledOrg = "JQW";

struct KeyedCode {
    std::string_view key;
    std::string_view code;
};

constexpr std::array<KeyedCode, 3> kMarketLabelledCurrencies{{{"港股", "HKD"}, {"美股", "USD"}, {"A股", "CNY"}}};
constexpr KeyedCode kMarketLabelledMarket{"A股", "CN"};

bool marketLabelled() {
    return AppUser::defaultUser().currTradeOrg() == std::string(kMarketLabelledOrg);
}

bool isText(std::string_view word, std::string_view key) {
    return word == LocalizedString(key);
}

const MarketRow* marketByCode(std::string_view code) {
    for (const MarketRow& row : kMarkets) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

const MarketRow* marketByName(std::string_view name) {
    for (const MarketRow& row : kMarkets) {
        if (isText(name, row.nameKey)) {
            return &row;
        }
    }
    return nullptr;
}

struct OrderTypeRow {
    int32_t number;
    std::string_view key;
};

// In the order a word is matched; with distinct words the order does not matter.
constexpr std::array<OrderTypeRow, 8> kOrderTypes{{
    {1, "增强限价盘"}, {3, "竞价盘"}, {2, "限价盘"}, {5, "竞价限价盘"},
    {6, "市价盘"}, {4, "止损盘"}, {7, "特别限价盘"}, {14, "暗盘"},
}};
constexpr int32_t kFallbackOrderType = 1;

struct SideRow {
    int32_t code;
    std::string_view key;
    bool wordToCode;
};

constexpr std::array<SideRow, 5> kSides{{
    {1, "买入", true}, {2, "卖出", true}, {3, "撤单", true}, {4, "改单", true}, {10, "申购", false},
}};
constexpr std::string_view kNoSideKey = " ";

}  // namespace

std::string TraderTools::getMarketcodeToemMarket(int32_t market) {
    if (market == kMarketWithoutCode) {
        return {};
    }
    for (const MarketRow& row : kMarkets) {
        if (row.number == market) {
            return std::string(row.code);
        }
    }
    return {};
}

int32_t TraderTools::getMarketSignToMarkettyid(std::string_view code) {
    const MarketRow* row = marketByCode(code);
    return row ? row->number : 0;
}

std::string TraderTools::getMarketcodeToMarketName(std::string_view code) {
    const MarketRow* row = marketByCode(code);
    return row ? LocalizedString(row->nameKey) : std::string();
}

std::string TraderTools::getMarketToMarkettype(std::string_view name) {
    if (marketLabelled() && isText(name, kMarketLabelledMarket.key)) {
        return std::string(kMarketLabelledMarket.code);
    }
    const MarketRow* row = marketByName(name);
    return row ? std::string(row->code) : std::string();
}

int32_t TraderTools::getMarketToMarketid(std::string_view name) {
    const MarketRow* row = marketByName(name);
    return row ? row->number : 0;
}

std::string TraderTools::getMarketCodeToCurrencytype(std::string_view code) {
    if (const MarketRow* row = marketByCode(code)) {
        return std::string(row->currency);
    }
    for (const auto& [market, currency] : kMoreCurrenciesByCode) {
        if (market == code) {
            return std::string(currency);
        }
    }
    return "HKD";
}

std::string TraderTools::getMarketToCurrencytype(std::string_view name) {
    if (const MarketRow* row = marketByName(name)) {
        return std::string(row->currency);
    }
    for (const auto& [key, currency] : kMoreCurrenciesByName) {
        if (isText(name, key)) {
            return std::string(currency);
        }
    }
    return {};
}

std::string TraderTools::getMarketToCurrencyName(std::string_view code) {
    const MarketRow* row = marketByCode(code == "USD" ? std::string_view("USA") : code);
    if (!row || row->currencyNameKey.empty()) {
        return {};
    }
    return LocalizedString(row->currencyNameKey);
}

int32_t TraderTools::getCurrencytypeToMarketid(std::string_view currency) {
    for (const CurrencyRow& row : kCurrencies) {
        if (row.code == currency) {
            return row.market;
        }
    }
    return 0;
}

std::string TraderTools::getDefineToCurrencyName(std::string_view currency) {
    if (marketLabelled()) {
        for (const KeyedCode& row : kMarketLabelledCurrencies) {
            if (row.code == currency) {
                return LocalizedString(row.key);
            }
        }
    }
    for (const CurrencyRow& row : kCurrencies) {
        if (row.code == currency) {
            return LocalizedString(row.nameKey);
        }
    }
    return LocalizedString(kUnknownKey);
}

std::string TraderTools::getNameToCurrencytype(std::optional<std::string_view> name) {
    if (!name) {
        return {};
    }
    if (marketLabelled()) {
        for (const KeyedCode& row : kMarketLabelledCurrencies) {
            if (isText(*name, row.key)) {
                return std::string(row.code);
            }
        }
    }
    for (const CurrencyRow& row : kCurrencies) {
        if (isText(*name, row.acceptedKey) || (!row.alsoAcceptedKey.empty() && isText(*name, row.alsoAcceptedKey))) {
            return std::string(row.code);
        }
    }
    return {};
}

int32_t TraderTools::getPriceType(std::string_view word) {
    for (const OrderTypeRow& row : kOrderTypes) {
        if (isText(word, row.key)) {
            return row.number;
        }
    }
    return kFallbackOrderType;
}

std::string TraderTools::GetNametoPriceTypeName(std::string_view word) {
    return std::to_string(getPriceType(word));
}

std::string TraderTools::getEnturstTypeTex(int32_t type) {
    for (const OrderTypeRow& row : kOrderTypes) {
        if (row.number == type) {
            return LocalizedString(row.key);
        }
    }
    return LocalizedString(kOrderTypes[0].key);
}

std::string TraderTools::GetOrderSideNameTotype(std::string_view word) {
    for (const SideRow& row : kSides) {
        if (row.wordToCode && isText(word, row.key)) {
            return std::to_string(row.code);
        }
    }
    return LocalizedString(kNoSideKey);
}

std::string TraderTools::GetOrderSideName(int32_t side) {
    for (const SideRow& row : kSides) {
        if (row.code == side) {
            return LocalizedString(row.key);
        }
    }
    return LocalizedString(kNoSideKey);
}

std::string TraderTools::accountNameByAccountType(int32_t type) {
    switch (type) {
    case 0: return LocalizedString("现金账户");
    case 1: return LocalizedString("孖展账户");
    case 99: return LocalizedString("AE账户");
    default: return LocalizedString("未知账户");
    }
}

}  // namespace kq
