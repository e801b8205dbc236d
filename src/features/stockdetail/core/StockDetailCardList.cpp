/*
 * Builds the ordered list of card ids for one security. Its stock type selects a family, the
 * family and the flags in the settings give the cards that may appear, and the family's stored
 * order arranges them. changeStockItem first runs checkInitBackRightSet, which may replace and
 * save a stored order, and then builds; rebuildWithRightSeting goes straight to build with the
 * settings it is given and saves nothing.
 */
#include "features/stockdetail/core/StockDetailCardList.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "marketdata/reference/StockBaseInfor.h"

#include <algorithm>

namespace kq {

namespace {

using Rules = DifferentStockTypeReponse;
using CardIds = StockDetailCardList::CardIds;

// orderOf returns a reference, so the answer for a family without an order needs an object that
// outlives the call.
const std::optional<CardIds> kNoOrder;

}  // namespace

StockDetailCardList::StockDetailCardList(bool hiddenKline) : m_hiddenKline(hiddenKline) {}

std::string StockDetailCardList::stockCode() const {
    return m_stockBaseInfo ? m_stockBaseInfo->stockCode : std::string();
}

bool StockDetailCardList::contains(std::string_view cardId) const {
    return std::find(m_array.begin(), m_array.end(), cardId) != m_array.end();
}

void StockDetailCardList::changeStockItem(std::shared_ptr<const StockBaseInfor> record) {
    // The type is read before the move empties the pointer, and both members are set before the
    // settings check, which uses the type and the code to pick the order.
    m_stockType = Rules::stockTypeOfRecord(record.get());
    m_stockBaseInfo = std::move(record);
    const auto settings = checkInitBackRightSet();
    build(*settings, true);
}

void StockDetailCardList::rebuildWithRightSeting(const RightSeting& settings) {
    build(settings, false);
}

// Picks the one stored order that belongs to the type as a getter and setter pair, compares its
// length with the defaults and rewrites it through the setter on a mismatch. The two halves of a
// pair must name the same field, or the repair would write one order after testing another.
std::shared_ptr<RightSeting> StockDetailCardList::checkInitBackRightSet() {
    const auto preference = AppUserPreference::defaultPreference();
    auto settings = preference ? preference->individualRightSetting() : nullptr;
    if (!settings) {
        settings = RightSeting::create();
    }
    const std::string code = stockCode();
    void (RightSeting::*setter)(RightSeting::Order) = nullptr;
    const RightSeting::Order* order = nullptr;
    switch (m_stockType) {
    case 1:
    case 7:
        setter = &RightSeting::setSort_index;
        order = &settings->sort_index();
        break;
    case 3:
        setter = Rules::isHSIorHSCEI(code) ? &RightSeting::setSort_indexHSI : &RightSeting::setSort_index;
        order = Rules::isHSIorHSCEI(code) ? &settings->sort_indexHSI() : &settings->sort_index();
        break;
    case 2:
    case 4:
    case 8:
    case 12:
        setter = &RightSeting::setSort;
        order = &settings->sort();
        break;
    case 5:
        setter = &RightSeting::setSort_woLun;
        order = &settings->sort_woLun();
        break;
    case 6:
        setter = &RightSeting::setSort_niuXiong;
        order = &settings->sort_niuXiong();
        break;
    case 9:
        setter = &RightSeting::setSort_indexGF;
        order = &settings->sort_indexGF();
        break;
    default:
        return settings;
    }
    const CardIds defaults = Rules::returnArraywithStockType(m_stockType, code);
    // Only the length is compared: with five defaults, a stored order of four ids is replaced as a
    // whole, while five ids in the user's own sequence stay.
    if (!*order || (*order)->size() != defaults.size()) {
        ((*settings).*setter)(defaults);
        // When the order of a warrant or CBBC is replaced, its two related cards are switched on
        // as well, whatever the user had chosen for them.
        if (m_stockType == 5 || m_stockType == 6) {
            settings->setRelatedShares(true);
            settings->setRelevantAuthorityCard(true);
        }
        if (preference) {
            preference->setIndividualRightSetting(settings);
            preference->save();
        }
    }
    return settings;
}

StockDetailCardList::Family StockDetailCardList::familyOf() const {
    switch (m_stockType) {
    case 1:
    case 3:
    case 7:
        return Family::index;
    case 2:
    case 4:
    case 8:
    case 11:
    case 12:
        return Family::stock;
    case 5:
        return Family::warrant;
    case 6:
        return Family::cbbc;
    case 9:
        return Family::futures;
    default:
        return Family::none;
    }
}

// The sequence of the add calls matters: build uses this list as it stands when a rebuild finds no
// order.
CardIds StockDetailCardList::candidatesOf(Family family, const RightSeting& settings) const {
    CardIds out;
    const auto add = [&](std::string_view cardId, bool condition) {
        if (condition) {
            out.emplace_back(cardId);
        }
    };
    // The chart needs both the user's flag and a page that does not hide it; failing either one
    // removes the card.
    const bool chart = settings.min() && !m_hiddenKline;
    switch (family) {
    case Family::stock:
        add(Rules::kKLineView, chart);
        add(Rules::kBuySellView, settings.dang());
        add(Rules::kTickDataView, settings.detail());
        add(Rules::kFoundFlow, settings.liuxiang());
        add(Rules::kFounDistribution, settings.fenbu());
        break;
    case Family::index:
        add(Rules::kTickDataView, settings.detail());
        add(Rules::kFoundFlow, settings.liuxiang());
        add(Rules::kFounDistribution, settings.fenbu());
        add(Rules::kContributionOfStock, settings.contribution() && Rules::isHSIorHSCEI(stockCode()));
        add(Rules::kKLineView, chart);
        break;
    case Family::futures:
        add(Rules::kTickDataView, settings.detail());
        add(Rules::kBuySellView, settings.dang());
        add(Rules::kRelatedShares, settings.relatedShares());
        break;
    case Family::warrant:
    case Family::cbbc:
        add(Rules::kKLineView, chart);
        add(Rules::kBuySellView, settings.dang());
        add(Rules::kTickDataView, settings.detail());
        add(Rules::kFoundFlow, settings.liuxiang());
        add(Rules::kFounDistribution, settings.fenbu());
        add(Rules::kRelatedShares, settings.relatedShares());
        add(Rules::kRelevantAuthorityCard, settings.relevantAuthorityCard());
        break;
    case Family::none:
        break;
    }
    return out;
}

// The result can point into `settings`, so it must not be used after that record is gone.
const std::optional<CardIds>& StockDetailCardList::orderOf(Family family, const RightSeting& settings) const {
    switch (family) {
    case Family::stock:
        return settings.sort();
    case Family::index:
        return Rules::isHSIorHSCEI(stockCode()) ? settings.sort_indexHSI() : settings.sort_index();
    case Family::futures:
        return settings.sort_indexGF();
    case Family::warrant:
        return settings.sort_woLun();
    case Family::cbbc:
        return settings.sort_niuXiong();
    case Family::none:
        break;
    }
    return kNoOrder;
}

void StockDetailCardList::build(const RightSeting& settings, bool firstBuild) {
    // Cleared before the family is known, so a security without a family ends with an empty list,
    // not the previous one's cards.
    m_array.clear();
    const Family family = familyOf();
    if (family == Family::none) {
        return;
    }
    CardIds candidates = candidatesOf(family, settings);
    const auto& order = orderOf(family, settings);
    if (order && !order->empty()) {
        m_array = Rules::bianliwithThoruchArray(*order, candidates);
    } else if (!firstBuild) {
        // A rebuild with no order to follow keeps the cards the flags allow, as the builder collected them.
        m_array = std::move(candidates);
    }
}

StockDetailCardList::RelatedTarget StockDetailCardList::relatedSharesTarget(
    const StockBaseInfroManager& securities) const {
    const std::string code = stockCode();
    // The type is looked up afresh, not taken from m_stockType. Type 9 gets a fixed index code;
    // for the rest the code stays unset while no lookup is installed or no security is set.
    if (Rules::stokChangeToStockBaseInforWithCode(securities, code) == 9) {
        return {std::string("EHSI"), "相关指数"};
    }
    RelatedTarget target{std::nullopt, "相关正股"};
    if (m_underlyingOf && !code.empty()) {
        target.code = m_underlyingOf(code);
    }
    return target;
}

}  // namespace kq
