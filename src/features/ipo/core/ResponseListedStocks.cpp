#include "features/ipo/core/ResponseListedStocks.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

ListedStocksDataModel ListedStocksDataModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    ListedStocksDataModel model;
    model.subscribed = F::text(object, "subscribed");
    model.lastprice = F::text(object, "lastprice");
    model.code = F::text(object, "code");
    model.listeddate = F::text(object, "listeddate");
    model.graypricechg = F::text(object, "graypricechg");
    model.fistdaychg = F::text(object, "fistdaychg");
    model.cumulativechg = F::text(object, "cumulativechg");
    model.name = F::text(object, "name");
    model.openingprice = F::text(object, "openingprice");
    model.pe = F::text(object, "pe");
    model.issueprice = F::text(object, "issueprice");
    model.allocationrate = F::text(object, "allocationrate");
    model.listdate = F::text(object, "listdate");
    model.industry = F::text(object, "industry");
    model.prevclose = F::text(object, "prevclose");
    return model;
}

void ResponseListedStocks::reinit() {
    Response::reinit();
    m_data.clear();
}

void ResponseListedStocks::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::list<ListedStocksDataModel>(dic, kKeyData)
                 .value_or(std::vector<ListedStocksDataModel>());
}

}  // namespace kq
