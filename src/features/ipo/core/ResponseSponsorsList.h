/*
 * Holds one page of sponsors as nested models: the response owns the page, and the page owns its
 * rows.
 */
#pragma once

#include "http/Response.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

struct SponsorsListModel {
    std::optional<std::string> market;
    std::optional<std::string> name;

    static SponsorsListModel fromJson(const nlohmann::json& object);
};

struct SponsorsListData {
    std::optional<double> total;
    // Not optional, unlike the total: a missing list and an empty one look the same to a reader.
    std::vector<SponsorsListModel> list;

    static SponsorsListData fromJson(const nlohmann::json& object);
};

// One page of a market's sponsors.
class ResponseSponsorsList : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    // Absent before the first parse and after reinit().
    const std::optional<SponsorsListData>& data() const { return m_data; }

private:
    std::optional<SponsorsListData> m_data;
};

}  // namespace kq
