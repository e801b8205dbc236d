#pragma once

#include "foundation/KQReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// The latest server bulletin of the organisation, from the local copy of its INI file (section "LastBul").
class KQServerNotifyReader : public KQReader {
public:
    static constexpr std::string_view kSection = "LastBul";

    // True when the bulletin file parsed; the fields then hold what it says. A missing or unreadable file
    // leaves them as they were.
    bool readFile();
    // The same from a file given by path.
    bool readFileAtPath(const std::string& path);

    std::string section = std::string(kSection);
    std::optional<std::string> ID;
    int32_t PublishDate = 0;
    int32_t PublishTime = 0;
    int32_t ExpireDate = 0;
    int32_t ExpireTime = 0;
    std::optional<std::string> Head;
    // The body, without line breaks at either end.
    std::optional<std::string> Context;
};

}  // namespace kq
