#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One ranked industry: texts exactly as the server formats them, "" where the reply leaves a field out.
// `Code` is also the sector id of the reference data.
struct IndustryMFListModel {
    std::string IndustryLedCode;
    std::string IndustryLedName;
    std::string Chgper;
    std::string Code;
    std::string Name;
    std::string Netinflow;
    std::string NetinflowRate;

    // Nothing for an element that is not an object; unknown keys are ignored, keys match exactly.
    static std::optional<IndustryMFListModel> initWithDic(const nlohmann::json& dic);
};

}  // namespace kq
