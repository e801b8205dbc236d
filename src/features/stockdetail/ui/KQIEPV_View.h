#pragma once

#include "features/stockdetail/ui/AuctionRowsPanel.h"
#include "foundation/Preferences.h"
#include "ui/ThemeColors.h"

#include <string>

namespace kq {

// The indicative equilibrium price and volume panel, its value coloured by the price against the previous
// close (rise and fall by the user's convention).
class KQIEPV_View : public AuctionRowsPanel {
public:
    KQIEPV_View() : AuctionRowsPanel({"IEP/IEV"}) {}
    void showData(const std::string& text, float price, float previousClose) {
        setValue(0, text);
        setValueColor(
            ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(price, previousClose)));
    }
};

}  // namespace kq
