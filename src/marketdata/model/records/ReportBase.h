#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The one set of rules for security codes and for the texts of prices, percentages and big numbers. No
// state and no instances: every operation is static, takes a code or a value and answers a new value.
//
// A security code is a market prefix followed by the exchange code: "A" Shenzhen, "B" Shanghai, "C" third
// board, "E" Hong Kong (also the two-letter prefix "EQ"), "F" futures, "N" United States, "W" Taiwan; the
// Hong Kong code 00700 is "E00700". An absent code is the empty string here; every test on it answers false.
//
// Texts depend on the interface language (`lang` of AppSetting: 1 simplified Chinese, 2 traditional Chinese,
// 3 English), read at every call. Simplified Chinese groups big numbers in "万" (10^4) and "亿" (10^8);
// the other two use K, M and B. Unit words and market names go through the string table of the interface
// language with the simplified text as key. Nothing follows the process locale: a comma-decimal locale
// still gives "12.50". Any thread.
//
// Where a parameter is `float` the rule is defined on a single-precision value: it is widened to double
// before it is divided or written, so 1.234f shows as the nearest text of 1.2339999675….
class ReportBase {
public:
    // --- Market tests on a code: plain case-sensitive prefix tests on the whole code

    static bool isSZ(std::string_view code);           // "A"
    static bool isSH(std::string_view code);           // "B"
    static bool isSB(std::string_view code);           // "C"
    static bool isChinaMarket(std::string_view code);  // "A", "B" or "C"
    static bool isHK(std::string_view code);           // "E", so every "EQ" code too
    static bool isEQ(std::string_view code);           // "EQ"
    static bool isUS(std::string_view code);           // "N"
    static bool isTW(std::string_view code);           // "W"
    static bool isGF(std::string_view code);           // "F"
    static bool isKeChuang(std::string_view code);     // "B688"
    // The code without its prefix begins with "2" / "9"; the market letter itself is not tested.
    static bool isSZB(std::string_view code);
    static bool isSHB(std::string_view code);

    // --- Security-type tests: whole-text equality with the security master's type letter

    static bool isStock(std::string_view type);  // "A"
    static bool isIndex(std::string_view type);  // "I"
    static bool isWL(std::string_view type);     // "W", warrant
    static bool isNX(std::string_view type);     // "N", callable bull/bear contract
    static bool isZQ(std::string_view type);     // "Z", bond

    // --- Prefixes

    // The code without its prefix: two characters off an "EQ" code, one off a mainland, Hong Kong, futures,
    // US or Taiwan code; any other code unchanged.
    static std::string getRemovePrefixStockCode(std::string_view code);
    // The prefix of an "EQ", mainland, Hong Kong, futures or US code; nothing for any other code (Taiwan
    // included, although getRemovePrefixStockCode() strips its "W").
    static std::optional<std::string> getPrefixStockCode(std::string_view code);
    // A sector id without its first character.
    static std::string getRemovePrefixBlock(std::string_view blockId);
    // The tail of the text from `index`, counted in UTF-16 units; empty when the index lies beyond the end,
    // the whole text for a negative index.
    static std::string getRemoveString(std::string_view text, int64_t index);

    // --- Names and display forms

    // "00700.HK", "000001.SZ", "600000.SH", "430001.SB", "2330.TW"; futures, US and "EQ" codes without
    // their prefix and without a suffix; any other code unchanged.
    static std::string getStockTypeWithCode(std::string_view code);
    // "EQ", "HK", "SZ", "SH", "SB", "GF", "US", "TW" or "UNKNOW".
    static std::string getStockMarketNameWithCode(std::string_view code);
    // "港股", "沪深", "三板", "期货", "美股", "台股" or "未知" in the interface language.
    static std::string getStockMarketChineseNameWithStockCode(std::string_view code);

    // --- Numbers derived from a code

    // The trade-market number of the order-entry screens: Shenzhen 19 ("300", "00"), 3 ("200", "900") or
    // 2; Shanghai 18 ("60"), 5 ("900") or 4; Hong Kong 1; US 6; anything else 100.
    static int GetMarkettype(std::string_view code);
    // The display category: 9 Hong Kong futures (type beginning with "F"), 10 futures, 11 third board,
    // 1/2 mainland index/other, 3/5/6/4 Hong Kong index/warrant/CBBC/other, 7/8 US index/other, 12 Taiwan,
    // -1 anything else.
    static int getStockAndMarketType(std::string_view type, std::string_view code);
    // The same rule on a type character ('F' for Hong Kong futures).
    static int typeOfStockWithStockCode(std::string_view code, char type);
    // Numeric type of the group file → type letter: 1 'A', 2 'W', 3 'I', 4 'F', 7 'N', else 'O'.
    static char Igp2KTH_SecurityType(int16_t type);
    // Type letter → numeric type: 'A' and 'B' 1, 'W' 2, 'I' 3, 'F' 4, 'N' 7, else 0.
    static int16_t KTH2Igp_SecurityType(char type);

    // Every "-", ":" and " " removed, so date and time texts sort as digit strings.
    static std::string replaceBeforeSort(std::string_view text);

