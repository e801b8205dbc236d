#pragma once

#include "http/Response.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

// One earlier project of a sponsor or bookrunner. The changes are per-cent texts; a value of another kind
// than the server's usual one is read as absent.
struct SpoHisProjectsModel {
    std::optional<std::string> code;
    std::optional<std::string> name;
    std::optional<std::string> fullname;
    std::optional<std::string> listeddate;  // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> lastprice;
    std::optional<std::string> graypricechg;
    std::optional<std::string> fistdaychg;
    std::optional<std::string> cumulativechg;
    std::optional<double> islisted;

    static SpoHisProjectsModel fromJson(const nlohmann::json& object);
};

// The earlier projects of one institution, in the reply's order. Absent when the reply has no "data"; an
// empty list for an empty, null or non-array one, and an element that is no object reads as an empty model.
class ResponseSpoHisProjects : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<std::vector<SpoHisProjectsModel>>& spoHisProjectsDataArray() const {
        return m_spoHisProjectsDataArray;
    }
    void setSpoHisProjectsDataArray(std::optional<std::vector<SpoHisProjectsModel>> value) {
        m_spoHisProjectsDataArray = std::move(value);
    }

private:
    std::optional<std::vector<SpoHisProjectsModel>> m_spoHisProjectsDataArray;
};

}  // namespace kq
