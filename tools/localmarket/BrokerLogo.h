#pragma once

#include <string>
#include <string_view>

namespace kq::localmarket {

// The logo the terminal fetches for a broker (from the configuration host, "/qel_mac/ORG/Image/ORG.png"):
// the organisation code in white capitals on a blue square, as a 24-bit BMP picture, which every image
// reader takes whatever the name's extension says.
class BrokerLogo {
public:
    static constexpr int kSide = 64;

    static std::string path(std::string_view org);
    static std::string picture(std::string_view org);
};

}  // namespace kq::localmarket
