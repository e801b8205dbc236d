#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "trade/messages/KQCurrencyRes.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// What the real-account panel shows below its pop-ups: the header caption and sixteen caption/value rows,
// whose captions and figures depend on the broker's back office. Each family has its caption set and its
// filler, chosen by the organisation code; the screen draws the rows and looks the captions up in the string
// tables (a caption marked literal is shown as it is). Main thread only.
class AccountPanelModel {
public:
    static constexpr size_t kRows = 16;
    static constexpr std::string_view kEmptyValue = "--";
    static constexpr std::string_view kBaseCurrencyKey = "港币(基币)";
    static constexpr std::string_view kHeaderCurrency = "币        种:";
    static constexpr std::string_view kHeaderMarket = "市        场:";
    // The market pop-up's items of the broker whose pop-up lists markets, in this order.
    static constexpr std::array<std::string_view, 3> kMarketKeys{"港股", "美股", "A股"};

    struct Row {
        std::string caption;
        bool literal = false;  // shown without the string table
        std::string value{kEmptyValue};
        // The figure whose sign colours the value; nothing: the plain value colour.
        std::optional<float> signValue;
    };

    enum class CaptionSet { Normal, WUE, QVB, YRV, HK, US, A, MaZhan, Clear };

    // What a filler reads besides the cash row.
    struct FillContext {
        std::string org;
        std::string popUpTitle;  // the currency (or market) pop-up's title
        int selectedIndex = -1;
        std::string baseCurrencyTitle;  // the looked-up "港币(基币)", as the pop-up lists it
        std::optional<KQCurrencyRes::List> currencyList;  // the session's latest per-currency reply
        bool zuvaRozar = false;  // the broker writes its book balance as the withdrawable figure
    };

    // What the market value and profit need: the pop-up's currency, the rates and the cash rows.
    struct ValueContext {
        std::string org;
        std::string popUpTitle;
        std::string currencyCode;  // of the pop-up's title
        std::optional<ResQueryFundingcurrency::RateMap> rates;
        ResQueryCash::CurrencyMap cash;
    };

    AccountPanelModel();

    const std::string& headerCaption() const { return m_header; }
    const Row& row(size_t number) const { return m_rows.at(number - 1); }  // 1-based, as the rows are named
    bool arrowVisible() const { return m_arrowVisible; }
    bool unfold() const { return m_unfold; }
    // The fold arrow's action: flips the extra row; the screen hooks its own to turn the image and notify.
    std::function<void()> foldAction;
    void setUnfold(bool unfold) { m_unfold = unfold; }
    void setArrowVisible(bool visible) { m_arrowVisible = visible; }

    const std::string& marketValue() const { return m_marketValue; }
    const std::string& profitValue() const { return m_profitValue; }
    const std::string& todayProfitValue() const { return m_todayProfitValue; }

    static std::string_view familyOf(std::string_view org);

    void applyCaptionSet(CaptionSet set);
    void changeStaticLabel2NormalForOrg(std::string_view org);
    // The market broker's captions: all row captions cleared while it is the current broker, else the
    // market's set by the pop-up's index.
    void changeStaticLabel(std::string_view currentOrg, int selectedIndex);

    // The filler of the current broker's family; no row empties the values (rows 1 to 8, or all sixteen for
    // the market broker).
    void fill(const TradeStuctData* row, const FillContext& context);
    void p_comm_fillValue2TextField(const TradeStuctData* row, const FillContext& context);
    void p_fillValue2TextField(const TradeStuctData* row, const FillContext& context);

    // The holdings' totals in the pop-up's currency. The result: nothing, or whether the profit rose (true)
    // or fell (false) enough to flash. `refill` is asked for when the book balance shows empty.
    std::optional<bool> SetMarketValue(const std::string& market, const std::string& profit,
                                       const std::string& todayProfit, const ValueContext& context,
                                       const std::function<void()>& refill = {});

    // Every money value emptied and the profit's colour back to plain; `allRows` also the extra rows.
    void emptyValues(bool allRows);

private:
    void setCaption(size_t number, std::string_view text, bool literal = false);
    void setValue(size_t number, std::string value, std::optional<float> sign = std::nullopt);
    void setFigure(size_t number, const std::optional<std::string>& text);
    void emptyRows(size_t first, size_t last);
    void fillWUE(const TradeStuctData& row, const FillContext& context);
    void fillQVB(const TradeStuctData& row);
    void fillYRV(const TradeStuctData& row);
    void fillWJX(const TradeStuctData& row);
    void fillNormal(const TradeStuctData& row, const FillContext& context);
    double shown(size_t number) const;

    std::string m_header{kHeaderCurrency};
    std::array<Row, kRows> m_rows;
    bool m_arrowVisible = false;
    bool m_unfold = false;
    std::string m_marketValue;
    std::string m_profitValue;
    std::string m_todayProfitValue;
};

}  // namespace kq
