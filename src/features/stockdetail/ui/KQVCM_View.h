#pragma once

#include "features/stockdetail/ui/AuctionRowsPanel.h"

#include <array>
#include <string>

namespace kq {

// The volatility control panel: reference price, start and end of the cooling-off period, price limits.
class KQVCM_View : public AuctionRowsPanel {
public:
    KQVCM_View() : AuctionRowsPanel({"市调参考价", "市调冷静期开始", "市调冷静期结束", "市调下限/上限"}) {}
    void showData(const std::array<std::string, 4>& rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            setValue(i, rows[i]);
    }
};

}  // namespace kq
