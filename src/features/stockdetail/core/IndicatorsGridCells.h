#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class QuoteReport;
struct IndicatorsQuote;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
struct StockBaseInfor;

// What a fill of the key-figure grid reads of the signed-in user and the settings, taken once per fill so
// that a change of rights or convention reaches the next report.
struct IndicatorsContext {
    uint64_t lang = 1;  // 1 simplified Chinese, 2 traditional, 3 English
    bool isGreenUP = false;
    bool isUSBMP = true;
    bool isUSCompliance = false;
    bool isRemoveAService = false;
    // May the user receive the code's live quotes (security-type letter as text); unset: yes.
    std::function<bool(const std::string& code, std::string_view type)> hasChannelPermission;
    // The user's stored number of order-book levels for a security type, or the type's default.
    std::function<int32_t(int32_t stockType)> storedLevels;
    // The title of a string-table key.
    std::function<std::string(std::string_view key)> localized;

    // The flags of `setting` and `user`, the stored depth level and the default string table; no channel
    // test (the screens add the user's rights).
    static IndicatorsContext fromSettings(const AppSetting& setting, const AppUser& user);
    // Reads the flags again, keeping the functions.
    void readFlags(const AppSetting& setting, const AppUser& user);
    bool hasUSRealTime() const { return !isUSBMP && isUSCompliance; }
};

// One cell of the grid: its text, its colour as a theme key, whether it shows, and a tool tip.
struct IndicatorCell {
    std::string text;
    std::string_view color;
    bool hidden = false;
    std::string toolTip;
};

// A flash a fill asks for: the value cell it marks and whether the value rose, fell or stayed.
enum class FlashTone { rise, fall, ping };
struct IndicatorFlash {
    int cell = -1;
    FlashTone tone = FlashTone::ping;
};

// The state of a key-figure grid that both its layouts (Chinese and English) share: the cells, the title
// band and the separator, the stored quote, the two flash-watched values and the flashes a fill asked for,
// and the rules both use: the order imbalance, the text forms and the colours. A layout writes titles,
// placeholders and visibility once per security; a fill writes values and colours on every report. Qt-free;
// main thread.
class IndicatorsGridCells {
public:
    static constexpr std::string_view kPlaceholder = "   ---";
    static constexpr std::string_view kNightMark = "\xEF\xBC\x8A";  // full-width asterisk
    static constexpr std::string_view kColorApp = "g-appColor";
    static constexpr std::string_view kColorTitle = "g-appSecondColor";
    static constexpr std::string_view kColorRed = "g-red";
    static constexpr std::string_view kColorGreen = "g-green";
    // Beyond this magnitude a figure is taken for garbage from the wire and shown as "--".
    static constexpr double kHugeValue = 1e17;
    static constexpr int kLayerTrades = 0;  // flash layer 3: the trade count
    static constexpr int kLayerRatio = 1;   // flash layer 4: the order imbalance

    // The context starts with the flags of `setting` and `user`.
    IndicatorsGridCells(int rows, int columns, const AppSetting& setting, const AppUser& user);
    virtual ~IndicatorsGridCells() = default;
    IndicatorsGridCells(const IndicatorsGridCells&) = delete;
    IndicatorsGridCells& operator=(const IndicatorsGridCells&) = delete;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Cell of row r (from 1) and column c (from 1), the label named mNSLabel<r><c> in the layouts.
    int index(int row, int column) const { return (row - 1) * m_columns + (column - 1); }
    const IndicatorCell& cell(int row, int column) const {
        return m_cells[static_cast<size_t>(index(row, column))];
    }
    const IndicatorCell& cellAt(int i) const { return m_cells[static_cast<size_t>(i)]; }
    int cellCount() const { return static_cast<int>(m_cells.size()); }
    bool isValueColumn(int column) const { return column % 2 == 0; }
    bool titleBandHidden() const { return m_titleBandHidden; }
    bool dottedLineHidden() const { return m_dottedLineHidden; }
    // Raised by every change a painter must show.
    uint64_t revision() const { return m_revision; }

    void setContext(IndicatorsContext context) { m_context = std::move(context); }
    IndicatorsContext& mutableContext() { return m_context; }
    const IndicatorsContext& context() const { return m_context; }

