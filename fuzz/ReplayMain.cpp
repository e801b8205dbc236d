// Runs a fuzz target over saved inputs without libFuzzer, so the sanitizer build can replay the corpora with
// the compiler it already uses: fuzz_replay TARGET INPUT... The targets register their entry points by name
// (FuzzTarget.h). Each input is a file or a folder whose files (not its subfolders) are inputs. Fails when
// the target is unknown or there was nothing to replay; a finding aborts through the sanitizers.

#include "FuzzTarget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ReplayTarget {
    kq::fuzz::TestOneInput testOneInput = nullptr;
    kq::fuzz::Initialize initialize = nullptr;
};

// Made on first use: the targets register from their static initialisers, in no given order.
std::map<std::string, ReplayTarget>& replayTargets() {
    static std::map<std::string, ReplayTarget> targets;
    return targets;
}

}  // namespace

bool kq::fuzz::registerTestOneInput(const char* name, TestOneInput testOneInput) {
    replayTargets()[name].testOneInput = testOneInput;
    return true;
}

bool kq::fuzz::registerInitialize(const char* name, Initialize initialize) {
    replayTargets()[name].initialize = initialize;
    return true;
}

int main(int argc, char** argv) {
    const auto found = argc > 1 ? replayTargets().find(argv[1]) : replayTargets().end();
    if (found == replayTargets().end() || found->second.testOneInput == nullptr) {
        std::fprintf(stderr, "usage: %s TARGET INPUT...; the targets:", argv[0]);
        for (const auto& [name, target] : replayTargets()) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    const ReplayTarget& target = found->second;
    // The target sees its inputs' arguments as libFuzzer's main would pass them.
    int targetArgc = argc - 1;
    char** targetArgv = argv + 1;
    if (target.initialize) {
        target.initialize(&targetArgc, &targetArgv);
    }
    std::vector<fs::path> inputs;
    for (int i = 1; i < targetArgc; ++i) {
        const fs::path path(targetArgv[i]);
        if (!fs::is_directory(path)) {
            inputs.push_back(path);
            continue;
        }
        for (const auto& entry : fs::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        if (!file.good() && !file.eof()) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 1;
        }
        target.testOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
