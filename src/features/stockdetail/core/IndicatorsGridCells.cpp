/*
 * Holds the cell state that layouts and fills write and a painter reads, and routes quotes to the
 * subclass's fill. setupWithStockItem() picks a layout by security type; showQuote() stores a
 * quote and runs fill() for its category, for which the setters, text helpers and watchFlash() are
 * provided. Text, colour and cell visibility raise the revision only when they really change, so
 * repeating the same figures asks for no repaint. Flashes wait in one slot per layer until
 * takeFlash(). Cell and layer indexes are not checked.
 */
#include "features/stockdetail/core/IndicatorsGridCells.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/core/IndicatorsQuote.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/Bundle.h"

#include <cmath>
#include <cstdio>

namespace kq {

void IndicatorsContext::readFlags(const AppSetting& setting, const AppUser& user) {
    lang = setting.lang();
    isGreenUP = setting.isGreenUP();
    isUSBMP = user.isUSBMP();
    isUSCompliance = user.isUSCompliance();
    isRemoveAService = user.isRemoveAService();
}

IndicatorsContext IndicatorsContext::fromSettings(const AppSetting& setting, const AppUser& user) {
    IndicatorsContext context;
    context.readFlags(setting, user);
    context.storedLevels = [](int32_t stockType) {
        return DifferentStockTypeReponse::returnD_tongGuoBendiHuoQuwithStockType(stockType);
    };
    context.localized = [](std::string_view key) {
        return key.empty() ? std::string() : LocalizedString(key);
    };
    return context;
}

IndicatorsGridCells::IndicatorsGridCells(int rows, int columns, const AppSetting& setting,
                                         const AppUser& user)
    : m_rows(rows), m_columns(columns), m_cells(static_cast<size_t>(rows * columns)) {
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            m_cells[static_cast<size_t>(index(r, c))].color = isValueColumn(c) ? kColorApp : kColorTitle;
        }
    }
    m_context = IndicatorsContext::fromSettings(setting, user);
}

void IndicatorsGridCells::setText(int i, std::string_view text) {
    IndicatorCell& cell = m_cells[static_cast<size_t>(i)];
    if (cell.text != text) {
        cell.text.assign(text);
        touch();
    }
}

void IndicatorsGridCells::setTitle(int i, std::string_view key) {
    setText(i, localized(key));
}

// The cell keeps the view without copying the characters, so pass a key that outlives the grid,
// such as the kColor constants.
void IndicatorsGridCells::setColor(int i, std::string_view color) {
    IndicatorCell& cell = m_cells[static_cast<size_t>(i)];
    if (cell.color != color) {
        cell.color = color;
        touch();
    }
}

void IndicatorsGridCells::setHidden(int i, bool hidden) {
    IndicatorCell& cell = m_cells[static_cast<size_t>(i)];
    if (cell.hidden != hidden) {
        cell.hidden = hidden;
        touch();
    }
}

// Leaves the revision alone: a new tool tip by itself reports no change to a painter.
void IndicatorsGridCells::setToolTip(int i, std::string_view text) {
    m_cells[static_cast<size_t>(i)].toolTip.assign(text);
}

void IndicatorsGridCells::setTitleBandHidden(bool hidden) {
    m_titleBandHidden = hidden;
    touch();
}

void IndicatorsGridCells::setDottedLineHidden(bool hidden) {
    m_dottedLineHidden = hidden;
    touch();
}

// Titles go as well as values, while colours and hidden flags stay as the last layout or fill left
// them.
void IndicatorsGridCells::blankAll() {
    for (int i = 0; i < cellCount(); ++i) {
        setText(i, {});
        setToolTip(i, {});
    }
}

std::string IndicatorsGridCells::localized(std::string_view key) const {
    return m_context.localized ? m_context.localized(key) : std::string(key);
}

