#pragma once

#include "features/stockdetail/core/AuctionPanelTexts.h"
#include "features/stockdetail/ui/AuctionRowsPanel.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"

namespace kq {

// The pre-opening panel, with the closing auction panel's rows.
class KQPOS_View : public AuctionRowsPanel {
public:
    KQPOS_View() : AuctionRowsPanel({"POS参考价", "POS最低/最高", "ORD方向/差额"}) {}
    void showPOSData(const RDSTTFRAME_DATA_POSResponse& frame) {
        const auto rows = AuctionPanelTexts::sessionRows(frame);
        for (size_t i = 0; i < rows.size(); ++i)
            setValue(i, rows[i]);
    }
};

}  // namespace kq
