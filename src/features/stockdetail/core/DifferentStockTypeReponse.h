#pragma once

#include "features/stockdetail/core/rightSetSotr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class RightSeting;
struct StockBaseInfor;
class StockBaseInfroManager;

// The stock detail page's rules by stock type (ReportBase::typeOfStockWithStockCode: 1 A-share index,
// 2 A share, 3 Hong Kong index, 4 Hong Kong stock, 5 warrant, 6 CBBC, 7 US index, 8 US stock, 9 Hong Kong
// futures, 10 other futures, 11 third board, 12 Taiwan, -1 unclassified): depth levels, the default card
// list of each family, the dialog's rows from an order and back, the order filter and the card ids with
// their shown flags, icons and names. No state; the operations read the stored card settings and the
// security master they are given and change nothing. Main thread.
//
// Taiwan securities have no card family of their own and are shown with the stock family's cards.
class DifferentStockTypeReponse {
public:
    using CardIds = std::vector<std::string>;

    static constexpr std::string_view kKLineView = "KLineView";
    static constexpr std::string_view kBuySellView = "BuySellView";
    static constexpr std::string_view kTickDataView = "TickDataView";
    static constexpr std::string_view kFoundFlow = "FoundFlow";
    static constexpr std::string_view kFounDistribution = "FounDistribution";
    static constexpr std::string_view kContributionOfStock = "ContributionOfStock";
    static constexpr std::string_view kRelatedShares = "RelatedShares";
    static constexpr std::string_view kRelevantAuthorityCard = "RelevantAuthorityCard";

    // One of the eight card ids.
    static bool isCardId(std::string_view cardId);
    // The card's shown flag in `settings`; nothing for an unrecognised id.
    static std::optional<bool> shownFlagOfCard(const RightSeting& settings, std::string_view cardId);
    // False, and nothing changed, for an unrecognised id.
    static bool setShownFlagOfCard(RightSeting& settings, std::string_view cardId, bool shown);
    // "r_icon1" … "r_icon7"; empty for an unrecognised id.
    static std::string imageNameOfCard(std::string_view cardId);
    // The untranslated name key; the related warrants card is "相关牛熊证" for CBBCs (6).
    static std::string nameKeyOfCard(std::string_view cardId, int32_t stockType);

    // Levels a depth view shows for a wanted level: 0, 1, 5 or 10.
    static int32_t returnDangweiThrouchDifferentStockTypeReponseWithWantD(int32_t wanted, int32_t stockType);
    // The stored depth choice when not 0, else the type's default.
    static int32_t returnD_tongGuoBendiHuoQuwithStockType(int32_t stockType);
    // The family's default card list; only type 3 reads the code ("EHSI" and "EHSCEI" add the contribution).
    static CardIds returnArraywithStockType(int32_t stockType, std::string_view stockCode);

    // One row per recognised card id of `order` in order, skipping the rows hidden by the three flags; a card
    // id the order repeats gets its first row only, so that one card never stands twice in the dialog.
    static std::vector<rightSetSotr> returenSetModelWithArray(const RightSeting* settings, const CardIds& order,
                                                              bool hiddenKline, bool hiddenLadder,
                                                              bool hiddenTicks, int32_t stockType);
    static CardIds returenArraySetModelWithrightSetSotrArray(const std::vector<rightSetSotr>& rows);
    // What both lists name, in the order of `order`, each card id once (its first place in `order`): a
    // repeated id in a stored order must never put one card's view in two rows.
    static CardIds bianliwithThoruchArray(const CardIds& order, const CardIds& candidates);

    // False for the index-like types 1, 3, 7 and 9.
    static bool isStockOrZhishuWithStockType(int32_t stockType);
    static bool isHSIorHSCEI(std::string_view stockCode);
    // The stock type of a bare code, from the security master's record or, for an unknown code, from its
    // market letter alone; -1 for the empty code.
    static int32_t stokChangeToStockBaseInforWithCode(const StockBaseInfroManager& securities,
                                                      std::string_view stockCode);
    static int32_t stockTypeOfRecord(const StockBaseInfor* record);
};

}  // namespace kq
