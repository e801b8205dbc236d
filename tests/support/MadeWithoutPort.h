#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {

// One way of making a screen, feed or engine with no market-data port, and the name its fault must carry.
struct PortlessMaker {
    std::string name;
    std::function<void()> make;
};

// Each maker must fail at once with std::invalid_argument naming it (or `named`, where every maker's fault
// comes from one piece they share), never bind to a port of the process.
inline void expectEachFailsWithoutItsPort(const std::vector<PortlessMaker>& makers,
                                          const std::string& named = {}) {
    for (const auto& maker : makers) {
        try {
            maker.make();
            ADD_FAILURE() << maker.name << " was made without a port";
        } catch (const std::invalid_argument& error) {
            const std::string& expected = named.empty() ? maker.name : named;
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace kq::test
