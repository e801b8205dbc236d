#pragma once

#include "features/stockdetail/core/AuctionPanelTexts.h"
#include "features/stockdetail/ui/AuctionRowsPanel.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"

namespace kq {

// The closing auction panel: reference price, price limits, order imbalance side and size.
class KQCAS_View : public AuctionRowsPanel {
public:
    KQCAS_View() : AuctionRowsPanel({"CAS参考价", "CAS最低/最高", "ORD方向/差额"}) {}
    void showData(const RDSTTFRAME_DATA_CASResponse& frame) {
        const auto rows = AuctionPanelTexts::sessionRows(frame);
        for (size_t i = 0; i < rows.size(); ++i)
            setValue(i, rows[i]);
    }
};

}  // namespace kq
