#include "features/ipo/core/ListedstocksModel.h"

#include "features/ipo/core/IpoJsonFields.h"

#include <cmath>

namespace kq {

IpopriceModel IpopriceModel::fromJson(const nlohmann::json& object) {
    return {IpoJsonFields::number(object, "ceiling"), IpoJsonFields::number(object, "floor")};
}

ListedstocksModel ListedstocksModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    ListedstocksModel model;
    model.name = F::text(object, "name");
    model.fullname = F::text(object, "fullname");
    model.isdarkpools = F::number(object, "isdarkpools");
    model.code = F::text(object, "code");
    model.resultdate = F::text(object, "resultdate");
    model.listeddate = F::text(object, "listeddate");
    model.type = F::text(object, "type");
    model.ipoprice = F::object<IpopriceModel>(object, "ipoprice");
    model.minimumcapital = F::number(object, "minimumcapital");
    model.leftdays = F::text(object, "leftdays");
    model.allocationrate = F::text(object, "allocationrate");
    model.purchaselimit = F::text(object, "purchaselimit");
    model.purchasedate = F::text(object, "purchasedate");
    model.lastprice = F::text(object, "lastprice");
    model.cumulativechg = F::text(object, "cumulativechg");
    model.issueprice = F::text(object, "issueprice");
    model.pe = F::text(object, "pe");
    model.listdate = F::text(object, "listdate");
    model.ipopricing = F::text(object, "ipopricing");
    model.prices = F::text(object, "prices");
    model.subscribed = F::text(object, "subscribed");
    model.prevclose = F::text(object, "prevclose");
    return model;
}

bool ListedstocksModel::hasGreyMarket() const {
    return isdarkpools && std::trunc(*isdarkpools) == 1;
}

const std::string& ListedstocksModel::codeText() const {
    static const std::string kNone;
    return code ? *code : kNone;
}

}  // namespace kq
