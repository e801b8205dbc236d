#pragma once

#include <array>
#include <optional>
#include <string>

namespace kq {

class RDSTTFRAME_DATA_IEPVResponse;
class RDSTTFRAME_DATA_SessionResponse;
class RDSTTFRAME_DATA_VCMResponse;
class SnapshotAfterHourTradeInfo;

// The value texts of the auction, volatility and after-hours panels, worked out from their frames. A row
// left unset keeps the text it showed: a frame not in force writes nothing, a closing-auction or
// pre-opening frame without its mark writes only the reference price.
class AuctionPanelTexts {
public:
    // Reference price ("%0.3f" always), start and end of the cooling-off period, the price limits.
    static std::optional<std::array<std::string, 4>> vcmRows(const RDSTTFRAME_DATA_VCMResponse& frame);
    // Reference price, limits, imbalance side and size ("-/-" without a side).
    static std::array<std::optional<std::string>, 3> sessionRows(
        const RDSTTFRAME_DATA_SessionResponse& frame);
    // Indicative price and volume.
    static std::optional<std::string> iepText(const RDSTTFRAME_DATA_IEPVResponse& frame);
    // Seconds after midnight as "%02d:%02d:%02d"; hours do not wrap at 24.
    static std::string clockText(int64_t seconds);
    // After-hours price, status, bid and offer volume, traded volume, turnover.
    static std::array<std::string, 6> afterHoursValues(const SnapshotAfterHourTradeInfo& record);
};

}  // namespace kq
