#pragma once

#include "platform/Log.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kq::test {

// Where the log stood at a moment: its file and that file's size. The log starts a new file each day, so a
// test that runs over midnight finds what came after the mark in two files.
struct LogMark {
    std::string file;
    size_t size = 0;
};

inline LogMark logMarkNow() {
    Log::flush();
    const std::string file = Log::currentFile();
    return {file, std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0};
}

// What the log wrote since `mark`, once what is pending is in it.
inline std::string logTextSince(const LogMark& mark) {
    Log::flush();
    const std::string now = Log::currentFile();
    const std::string first = readFile(mark.file);
    std::string text = first.substr(std::min(mark.size, first.size()));
    if (now != mark.file) text += readFile(now);
    return text;
}

// The lines the log wrote since `mark`.
inline std::vector<std::string> logLinesSince(const LogMark& mark) {
    std::istringstream in(logTextSince(mark));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kq::test
