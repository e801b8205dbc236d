#pragma once

#include <string>

namespace kq {

// One card of the popular-activities window, filled from one activity record.
struct KQPopularActivitiesVieModel {
    std::string noticeName;
    std::string timeString;
    std::string image;
    std::string content;
    std::string activiesUrl;
};

}  // namespace kq
