#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// One row of every news list: id, title, the server's time text, views, comments, source and its address,
// summary and picture.
struct NewsInList {
    std::string m_nid;
    std::string m_title;
    std::string m_time;
    int32_t m_views = 0;
    int32_t m_reviews = 0;
    std::string m_source;
    std::string m_sourceURL;
    std::string m_summary;
    std::string m_img;

    // From one list element; what is not an object gives an empty row.
    static NewsInList initWithDictionary(const nlohmann::json& item);

    // The lists' text rule: the text of `key` when present, text and not empty; `fallback` otherwise.
    static std::string textOf(const nlohmann::json& object, std::string_view key,
                              std::string_view fallback = "");
    // A number, or digit text, as an integer; 0 when missing, null or of another kind.
    static int32_t countOf(const nlohmann::json& value);
    // The member `key` of an object, or null.
    static const nlohmann::json& memberOf(const nlohmann::json& object, std::string_view key);
};

}  // namespace kq
