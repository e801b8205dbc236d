#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class JQWTradeConfig;
class ServerHost;

// Every broker-dependent answer of the trading screens, and the trading vocabulary: market, currency, order
// type, side, account type and order-state words; the conversions between trade-link stock codes and
// security codes; the feature switches and back-office families; the per-broker answers. Screens ask here
// instead of testing organisation codes themselves.
//
// Class operations only, no state. Display words are keys of the string tables, shown and compared in the
// interface language in force; an operation that turns a word back into a code is the exact inverse of the
// one that made the word, so a pop-up filled by one can be read back by the other.
//
// A per-broker answer comes from the first of: the simulated-trading organisation's fixed answer, the
// organisation's stored trade configuration, the supported-broker records of the application
// configuration, a built-in default. Nothing here fails: an unknown argument gets the default.
class TraderTools {
public:
    TraderTools() = delete;

    static constexpr std::string_view kSimulatedOrg = "RIREDEVO";
    static constexpr int32_t kSimulatedTradePort = 10001;
    // The refresh timers of the trading screens never run faster.
    static constexpr int32_t kMinimumRefreshSeconds = 15;
    static constexpr std::string_view kDefaultFavorStock = "E00001";
    static constexpr std::string_view kDefaultPriceType = "Limit";
    static constexpr std::string_view kMarketsFromBackupMessage = "交易配置下载失败，从备灾获取市场：{}";

    // --- Markets and currencies

    // Market number → trade-link code ("HKG"); "" for 17 and unknown numbers.
    static std::string getMarketcodeToemMarket(int32_t market);
    // Trade-link code → market number; 0 when unknown (case counts).
    static int32_t getMarketSignToMarkettyid(std::string_view code);
    // Trade-link code → localized market name; "" when unknown.
    static std::string getMarketcodeToMarketName(std::string_view code);
    // Localized market name → trade-link code; "" when unknown.
    static std::string getMarketToMarkettype(std::string_view name);
    // Localized market name → market number; 0 when unknown.
    static int32_t getMarketToMarketid(std::string_view name);
    // Trade-link code → currency code; "HKD" when unknown.
    static std::string getMarketCodeToCurrencytype(std::string_view code);
    // Localized market name → currency code; "" when unknown.
    static std::string getMarketToCurrencytype(std::string_view name);
    // Trade-link code → localized currency name; "" when unknown or the market has none.
    static std::string getMarketToCurrencyName(std::string_view code);
    // Currency code → market number; 0 when none.
    static int32_t getCurrencytypeToMarketid(std::string_view currency);
    // Currency code → localized currency name; localized "未知" when unknown.
    static std::string getDefineToCurrencyName(std::string_view currency);
    // Localized currency name → currency code; "" when unknown or absent.
    static std::string getNameToCurrencytype(std::optional<std::string_view> name);

    // --- Stock codes

    // The security code of a trade record's bare code (absent: "").
    static std::string allocString_Short2FullCode(std::optional<std::string_view> code, int32_t market);
    // The security code of an order push; nothing when code or market code is absent or empty.
    static std::optional<std::string> stockCodeOfCode(std::optional<std::string_view> code,
                                                      std::optional<std::string_view> marketCode);
    // The security code of a list row handed to the trading window; restores a dropped board digit.
    static std::string allocString_FullCode_NEW(std::string_view code, int32_t market);
    // The bare code the reply parsers store, padded to the market's width.
    static std::string allocString_Short2FullCode_NoPrefex_new(std::string_view code, int32_t market);

    // --- Order types, sides and account types

    // Localized order-type word → order-type number; 1 when unknown.
    static int32_t getPriceType(std::string_view word);
    // getPriceType() as decimal text.
    static std::string GetNametoPriceTypeName(std::string_view word);
    // Order-type number → localized word; "增强限价盘" when unknown.
    static std::string getEnturstTypeTex(int32_t type);
    // Localized side word → side code "1" to "4"; the localized one-space word when unknown.
    static std::string GetOrderSideNameTotype(std::string_view word);
    // Side code → localized word; the localized one-space word when unknown.
    static std::string GetOrderSideName(int32_t side);
    // Account type → localized name; "未知账户" when unknown.
    static std::string accountNameByAccountType(int32_t type);