    // --- Big numbers

    // 1 when a − b > 0.00001, −1 when a − b < −0.00001, else 0.
    static int compareFloat(double a, double b);

    // Simplified Chinese: 9999, 5.68万, 235万, 2.35亿, 235亿, 1.50万亿. Other languages: g_formatBigInt().
    static std::string ZXG_alloc_bigFloatPrecision_2(double value);
    // Trading screens, simplified Chinese: 2.3457亿, 234.6万, 234.57亿; below 10^4 without decimals.
    static std::string ZXG_alloc_bigFloatPrecision_Trade(double value);
    // As ZXG_alloc_bigFloatPrecision_2(), but a magnitude below 10^4 is written as "%<width>.<decimm>f"
    // (a negative width pads behind). Other languages ignore decimals and width.
    static std::string ZXG_alloc_bigFloatPrecision_2(double value, int decimm);
    static std::string ZXG_alloc_bigFloatPrecision_2(double value, int decimm, int width);
    // The number without its unit; the unit ("万", "亿", "万亿" in the interface language, or "" below
    // 10^4) goes into `danwei` when given. Other languages answer g_formatBigInt() and leave `danwei` alone.
    static std::string ZXG_alloc_bigFloatPrecision_2(double value, std::string* danwei);
    // Letter units B, M, K from 10,000 on with up to two decimals ("23.46M", "23.4M", "23M", "25K");
    // below 10,000 "%4.0f". Beyond 10^63 or below −10^60 the empty text. `cUnit`, when given, receives the
    // letter, or 0 when none was used.
    static std::string g_formatBigInt(double value, char* cUnit = nullptr);
    // Letter units with the surplus digits cut, never carried: 1.999M for 1,999,999, 15.3K; 0 gives the
    // empty text and other values below 1,000 "%.0f".
    static std::string DLS_alloc_bigFloatPrecision(float value);
    // "12.5K", "3M" or a plain number, as Chinese units; nothing, "" and "--" give "0". Mainland amounts
    // are in shares and are shown in lots of 100.
    static std::string alphabetUnitTransferToChineseUnit(std::string_view text, std::string_view stockCode);

    // --- Prices

    // Decimals by magnitude: 0 from 10,000, 1 from 1,000, 2 from 100, else 3 (cut from the three-decimal
    // text, never carried); from 1,000,000 the big-number text.
    static std::string formatPrice(double price);
    // Decimals by market: US and futures 4 up to a magnitude of 1, else 2; mainland 3 for funds, warrants,
    // bonds and Shanghai B shares, else 2 (big-number text from 1,000,000); other markets formatPrice().
    static std::string formatPrice(std::string_view code, double price);
    static std::string formatPrice(double price, std::string_view itemCode);
    // The given decimals, or 4 up to a magnitude of 1; big-number text from 1,000,000.
    static std::string formatPrice(double price, int point);
    // Quote-list price by magnitude (see the table in the source), optionally with "+" for a positive price
    // and a trailing "%".
    static std::string g_formatPrice(float price, bool add, bool percent);
    static std::string g_formatPrice(float price);
    static std::string g_formatMaxPrice(float price);  // "%.2f"
    // Fixed decimals, "+" for a value above 0 when `add`, a trailing "%" when `hasPercent`.
    static std::string formatStringWithFloatValue(float value, int decimal, bool hasPercent, bool add);
    static std::string formatStringWithFloatValue(float value, bool hasPercent, bool add);

    // --- Grouped decimals ("," every three digits, "." before the fraction; never the process locale)

    static std::string g_NumberFormatter(double value);  // two fraction digits
    static std::string g_NumberFormatter(double value, unsigned fractionDigits);
    // The number of a grouped decimal text; nothing when the text is not one.
    static std::optional<double> g_DelNumberFormatter(std::string_view text);
    // The text's numeric value grouped with exactly two decimals (pattern ",###.00"); "0.00" for a value
    // of 0.
    static std::string positiveFormat(std::string_view text);

    // --- Price steps

    // The Hong Kong price-step table code of a code ("01", "03", "04", "05"), as the security master keeps it;
    // nothing when the security is unknown.
    using SpreadTableCodeLookup = std::function<std::optional<std::string>(std::string_view code)>;
    // The security master installs its look-up when it is made; an empty one removes it. Any thread.
    static void setSpreadTableCodeLookup(SpreadTableCodeLookup lookup);

    // The minimum price step of a security at `price`: Hong Kong by its price-step table ("01" and "04"
    // table A, "03" 0.05, "05" table B), Shanghai B shares 0.001, other mainland codes 0.01, US below 1
    // 0.0001, anything else 0.01; 0 for the empty code.
    static double spreadForStockCode(std::string_view code, float price);
    // Hong Kong table A and table B. The price is first brought to four decimals (9.99999f counts as 10);
    // a price too large for that, or not a number, takes the top band.
    static double CalcNextSpread(float price);
    static double p_hkexSpread(float price);

    // The text for `key` in the string table of the interface language; the key itself when the table
    // lacks it.
    static std::string localizedText(std::string_view key);

    ReportBase() = delete;
};

}  // namespace kq
