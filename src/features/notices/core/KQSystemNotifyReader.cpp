/*
 * Turns numbered INI sections into a list of notices; readFile finds the local copy and passes its
 * path to readFileAtPath.
 */
#include "features/notices/core/KQSystemNotifyReader.h"

#include "foundation/FileManager.h"
#include "foundation/INIParser.h"

namespace kq {

bool KQSystemNotifyReader::readFile() {
    const auto path = FileManager::getFilePathWithFileName(kDataFileSystemNotify);
    return path && readFileAtPath(*path);
}

bool KQSystemNotifyReader::readFileAtPath(const std::string& path) {
    INIParser parser;
    if (parser.parse(path) != INIParser::kStatusOK) {
        return false;
    }
    std::vector<KQSystemNotifyModel> notices;
    for (int number = 1;; ++number) {
        const std::string section = std::string(kSectionPrefix) + std::to_string(number);
        const auto head = parser.get("Head", section);
        // A gap ends the list: with titles in sections 1, 2 and 4, only the first two are read.
        if (!head || head->empty()) {
            break;
        }
        notices.push_back({section, *head, parser.get("Context", section).value_or(std::string()),
                           parser.getInt("ExpireDate", section)});
    }
    // Replaces the old list whole, so a file that parses but has no first notice empties it.
    notifyArray = std::move(notices);
    return true;
}

}  // namespace kq
