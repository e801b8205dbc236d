#pragma once

#include <optional>
#include <string>

namespace kq {

class THongKongPowerClass;
class VQPowerDataClass;

// The wording of an ex-rights event: several lines for the mark's tip on the day chart, one line for a row of
// the ex-rights table. Ratios are per share and are told per 10 shares. Traditional Chinese is converted from
// the simplified text; English keeps the Chinese wording with its own single-line date. Nothing for a record
// without a date.
class KQPowerDataWording {
public:
    static std::optional<std::string> powerDataInfo(const VQPowerDataClass& record);
    static std::optional<std::string> singleLinepowerDataInfo(const VQPowerDataClass& record);
    static std::optional<std::string> powerDataInfo(const THongKongPowerClass& record);
    static std::optional<std::string> singleLinepowerDataInfo(const THongKongPowerClass& record);
    // The text of a Hong Kong event kind (1 to 7) with its parameters; empty for any other kind.
    static std::string eventText(const THongKongPowerClass& record);
};

}  // namespace kq
