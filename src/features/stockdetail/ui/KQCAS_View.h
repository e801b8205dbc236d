#pragma once

#include "features/stockdetail/ui/AuctionRowsPanel.h"

#include <array>
#include <optional>
#include <string>

namespace kq {

// The closing auction panel: reference price, price limits, order imbalance side and size.
class KQCAS_View : public AuctionRowsPanel {
public:
    KQCAS_View() : AuctionRowsPanel({"CAS参考价", "CAS最低/最高", "ORD方向/差额"}) {}
    void showData(const std::array<std::optional<std::string>, 3>& rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            setValue(i, rows[i]);
    }
};

}  // namespace kq
