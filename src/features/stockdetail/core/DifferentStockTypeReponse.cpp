/*
 * Answers the detail page's questions about cards and depth levels from two keys: the card id,
 * looked up in one table, and the numeric stock type, switched on. The type comes from the
 * security master or, failing that, from the code itself. A default card list can be filtered
 * against a stored order, turned into dialog rows and turned back into ids. Nothing is kept
 * between calls; the only write goes to the settings object passed to setShownFlagOfCard().
 */
#include "features/stockdetail/core/DifferentStockTypeReponse.h"

#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "foundation/Rightdangwei.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>

namespace kq {

namespace {

using Card = DifferentStockTypeReponse;

// Ties a card id to the settings members that hold its flag, so reading and writing go through the
// same entry and cannot name different flags.
struct CardBinding {
    std::string_view cardId;
    bool (RightSeting::*getter)() const;
    void (RightSeting::*setter)(bool);
    std::string_view imageName;
    std::string_view nameKey;
};

// A new card needs an entry here and a larger array size; without an entry its id counts as
// unrecognised everywhere below. The icon does not identify a card, since two entries share
// "r_icon5".
constexpr std::array<CardBinding, 8> kCards{{
    {Card::kKLineView, &RightSeting::min, &RightSeting::setMin, "r_icon1", "迷你走势"},
    {Card::kBuySellView, &RightSeting::dang, &RightSeting::setDang, "r_icon2", "档位买卖"},
    {Card::kTickDataView, &RightSeting::detail, &RightSeting::setDetail, "r_icon3", "成交明细"},
    {Card::kFoundFlow, &RightSeting::liuxiang, &RightSeting::setLiuxiang, "r_icon4", "资金流向"},
    {Card::kFounDistribution, &RightSeting::fenbu, &RightSeting::setFenbu, "r_icon5", "资金分布"},
    {Card::kContributionOfStock, &RightSeting::contribution, &RightSeting::setContribution, "r_icon5",
     "成分股贡献"},
    {Card::kRelatedShares, &RightSeting::relatedShares, &RightSeting::setRelatedShares, "r_icon6", "相关正股"},
    {Card::kRelevantAuthorityCard, &RightSeting::relevantAuthorityCard, &RightSeting::setRelevantAuthorityCard,
     "r_icon7", "相关权证"},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; null marks an
// unrecognised id.
const CardBinding* bindingOf(std::string_view cardId) {
    const auto it = std::find_if(kCards.begin(), kCards.end(),
                                 [&](const CardBinding& card) { return card.cardId == cardId; });
    return it == kCards.end() ? nullptr : &*it;
}

Card::CardIds ids(std::initializer_list<std::string_view> cards) {
    return Card::CardIds(cards.begin(), cards.end());
}

}  // namespace

bool DifferentStockTypeReponse::isCardId(std::string_view cardId) {
    return bindingOf(cardId) != nullptr;
}

// The optional keeps a card that is switched off (false) apart from an id that is no card
// (nothing).
std::optional<bool> DifferentStockTypeReponse::shownFlagOfCard(const RightSeting& settings,
                                                               std::string_view cardId) {
    const CardBinding* card = bindingOf(cardId);
    return card ? std::optional<bool>((settings.*card->getter)()) : std::nullopt;
}

bool DifferentStockTypeReponse::setShownFlagOfCard(RightSeting& settings, std::string_view cardId, bool shown) {
    const CardBinding* card = bindingOf(cardId);
    if (!card) {
        return false;
    }
    (settings.*card->setter)(shown);
    return true;
}

std::string DifferentStockTypeReponse::imageNameOfCard(std::string_view cardId) {
    const CardBinding* card = bindingOf(cardId);
    return card ? std::string(card->imageName) : std::string();
}

std::string DifferentStockTypeReponse::nameKeyOfCard(std::string_view cardId, int32_t stockType) {
    const CardBinding* card = bindingOf(cardId);
    if (!card) {
        return {};
    }
    // The table holds one name per card, so the single name that depends on the stock type is
    // chosen here, ahead of the table's.
    if (cardId == kRelevantAuthorityCard && stockType == 6) {
        return "相关牛熊证";
    }
    return std::string(card->nameKey);
}

// `wanted` counts only for types 4, 5 and 6, and there only as 1 or 10. A wanted 10 gives 10 for
// type 4 but 5 for type 2 and 1 for type 8; a wanted 0 gives 5 for type 4.
int32_t DifferentStockTypeReponse::returnDangweiThrouchDifferentStockTypeReponseWithWantD(int32_t wanted,
                                                                                        int32_t stockType) {
    switch (stockType) {
    case 4:
    case 5:
    case 6:
        return wanted == 1 || wanted == 10 ? wanted : 5;
    case 2:
    case 9:
    case 10:
    case 11:
        return 5;
    case 8:
        return 1;
    default:
        return 0;
    }
}

// Preference, card settings and depth record may each be missing, which counts like a stored 0: no
// choice made. A stored choice is returned as it stands, whatever the stock type. Without one,
// passing 0 as the wanted level yields the default, such as 5 for type 4 and 1 for type 8.
int32_t DifferentStockTypeReponse::returnD_tongGuoBendiHuoQuwithStockType(int32_t stockType) {
    const auto preference = AppUserPreference::defaultPreference();
    const auto settings = preference ? preference->individualRightSetting() : nullptr;
    if (settings && settings->rightdangwei() && settings->rightdangwei()->nowDangwei() != 0) {
        return settings->rightdangwei()->nowDangwei();
    }
    return returnDangweiThrouchDifferentStockTypeReponseWithWantD(0, stockType);
}

// The order of the ids is the default order of the cards. Types 5, 6 and 9 start with the related
// shares in place of the mini chart, and type 9 has no fund cards. Type 10 and unclassified
// securities get an empty list, so callers must cope with no cards at all.
DifferentStockTypeReponse::CardIds DifferentStockTypeReponse::returnArraywithStockType(int32_t stockType,
                                                                                     std::string_view stockCode) {
    switch (stockType) {
    case 1:
    case 7:
        return ids({kKLineView, kTickDataView, kFoundFlow, kFounDistribution});
    case 3:
        if (isHSIorHSCEI(stockCode)) {
            return ids({kKLineView, kTickDataView, kFoundFlow, kFounDistribution, kContributionOfStock});
        }
        return ids({kKLineView, kTickDataView, kFoundFlow, kFounDistribution});
    case 2:
    case 4:
    case 8:
    case 11:
    case 12:
        return ids({kKLineView, kBuySellView, kTickDataView, kFoundFlow, kFounDistribution});
    case 5:
    case 6:
        return ids({kRelatedShares, kBuySellView, kTickDataView, kFoundFlow, kFounDistribution,
                    kRelevantAuthorityCard});
    case 9:
        return ids({kRelatedShares, kBuySellView, kTickDataView});
    default:
        return {};
    }
}

std::vector<rightSetSotr> DifferentStockTypeReponse::returenSetModelWithArray(const RightSeting* settings,
                                                                              const CardIds& order,
                                                                              bool hiddenKline,
                                                                              bool hiddenLadder,
                                                                              bool hiddenTicks,
                                                                              int32_t stockType) {
    std::vector<rightSetSotr> rows;
    for (const auto& cardId : order) {
        if ((cardId == kKLineView && hiddenKline) || (cardId == kBuySellView && hiddenLadder) ||
            (cardId == kTickDataView && hiddenTicks) || !isCardId(cardId)) {
            continue;
        }
        // Compared with the rows built so far, so the first place of a repeated id wins. The scan
        // is quadratic, but the rows can never outnumber the card table.
        if (std::any_of(rows.begin(), rows.end(), [&](const rightSetSotr& row) { return row.idName == cardId; })) {
            continue;
        }
        rightSetSotr row;
        row.idName = cardId;
        row.imageName = imageNameOfCard(cardId);
        row.setName = LocalizedString(nameKeyOfCard(cardId, stockType));
        // Without settings each row is unselected. The id has passed isCardId() above, so the
        // fallback does not stand for an unknown card here.
        row.isSelect = settings ? shownFlagOfCard(*settings, cardId).value_or(false) : false;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Carries over only the ids and their order. The rows' selection is dropped and has to be stored
// separately through setShownFlagOfCard(); repeated ids are kept.
DifferentStockTypeReponse::CardIds DifferentStockTypeReponse::returenArraySetModelWithrightSetSotrArray(
    const std::vector<rightSetSotr>& rows) {
    CardIds out;
    for (const auto& row : rows) {
        if (isCardId(row.idName)) {
            out.push_back(row.idName);
        }
    }
    return out;
}

// For the order A, B, A, C and the candidates C, A the result is A, C: B is no candidate and the
// second A is a repeat. A candidate that `order` lacks is left out, not appended.
DifferentStockTypeReponse::CardIds DifferentStockTypeReponse::bianliwithThoruchArray(const CardIds& order,
                                                                                   const CardIds& candidates) {
    CardIds out;
    for (const auto& cardId : order) {
        if (std::find(candidates.begin(), candidates.end(), cardId) != candidates.end() &&
            std::find(out.begin(), out.end(), cardId) == out.end()) {
            out.push_back(cardId);
        }
    }
    return out;
}

// Tests by exclusion, so the unclassified type -1 and type 10 also give true.
bool DifferentStockTypeReponse::isStockOrZhishuWithStockType(int32_t stockType) {
    return stockType != 1 && stockType != 3 && stockType != 7 && stockType != 9;
}

bool DifferentStockTypeReponse::isHSIorHSCEI(std::string_view stockCode) {
    return stockCode == "EHSI" || stockCode == "EHSCEI";
}

int32_t DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(const StockBaseInfroManager& securities,
                                                                      std::string_view stockCode) {
    if (stockCode.empty()) {
        return -1;
    }
    if (const auto record = securities.searchStockByCode(stockCode)) {
        return stockTypeOfRecord(record.get());
    }
    // Without a record there is no security type to pass on, so a null character takes its place
    // and the code alone decides.
    return ReportBase::typeOfStockWithStockCode(stockCode, '\0');
}

int32_t DifferentStockTypeReponse::stockTypeOfRecord(const StockBaseInfor* record) {
    if (!record) {
        return -1;
    }
    // Classifies by the record's own code together with its security type, which can tell apart
    // what the code alone may not.
    return ReportBase::typeOfStockWithStockCode(record->stockCode, static_cast<char>(record->cSecurityType));
}

}  // namespace kq
