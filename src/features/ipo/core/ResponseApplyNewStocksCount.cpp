#include "features/ipo/core/ResponseApplyNewStocksCount.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

ApplyNewStocksCountDataModel ApplyNewStocksCountDataModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    return {F::number(object, "count"), F::text(object, "market"), F::number(object, "listedcount"),
            F::number(object, "graycount")};
}

void ResponseApplyNewStocksCount::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseApplyNewStocksCount::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::object<ApplyNewStocksCountDataModel>(dic, kKeyData);
}

}  // namespace kq
