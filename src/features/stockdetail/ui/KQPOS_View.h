#pragma once

#include "features/stockdetail/ui/AuctionRowsPanel.h"

#include <array>
#include <optional>
#include <string>

namespace kq {

// The pre-opening panel, with the closing auction panel's rows.
class KQPOS_View : public AuctionRowsPanel {
public:
    KQPOS_View() : AuctionRowsPanel({"POS参考价", "POS最低/最高", "ORD方向/差额"}) {}
    void showPOSData(const std::array<std::optional<std::string>, 3>& rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            setValue(i, rows[i]);
    }
};

}  // namespace kq
