#pragma once

#include "features/statusbar/core/CycleInfoItem.h"

#include <functional>
#include <string>
#include <vector>

namespace kq {

// The figures of one index or index future as the quote cache holds them after a snapshot page or a push.
struct IndexQuote {
    float nominal = 0;
    float chg = 0;
    float chgPer = 0;
    double turnover = 0;
    double shares = 0;
};

// The index ticker's items: the user's chosen codes in their order, each shown once its first figures have
// come. The Hang Seng index future shows its premium over the Hang Seng index and its contract count in
// place of turnover; the index is asked for too when only the future is chosen, so that the premium has it.
class IndexTickerModel {
public:
    // Titles of the catalogue's keys (the ticker's string table); unknown codes show "--" as they stand.
    explicit IndexTickerModel(std::function<std::string(std::string_view key)> localize = {});

    // Replaces the choice; the items of codes no longer chosen go.
    void setIndexCodes(std::vector<std::string> codes);
    const std::vector<std::string>& indexCodes() const { return m_indexCodes; }
    // The chosen codes, and "EHSI" after them when "EHIFC" is chosen without it.
    std::vector<std::string> requestCodes() const;

    // New figures of a requested code; false for a code that is not asked for.
    bool applyQuote(const std::string& code, const IndexQuote& quote);

    // The items to draw, in the chosen order.
    const std::vector<CycleInfoItem>& items() const { return m_items; }
    const CycleInfoItem* item(const std::string& code) const;
    float hsiNominal() const { return m_hsiNominal; }

private:
    CycleInfoItem* findItem(const std::string& code);
    CycleInfoItem& itemFor(const std::string& code);
    void updatePremium();

    std::function<std::string(std::string_view)> m_localize;
    std::vector<std::string> m_indexCodes;
    std::vector<CycleInfoItem> m_items;
    float m_hsiNominal = 0;
};

}  // namespace kq
