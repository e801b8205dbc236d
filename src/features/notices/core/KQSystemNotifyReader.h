#pragma once

#include "foundation/KQReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {

// One system notice: a numbered section of the system-notice file.
struct KQSystemNotifyModel {
    std::string section;
    std::string Head;
    std::string Context;
    int32_t ExpireDate = 0;
};

// The organisation's system notices, from the local copy of their INI file: sections "SystemNotify1",
// "SystemNotify2" and so on, read in order until one has no title.
class KQSystemNotifyReader : public KQReader {
public:
    // Followed by the section's number, from 1.
    static constexpr std::string_view kSectionPrefix = "SystemNotify";

    // True when the notice file parsed; the list then holds its notices. A missing or unreadable file leaves
    // the list as it was.
    bool readFile();
    bool readFileAtPath(const std::string& path);

    std::vector<KQSystemNotifyModel> notifyArray;
};

}  // namespace kq
