#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "trade/messages/TradeStuctData.h"

namespace kq {

// Which broker does what in the IPO tab. `org` is always the trading broker (`currTradeOrg`), apart from
// the confirmation panel, which the edition's own organisation picks.
class IpoBrokerRules {
public:
    IpoBrokerRules() = delete;

    static bool canModifyandCancleOrder(std::string_view org);
    static bool canModifyOrder(std::string_view org);
    static bool canCancelOrder(std::string_view org);

    // What the status cell of an application offers.
    struct StatusButtons {
        bool offered = false;  // the status text goes into the status field
        bool modify = false;
        bool cancel = false;
    };
    // The buttons of column `column` for the application: only in "zt", for an open cash application, where
    // the broker allows either action.
    static StatusButtons buttons(std::string_view column, const TradeStuctData& record, std::string_view org);

    // The column identifiers of the two tables (the offers' less the broker's hidden columns).
    static std::vector<std::string> offerColumns(std::string_view org);
    static std::vector<std::string> applicationColumns(std::string_view org);

    enum class Form { Common, Ledrinox, ZQK, ZVQ, WUE, DoveVide };
    static Form applyForm(std::string_view org);
    // The twin window of broker WUE.
    static bool opensWUEWindow(std::string_view org) { return org == "WUE"; }
    // The confirmation panel of broker ZQK's edition; `editionOrg` is the edition's organisation.
    static bool confirmsWithZQKPanel(std::string_view editionOrg) { return editionOrg == "ZQK"; }
    // The offers' mode button title.
    static std::string offersButtonTitle(std::string_view org);
    // Broker ZQK shows the date range only with the user's applications.
    static bool showsDatesForOffers(std::string_view org) { return org != "ZQK"; }
    // An offer open online: not marked eipo "N".
    static bool isOpenOnline(const TradeStuctData& offer);
    // WUE lists only the offers whose online cut-off has not passed at the broker's current time (both
    // "yyyy/MM/dd  HH:mm:ss"); an unreadable time counts as 0.
    static bool isBeforeCutOff(const TradeStuctData& offer);
    // A link of an offer row the forms may open: http or https with a host. Anything else ("file:",
    // "javascript:", a bare path) would be handed to whatever program claims it.
    static bool isWebLink(std::string_view url);
};

}  // namespace kq
