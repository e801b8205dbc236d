/*
 * Holds one item for each chosen index that has had figures and feeds it from quotes. applyQuote
 * is the way in: it remembers the Hang Seng value, creates or updates the item through itemFor,
 * then has updatePremium recompute the future's premium. The remembered value outlives a change of
 * the choice, so the premium can still be worked out when the index itself isn't shown.
 */
#include "features/statusbar/core/IndexTickerModel.h"

#include "features/statusbar/core/StatusBarIndexCatalogue.h"

#include <algorithm>

namespace kq {

IndexTickerModel::IndexTickerModel(std::function<std::string(std::string_view key)> localize)
    : m_localize(std::move(localize)) {}

void IndexTickerModel::setIndexCodes(std::vector<std::string> codes) {
    m_indexCodes = std::move(codes);
    // Codes that stay chosen keep their figures; a newly chosen one gets its item with its first
    // quote.
    std::erase_if(m_items, [this](const CycleInfoItem& item) {
        return std::find(m_indexCodes.begin(), m_indexCodes.end(), item.itemCode) == m_indexCodes.end();
    });
}

std::vector<std::string> IndexTickerModel::requestCodes() const {
    std::vector<std::string> codes = m_indexCodes;
    const auto has = [&codes](std::string_view code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    if (has(StatusBarIndexCatalogue::kHSIFuture) && !has(StatusBarIndexCatalogue::kHSI)) {
        codes.emplace_back(StatusBarIndexCatalogue::kHSI);
    }
    return codes;
}

const CycleInfoItem* IndexTickerModel::item(const std::string& code) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&code](const CycleInfoItem& item) { return item.itemCode == code; });
    return found == m_items.end() ? nullptr : &*found;
}

CycleInfoItem* IndexTickerModel::findItem(const std::string& code) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&code](const CycleInfoItem& item) { return item.itemCode == code; });
    return found == m_items.end() ? nullptr : &*found;
}

// Finds the item of a code or makes one. Call it only with a chosen code, as the place of a new
// item comes from its rank in m_indexCodes.
CycleInfoItem& IndexTickerModel::itemFor(const std::string& code) {
    if (CycleInfoItem* found = findItem(code)) {
        return *found;
    }
    CycleInfoItem made;
    made.itemCode = code;
    const std::string_view key = StatusBarIndexCatalogue::titleKeyOfStockCode(code);
    // The "--" of an unknown code is no string-table key, so it isn't localized; without a
    // localizer the key itself becomes the title.
    made.title =
        key == StatusBarIndexCatalogue::kUnknownTitle || !m_localize ? std::string(key) : m_localize(key);
    // Keep the chosen order: the new item goes before the first shown item chosen after it.
    const auto rank = [this](const std::string& itemCode) {
        return std::find(m_indexCodes.begin(), m_indexCodes.end(), itemCode) - m_indexCodes.begin();
    };
    // With A, B, C chosen and A, C shown, B has rank 1 and goes before C, whose rank is 2; if no
    // later code is shown, it goes to the end.
    const auto place = std::find_if(m_items.begin(), m_items.end(), [&](const CycleInfoItem& shown) {
        return rank(shown.itemCode) > rank(code);
    });
    // Inserting can move the items, so pointers got earlier from item() or findItem() must not be
    // used afterwards.
    return *m_items.insert(place, std::move(made));
}

bool IndexTickerModel::applyQuote(const std::string& code, const IndexQuote& quote) {
    // A nominal of 0 means no value yet and must not overwrite the last known one.
    if (code == StatusBarIndexCatalogue::kHSI && quote.nominal != 0) {
        m_hsiNominal = quote.nominal;
    }
    if (std::find(m_indexCodes.begin(), m_indexCodes.end(), code) == m_indexCodes.end()) {
        // A code that is requested but not chosen is the Hang Seng index asked for on the future's
        // behalf: it gets no item, but its new value moves the premium.
        const auto requested = requestCodes();
        if (std::find(requested.begin(), requested.end(), code) == requested.end()) {
            return false;
        }
        updatePremium();
        return true;
    }
    CycleInfoItem& shown = itemFor(code);
    shown.price = quote.nominal;
    shown.zd = quote.chg;
    shown.zdf = quote.chgPer;
    // The field not set here stays kMissing, so the future draws no turnover and an index no
    // contract count.
    if (code == StatusBarIndexCatalogue::kHSIFuture) {
        shown.totalZhang = static_cast<float>(quote.shares);
    } else {
        shown.turnover = static_cast<float>(quote.turnover);
    }
    updatePremium();
    return true;
}

void IndexTickerModel::updatePremium() {
    CycleInfoItem* future = findItem(std::string(StatusBarIndexCatalogue::kHSIFuture));
    if (!future) {
        return;
    }
    const CycleInfoItem* index = item(std::string(StatusBarIndexCatalogue::kHSI));
    // Prefers the shown index item and falls back on the remembered value. A future at 20100 over
    // an index at 20000 gives 100, drawn as "+100".
    const float indexValue = index && index->price != 0 ? index->price : m_hsiNominal;
    // Without the index's value there is no premium to tell; the futures price alone is none.
    future->hlflow = indexValue != 0 ? future->price - indexValue : 0;
}

}  // namespace kq
