#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kq::test {

// The process's threads now: id -> name.
inline std::map<std::string, std::string> threadsOfProcess() {
    std::map<std::string, std::string> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        threads[task.path().filename().string()] = name;
    }
    return threads;
}

// One line "<id> <name>" per thread started since `before` and still there, leaving out those named in
// `ignored`; empty when none.
inline std::string threadsStartedSince(const std::map<std::string, std::string>& before,
                                       const std::vector<std::string_view>& ignored = {}) {
    std::string started;
    for (const auto& [id, name] : threadsOfProcess()) {
        bool skip = before.contains(id);
        for (const std::string_view other : ignored) {
            skip = skip || name == other;
        }
        if (!skip) {
            started += id + " " + name + "\n";
        }
    }
    return started;
}

}  // namespace kq::test
