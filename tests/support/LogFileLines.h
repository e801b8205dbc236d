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

}  // namespace kq::test
