/*
 * Loads one bulletin from an INI file into the reader's public fields. readFile finds the local
 * copy and hands its path to readFileAtPath, which touches the fields only once the parse has
 * succeeded.
 */
#include "features/notices/core/KQServerNotifyReader.h"

#include "foundation/FileManager.h"
#include "foundation/INIParser.h"

namespace kq {

namespace {

// Cuts the ends only: "\r\nA\nB\n" becomes "A\nB", and text made of nothing but line breaks
// becomes empty.
std::string trimLineBreaks(std::string text) {
    const size_t first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of("\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool KQServerNotifyReader::readFile() {
    const auto path = FileManager::getFilePathWithFileName(kDataFileLastBul);
    return path && readFileAtPath(*path);
}

bool KQServerNotifyReader::readFileAtPath(const std::string& path) {
    INIParser parser;
    if (parser.parse(path) != INIParser::kStatusOK) {
        return false;
    }
    section = std::string(kSection);
    ID = parser.get("ID", kSection);
    PublishDate = parser.getInt("PublishDate", kSection);
    PublishTime = parser.getInt("PublishTime", kSection);
    ExpireDate = parser.getInt("ExpireDate", kSection);
    ExpireTime = parser.getInt("ExpireTime", kSection);
    Head = parser.get("Head", kSection);
    Context = parser.get("Context", kSection);
    // An absent body stays without a value, distinct from an empty one.
    if (Context) {
        Context = trimLineBreaks(*Context);
    }
    return true;
}

}  // namespace kq
