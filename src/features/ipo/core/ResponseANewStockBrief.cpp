#include "features/ipo/core/ResponseANewStockBrief.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

ANewStockDataModel ANewStockDataModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    return {F::list<ANewStockInstitutioninfoModel>(object, "issuanceinfo"),
            F::list<ANewStockInstitutioninfoModel>(object, "institutioninfo")};
}

void ResponseANewStockBrief::reinit() {
    Response::reinit();
    m_dataModel.reset();
}

void ResponseANewStockBrief::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_dataModel = IpoJsonFields::object<ANewStockDataModel>(dic, kKeyData);
}

}  // namespace kq
