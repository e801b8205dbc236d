#pragma once

#include "features/stockdetail/core/AuctionPanelTexts.h"
#include "features/stockdetail/ui/AuctionRowsPanel.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"

namespace kq {

// The volatility control panel: reference price, start and end of the cooling-off period, price limits.
class KQVCM_View : public AuctionRowsPanel {
public:
    KQVCM_View() : AuctionRowsPanel({"市调参考价", "市调冷静期开始", "市调冷静期结束", "市调下限/上限"}) {}
    void showData(const RDSTTFRAME_DATA_VCMResponse& frame) {
        if (const auto rows = AuctionPanelTexts::vcmRows(frame)) {
            for (size_t i = 0; i < rows->size(); ++i)
                setValue(i, (*rows)[i]);
        }
    }
};

}  // namespace kq