    // Applies the layout of the security's type; the record may be null. A type without a layout (futures
    // market, unknown codes) blanks every cell, so no earlier security's titles stand over cleared values;
    // Taiwan takes the Hong Kong layout, whose fill it shares.
    void setupWithStockItem(const StockBaseInfor* record);
    // The layouts, one per kind of security.
    virtual void ShowNormal_Stock_HK() = 0;
    virtual void ShowNormal_Stock_AG() = 0;
    virtual void ShowNormal_Stock_US() = 0;
    virtual void ShowNormal_zhiShu() = 0;
    virtual void ShowHangSeng_zhiShu() = 0;
    virtual void ShowNormal_NiuXiongZheng() = 0;
    virtual void ShowNormal_WoLun() = 0;
    virtual void ShowNormal_QiHuo() = 0;
    // Stores the quote (null too) and runs the fill of its category.
    void showQuote(std::shared_ptr<const IndicatorsQuote> quote);
    // The same for a copy of a cache report taken now.
    void showQuoteReportData(const std::shared_ptr<const QuoteReport>& report);
    // The night values of a Hong Kong future; the record may be null (all zeros).
    void showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night, const IndicatorsQuote& quote);
    void showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night, const QuoteReport& report);
    // Fills again from the stored quote (after a change of the depth level).
    void changeD();
    // Empties every value cell, forgets the flash values and the quote.
    void removeDataSource();
    // The quote last shown; an empty one when none is stored.
    const std::shared_ptr<const IndicatorsQuote>& dataQuote() const;

    float F3() const { return m_F[kLayerTrades]; }
    float F4() const { return m_F[kLayerRatio]; }
    // The flash a fill asked for on a layer since the last call, once.
    std::optional<IndicatorFlash> takeFlash(int layer);

    // The order imbalance in per cent over the levels the user's depth allows for the security.
    float weibiOf(const IndicatorsQuote& quote) const;
    // The same of a copy of a cache report taken now; 0 without one.
    float retrunWeibiWithData(const QuoteReport* report) const;
    static std::string returnStringWithInt(int32_t value);
    static FlashTone returnFlashColor_WithNowF(float now, float next);

protected:
    virtual void fill(int32_t category, const IndicatorsQuote& quote, const std::string& code) = 0;
    virtual void fillNight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night, const IndicatorsQuote& quote) = 0;

    void setText(int i, std::string_view text);
    void setTitle(int i, std::string_view key);
    void setColor(int i, std::string_view color);
    void setHidden(int i, bool hidden);
    void setToolTip(int i, std::string_view text);
    void setTitleBandHidden(bool hidden);
    void setDottedLineHidden(bool hidden);
    void blankAll();
    void touch() { ++m_revision; }

    // The flash protocol: a stored 0 only records, an equal value does nothing, any other change flashes.
    void watchFlash(int layer, float now, int cell);

    // Text forms; non-finite and absurd figures come out as "--".
    static std::string price(const std::string& code, double value);
    static std::string big(double value);
    // A figure that is never 0 when it is known (a market value): 0 is missing.
    static std::string positiveBig(double value);
    static std::string big0(double value);
    static std::string count(int64_t value);
    static std::string amp(float value);
    // The volume ratio comes with the security's snapshot or a later push, after its prices: until then "--".
    static std::string lb(float value, bool known);
    static std::string pct(float value);
    static std::string dec(float value, int decimals);
    // The finance figures, the 52-week range and the day's price limits, which the report carries only once
    // the security's finance record has come (a moment after its prices): 0 is not yet known.
    static std::string known(float value, int decimals);
    static std::string knownPrice(const std::string& code, double value);
    static bool sane(double value);
    // ColorWithValue of a difference, and the up/down colour of a price against the previous close.
    std::string_view colorWithValue(float difference) const;
    std::string_view upDownColor(float price, float prevclose) const;
    std::string_view riseKey() const { return m_context.isGreenUP ? kColorGreen : kColorRed; }
    std::string_view fallKey() const { return m_context.isGreenUP ? kColorRed : kColorGreen; }
    std::string localized(std::string_view key) const;

    IndicatorsContext m_context;

private:
    int m_rows;
    int m_columns;
    std::vector<IndicatorCell> m_cells;
    bool m_titleBandHidden = false;
    bool m_dottedLineHidden = false;
    std::array<float, 2> m_F{0, 0};
    std::array<std::optional<IndicatorFlash>, 2> m_flashes;
    std::shared_ptr<const IndicatorsQuote> m_dataQuote;
    // The quote pushes are read into.
    std::shared_ptr<IndicatorsQuote> m_ownQuote;
    uint64_t m_revision = 0;
};

}  // namespace kq
