#pragma once

#include "features/stockdetail/core/AuctionPanelTexts.h"
#include "features/stockdetail/ui/AuctionRowsPanel.h"
#include "foundation/Preferences.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "ui/ThemeColors.h"

namespace kq {

// The indicative equilibrium price and volume panel, its value coloured by the price against the previous
// close (rise and fall by the user's convention).
class KQIEPV_View : public AuctionRowsPanel {
public:
    KQIEPV_View() : AuctionRowsPanel({"IEP/IEV"}) {}
    // `previousClose`: of the quote cache's report for the code, 0 without one.
    void showData(const RDSTTFRAME_DATA_IEPVResponse& frame, float previousClose) {
        const auto text = AuctionPanelTexts::iepText(frame);
        if (!text) {
            return;
        }
        setValue(0, text);
        setValueColor(ThemeColors::toQColor(
            Preferences::getUPDOWNKEEPColourWithNomailPrice(frame.fIEP(), previousClose)));
    }
};

}  // namespace kq
