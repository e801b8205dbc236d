#pragma once

#include "features/ipo/core/HKNSDishRoadCellModel.h"
#include "features/ipo/core/HKNSDishRoadModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The listings of one sponsor or bookrunner, counted by both changes. The changes are read in single
// precision, as the server's own tallies are, so a change too small for a float is flat here.
struct HKNSDishRoadCompanyModel {
    std::optional<std::string> deadline;
    int64_t total = 0;
    HKNSDishRoadModel anpanModel;
    HKNSDishRoadModel shouriModel;
    std::vector<HKNSDishRoadCellModel> models;

    // From the whole reply; a "data" that is missing, null or no list gives no rows.
    static HKNSDishRoadCompanyModel initWithDict(const nlohmann::json& reply);
};

}  // namespace kq