// A null record is classified as an empty code with type 0. The layout follows
// typeOfStockWithStockCode(), while showQuote() fills by the quote's own category, so the two are
// chosen independently.
void IndicatorsGridCells::setupWithStockItem(const StockBaseInfor* record) {
    const std::string code = record ? record->stockCode : std::string();
    const char type = record ? static_cast<char>(record->cSecurityType) : 0;
    switch (ReportBase::typeOfStockWithStockCode(code, type)) {
    case 1:
    case 7:
        ShowNormal_zhiShu();
        break;
    case 2:
    case 11:
        ShowNormal_Stock_AG();
        break;
    case 3:
        code == "EHSI" ? ShowHangSeng_zhiShu() : ShowNormal_zhiShu();
        break;
    case 4:
    case 12:
        ShowNormal_Stock_HK();
        break;
    case 5:
        ShowNormal_WoLun();
        break;
    case 6:
        ShowNormal_NiuXiongZheng();
        break;
    case 8:
        ShowNormal_Stock_US();
        break;
    case 9:
        ShowNormal_QiHuo();
        break;
    default:
        blankAll();
        setTitleBandHidden(true);
        setDottedLineHidden(true);
        break;
    }
}

const std::shared_ptr<const IndicatorsQuote>& IndicatorsGridCells::dataQuote() const {
    return m_dataQuote ? m_dataQuote : IndicatorsQuote::empty();
}

// A null quote is stored but runs no fill, so the cells keep their texts; removeDataSource() is
// what empties the values. Taking the pointer by value lets changeD() pass the stored quote back
// in: it stays alive while the member is replaced.
void IndicatorsGridCells::showQuote(std::shared_ptr<const IndicatorsQuote> quote) {
    m_dataQuote = std::move(quote);
    if (m_dataQuote) {
        fill(m_dataQuote->category, *m_dataQuote, m_dataQuote->code);
    }
}

void IndicatorsGridCells::showQuoteReportData(const std::shared_ptr<const QuoteReport>& report) {
    if (!report) {
        showQuote(nullptr);
        return;
    }
    // A push reads into the grid's own quote unless someone else still holds it, so a fill allocates none.
    const long ownUses = m_dataQuote == m_ownQuote ? 2 : 1;
    // With the own quote on show, the grid itself holds two references, m_ownQuote and
    // m_dataQuote; otherwise it holds one. A caller that kept a copy of dataQuote() makes it
    // three, and a new quote is then made so that the caller's figures do not change under it.
    if (!m_ownQuote || m_ownQuote.use_count() != ownUses) m_ownQuote = std::make_shared<IndicatorsQuote>();
    IndicatorsQuote::read(*m_ownQuote, *report);
    showQuote(m_ownQuote);
}

void IndicatorsGridCells::showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                    const IndicatorsQuote& quote) {
    fillNight(night, quote);
}

void IndicatorsGridCells::showRight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                    const QuoteReport& report) {
    // The temporary quote lives only until fillNight() returns, so an implementation must not keep
    // its address. It does not become the stored quote: changeD() still fills from the earlier
    // one.
    fillNight(night, *IndicatorsQuote::of(report));
}

void IndicatorsGridCells::changeD() {
    showQuote(dataQuote());
    touch();
}

void IndicatorsGridCells::removeDataSource() {
    for (int r = 1; r <= m_rows; ++r) {
        for (int c = 2; c <= m_columns; c += 2) {
            setText(index(r, c), {});
        }
    }
    // Zeroed so that watchFlash() only records the next security's first figures instead of
    // flashing them against the old ones.
    m_F = {0, 0};
    m_dataQuote = IndicatorsQuote::empty();
    touch();
}

std::optional<IndicatorFlash> IndicatorsGridCells::takeFlash(int layer) {
    auto& slot = m_flashes[static_cast<size_t>(layer)];
    std::optional<IndicatorFlash> flash = slot;
    slot.reset();
    return flash;
}

// Values of 0, 120, 125, 125 record 120, flash a rise at 125 and then do nothing. A drop to 0
// flashes a fall and leaves 0 stored, so the value after it is again only recorded.
void IndicatorsGridCells::watchFlash(int layer, float now, int cell) {
    float& stored = m_F[static_cast<size_t>(layer)];
    if (static_cast<double>(stored) == 0) {
        stored = now;
        return;
    }
    if (stored != now) {
        // The tone compares with the old value, so it must be worked out before stored is
        // replaced. A flash not yet taken is overwritten: the slot keeps the newest.
        m_flashes[static_cast<size_t>(layer)] = IndicatorFlash{cell, returnFlashColor_WithNowF(now, stored)};
        stored = now;
        touch();
    }
}

float IndicatorsGridCells::retrunWeibiWithData(const QuoteReport* report) const {
    return report ? weibiOf(*IndicatorsQuote::of(*report)) : 0;
}

