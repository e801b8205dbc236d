#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kq {

// One row of every announcement list: id, title, the server's time text, attachment name and address.
struct NoticeInList {
    static constexpr const char* kNoText = "--";

    std::string m_nid;
    std::string m_title;
    std::string m_time;
    std::string m_atta;
    std::string m_atta_url;

    // From one list element; the title and the time default to "--".
    static NoticeInList initWithDictionary(const nlohmann::json& item);
};

}  // namespace kq
