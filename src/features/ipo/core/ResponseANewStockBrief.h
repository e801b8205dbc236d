#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "http/Response.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

// The A-share brief: two lists of ready-made rows.
struct ANewStockDataModel {
    std::optional<std::vector<ANewStockInstitutioninfoModel>> issuanceinfo;
    std::optional<std::vector<ANewStockInstitutioninfoModel>> institutioninfo;

    static ANewStockDataModel fromJson(const nlohmann::json& object);
};

class ResponseANewStockBrief : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<ANewStockDataModel>& dataModel() const { return m_dataModel; }
    const std::string& askedCode() const { return m_askedCode; }
    void setAskedCode(std::string code) { m_askedCode = std::move(code); }

private:
    std::optional<ANewStockDataModel> m_dataModel;
    std::string m_askedCode;
};

}  // namespace kq