// Bids of 300 against asks of 100 give 100 * 200 / 400 = 50. With no negative volumes the result
// runs from -100, all asks, to 100, all bids. A 0 can mean balance, but also an unusable level
// count or an empty book.
float IndicatorsGridCells::weibiOf(const IndicatorsQuote& quote) const {
    const int32_t category = quote.bookCategory;
    const int32_t wanted = m_context.storedLevels ? m_context.storedLevels(category) : 0;
    const int32_t levels =
        DifferentStockTypeReponse::returnDangweiThrouchDifferentStockTypeReponseWithWantD(wanted, category);
    // The level count bounds the loop over both ladder arrays, so a count beyond kLevels would
    // read past their end.
    if (levels <= 0 || levels > static_cast<int32_t>(BidAskLadder::kLevels)) {
        return 0;
    }
    float bid = 0;
    float ask = 0;
    for (int32_t i = 0; i < levels; ++i) {
        bid += quote.book.BidQunlity[static_cast<size_t>(i)];
        ask += quote.book.AskQunlity[static_cast<size_t>(i)];
    }
    const float sum = bid + ask;
    // Garbage volumes (not numbers, infinities) must not reach the text as "nan".
    if (!(sum > 0.1f) || !std::isfinite(sum)) {
        return 0;
    }
    return 100 * (bid - ask) / sum;
}

std::string IndicatorsGridCells::returnStringWithInt(int32_t value) {
    // A lot of no shares is a lot the report lacks.
    return value > 0 ? std::to_string(value) : std::string("--");
}

// The parameter next holds the older value: watchFlash() passes the stored one there. It calls
// only for unequal values, so a ping from it means that one of them is NaN.
FlashTone IndicatorsGridCells::returnFlashColor_WithNowF(float now, float next) {
    if (now > next) {
        return FlashTone::rise;
    }
    if (now < next) {
        return FlashTone::fall;
    }
    return FlashTone::ping;
}

bool IndicatorsGridCells::sane(double value) {
    return std::isfinite(value) && std::fabs(value) < kHugeValue;
}

std::string IndicatorsGridCells::price(const std::string& code, double value) {
    return sane(value) ? ReportBase::formatPrice(code, value) : std::string("--");
}

std::string IndicatorsGridCells::big(double value) {
    return sane(value) ? ReportBase::ZXG_alloc_bigFloatPrecision_2(value) : std::string("--");
}

std::string IndicatorsGridCells::positiveBig(double value) {
    return value > 0 ? big(value) : std::string("--");
}

std::string IndicatorsGridCells::big0(double value) {
    return sane(value) ? ReportBase::ZXG_alloc_bigFloatPrecision_2(value, 0) : std::string("--");
}

std::string IndicatorsGridCells::count(int64_t value) {
    return std::to_string(value);
}

std::string IndicatorsGridCells::amp(float value) {
    return sane(value) ? Preferences::formatchgPer(value) : std::string("--");
}

std::string IndicatorsGridCells::lb(float value, bool known) {
    return known && sane(value) ? Preferences::formatLB(value) : std::string("--");
}

std::string IndicatorsGridCells::pct(float value) {
    return sane(value) ? ReportBase::formatStringWithFloatValue(value, true, false) : std::string("--");
}

std::string IndicatorsGridCells::dec(float value, int decimals) {
    return sane(value) ? ReportBase::formatStringWithFloatValue(value, decimals, false, false)
                       : std::string("--");
}

// Only an exact 0 counts as missing, so a negative figure is still shown, whereas knownPrice()
// turns negatives into "--" too.
std::string IndicatorsGridCells::known(float value, int decimals) {
    return value != 0 ? dec(value, decimals) : std::string("--");
}

std::string IndicatorsGridCells::knownPrice(const std::string& code, double value) {
    return value > 0 ? price(code, value) : std::string("--");
}

std::string_view IndicatorsGridCells::colorWithValue(float difference) const {
    if (difference > 0) {
        return riseKey();
    }
    if (difference < 0) {
        return fallKey();
    }
    return kColorApp;
}

// A difference within kFlatTolerance either way counts as flat, while colorWithValue() has no such
// tolerance. NaN fails both tests and gets the neutral colour.
std::string_view IndicatorsGridCells::upDownColor(float price, float prevclose) const {
    const float difference = price - prevclose;
    if (difference > Preferences::kFlatTolerance) {
        return riseKey();
    }
    if (difference < -Preferences::kFlatTolerance) {
        return fallKey();
    }
    return kColorApp;
}

}  // namespace kq
