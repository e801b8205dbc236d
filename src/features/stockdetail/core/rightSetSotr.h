#pragma once

#include <string>

namespace kq {

// One card as the card settings dialog lists it; in memory only.
struct rightSetSotr {
    std::string idName;
    std::string imageName;
    std::string setName;
    bool isSelect = false;
};

}  // namespace kq