    // --- Order states

    // The state fields of a trade record that the state rules read; absent fields stay absent.
    struct OrderStateFields {
        std::optional<std::string> order_status;
        std::optional<std::string> origin_status;
        std::optional<std::string> status_hs;
        std::optional<std::string> filled_qty;
    };

    // The order is still open (it can be cancelled or modified), by the generic state.
    static bool OrderisfinshStatus(std::optional<std::string_view> orderStatus);
    // The same by the organisation's back-office family.
    static bool OrderisfinshStatus(const OrderStateFields& record, std::string_view org);
    static bool isComletedState(std::optional<std::string_view> orderStatus);
    static bool isTradeedStatus(std::optional<std::string_view> orderStatus);
    static bool isPushedState(std::optional<std::string_view> orderStatus);
    // Localized name of a generic state.
    static std::string OrderStatus(std::optional<std::string_view> orderStatus, std::string_view org);
    // The generic state is one the table names (not empty, not unknown).
    static bool isNamedOrderStatus(std::optional<std::string_view> orderStatus);
    // A text the server wrote in Chinese while the interface is in English: the screens then show their own
    // text for the same thing, as the server's words would be unreadable beside English ones.
    static bool isForeignServerText(std::string_view serverText);
    // A text the server sent, shown in the interface language: the string table's words for it when the
    // table has them, else the server's own, unless those are foreign (above): then the text of `ownKey`.
    static std::string serverText(std::string_view serverText, std::string_view ownKey);
    // Localized name of a back office's own state; nothing for an absent iAsia state.
    static std::optional<std::string> originStatus(std::optional<std::string_view> originStatus,
                                                   std::string_view org);
    // Localized name of an IPO application's state.
    static std::string originStatusForIpo(const OrderStateFields& record, std::string_view org);

    // --- Switches and families

    // What an order dialog's trade-password field offers the check.
    class PasswordField {
    public:
        virtual ~PasswordField() = default;
        virtual std::string text() const = 0;
        virtual bool isHidden() const = 0;
        virtual void focus() = 0;
        virtual void clear() = 0;
    };

    static bool isConfigFromServer(std::string_view org);
    static bool shouldQueryAEaccount(std::string_view org);
    static bool shouldQueryCashRate(std::string_view org);
    static bool isShowRefesh(std::string_view org);
    static bool isShowStockAndCashIO(std::string_view org);
    static bool isShowStockItem(std::string_view org);
    static bool isShowCashIOItem(std::string_view org);
    static bool isShowCurrency(std::string_view org);
    static bool isShowBankTransfer(std::string_view org);
    static bool isShowCashIO(std::string_view org);
    static bool isShowOrderDetail(std::string_view org);
    static bool isShowDetailFees(std::string_view org);
    static bool isShowTotalFees(std::string_view org);
    static bool isHideTodayOrder(std::string_view org);
    static bool isHideTodayTrade(std::string_view org);
    static bool isHideHistoryOrder(std::string_view org);
    static bool isHideHistoryTrade(std::string_view org);
    static bool isshowNotice(std::string_view org);
    static bool needPasswordInOrder(std::string_view org);
    static bool closeAnpanLimit(std::string_view org);
    static bool isShowEIPO(std::string_view org);
    static bool isNeedTimeRefesh(std::string_view org);
    // `market` is a trade-link code ("HKG", "USA", "MAMK", "SZMK").
    static bool canModifyInMarket(std::string_view market, std::string_view org);
    // Whether the broker takes orders in the market number.
    static bool isSupportcurrentMarket(int32_t market, std::string_view org);
    // Whether a broker's own edition offers the market number's quotes.
    static bool isSupportcurrentVEZMarket(int32_t market, std::string_view org);
    // Configuration market code ("HKG", "CN", "HGT", ...) → market number; 0 when unknown.
    static int32_t p_marketCodeTransfer(std::string_view code);
    static bool isCommonIPOApplyView(std::string_view org);
    static bool isSupportStopLossForOrg(std::string_view org);
    static bool isHiddenCashNotUsable(std::string_view org);
    static bool isDownlodOtherStockBaseFromini(std::string_view org);
    // -1: the field counts and is empty (focused); 0: it differs from the kept password (cleared, focused);
    // 1: go ahead. The typed text is neither logged nor kept.
    static int16_t checkValidPasswordForOrg(std::string_view org, PasswordField& field, std::string_view savedPass);
    static bool isZuvaRozar(std::string_view org);
    static bool isAyers(std::string_view org);
    static bool isiAsia(std::string_view org);
    static bool isZJQ(std::string_view org);

