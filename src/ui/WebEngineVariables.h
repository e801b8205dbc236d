#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

// The variables the web engine reads at its own start, with the first page, which a program's main writes
// before any thread instead (where the user set none): the environment is never written once threads run.
class WebEngineVariables {
public:
    // The sandbox off for the superuser, whom it refuses and who has nothing left to shield; drawing by the
    // processor on a platform without a graphics device; and the one the engine writes itself at its start,
    // so that its write replaces a value and never grows the environment other threads read.
    static std::vector<std::pair<std::string, std::string>> atStart(std::string_view platform,
                                                                    bool superuser);
};

}  // namespace kq
