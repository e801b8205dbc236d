#pragma once

#include "http/Response.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// One listing application; the server spells its keys with a capital first letter.
struct NewestIpoStatementModel {
    std::optional<std::string> ApplicationLink;
    std::optional<std::string> InstitutionName;
    std::optional<std::string> Sponsors;
    std::optional<std::string> MajorBusiness;
    std::optional<std::string> ApplicationDate;

    static NewestIpoStatementModel fromJson(const nlohmann::json& object);
};

// One page of listing applications and how many the server holds in all.
class ResponseNewIpoStatementInfo : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    int64_t total() const { return m_total; }
    const std::vector<NewestIpoStatementModel>& list() const { return m_list; }

private:
    int64_t m_total = 0;
    std::vector<NewestIpoStatementModel> m_list;
};

}  // namespace kq