    // --- Per-broker answers

    // The price-type signs the ticket offers in a configuration market; never empty.
    static std::vector<std::string> tradePriceTypeForMarket(std::string_view marketCode, std::string_view org);
    // Price-type sign → localized name; "未知盘" when unknown.
    static std::string p_strSign2strName(std::string_view sign);
    // The ticket's price-type titles for a market number: "" first, then at least the limit order.
    static std::vector<std::string> getTraderPriceTypeTitleArr(int32_t market, std::string_view org);
    static int32_t tradePriceBuyLimit(std::string_view org);
    static int32_t tradePriceSellLimit(std::string_view org);
    // Seconds, at least kMinimumRefreshSeconds.
    static int32_t SetRefeshTime(std::string_view org);
    // CE number → organisation code; "" when unknown.
    static std::string getInstitutionNumFromBrokerCeref(std::string_view ceNumber);
    // Broker name → organisation code.
    static std::string brokerOrgForName(std::string_view name);
    // Organisation code → broker name.
    static std::string brokerNameForOrg(std::string_view org);
    // The supported-broker records name a broker in Chinese only; in English the broker directory's English
    // name of its CE number is taken, when the directory (which installs this) has one.
    using EnglishBrokerNames = std::function<std::optional<std::string>(std::string_view centerCode)>;
    static void setEnglishBrokerNames(EnglishBrokerNames names);
    // The simulated-trading organisation's server; none for every other organisation. Any thread.
    static std::vector<std::shared_ptr<ServerHost>> alloc_tradeServers(std::string_view org);
    // The simulated-trading server of this run, from the settings: an empty host keeps the installation's,
    // port 0 keeps kSimulatedTradePort. Any thread.
    static void setSimulatedTradeServer(std::string host, int32_t port);
    static std::string loginPasswordTipsOfOrg(std::string_view org);
    static std::string passwordTipsOfOrg(std::string_view org);
    static std::string TowTipsOfOrg(std::string_view org);
    // The ticket's market titles: "" first.
    static std::vector<std::string> supportedMarketForOrg(std::string_view org);
    // Configuration market code → localized name; nothing when unknown.
    static std::optional<std::string> p_marketCodeTransfer2Str(std::string_view code);
    // Contact lines, label and value alternating; nothing for the simulated-trading organisation.
    static std::optional<std::vector<std::string>> companyInfoForOrg(std::string_view org);
    static std::vector<std::string> companyInfoFromTradeConfigForOrg(std::string_view org);
    // The second contact line, the customer-service telephone; "--" when there is none.
    static std::string servicePhoneForOrg(std::string_view org);
    static std::vector<std::string> defaultFavorStocksForOrg(std::string_view org);
    static std::vector<std::string> DeleteTodayTradeColumnsForOrg(std::string_view org);
    static std::vector<std::string> DeleteHistoryTradeColumns(std::string_view org);
    static std::vector<std::string> DeleteNewStockBuyColumns(std::string_view org);
    // The broker's icon on the configuration server; nothing when the organisation is no plain name or no
    // server is configured.
    static std::optional<std::string> p_imageUrlForOrg(std::string_view org);

    // --- Contact text and trade-login state

    // The contact lines laid out as at most three lines of label and value pairs.
    static std::string loadBrokerInfoForOrg(std::string_view org);
    // Broker names of the organisations, same order and length.
    static std::vector<std::string> getArraychangeArrayName(const std::vector<std::string>& orgs);
    // Whether the organisation's trade account counts as logged in for the screens that open with the
    // trading window.
    static bool isPrivateFirstLoginForOrg(std::string_view org);

    // The organisation's stored trade configuration; null when none is stored.
    static std::shared_ptr<JQWTradeConfig> tradeConfigOf(std::string_view org);
};

}  // namespace kq
