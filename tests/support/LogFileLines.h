#pragma once

#include "platform/Log.h"
#include "support/TestSupport.h"

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kq::test {

// The size of the file the log writes now, once what is pending is in it.
inline size_t logFileSize() {
    Log::flush();
    return std::filesystem::file_size(Log::currentFile());
}

// The lines the log file gained since it was `start` bytes long, once what is pending is in it.
inline std::vector<std::string> logLinesSince(size_t start) {
    Log::flush();
    std::istringstream in(readFile(Log::currentFile()).substr(start));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kq::test
