#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// A director or senior manager of a new stock; `isOpen` is screen state, false in a fresh reply.
struct ManagerinfoModel {
    std::optional<std::string> post;
    std::optional<std::string> managername;
    std::optional<double> rankno;
    bool isOpen = false;

    static ManagerinfoModel fromJson(const nlohmann::json& object);
};

// A cornerstone investor; the shareholding is held as text whether the server sends a number or text.
struct InvestorinfoModel {
    std::optional<std::string> institutionname;
    std::optional<std::string> shareholding;
    std::optional<double> percentage;
    bool isOpen = false;

    static InvestorinfoModel fromJson(const nlohmann::json& object);
};

}  // namespace kq
