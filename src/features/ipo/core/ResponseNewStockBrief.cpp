/*
 * Builds the brief of a new stock as a tree of models. ResponseNewStockBrief takes "data" as a
 * NewStockBriefDataModel, whose fromJson asks IpoJsonFields for the company, the offer and the two
 * lists of people. Each fromJson here reads the keys of its own level and names the model type for
 * anything nested. Nearly every value is optional, so a reader has to check each level on the way
 * down.
 */
#include "features/ipo/core/ResponseNewStockBrief.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

IpodateBriefModel IpodateBriefModel::fromJson(const nlohmann::json& object) {
    return {IpoJsonFields::text(object, "start"), IpoJsonFields::text(object, "end")};
}

IpopriceBriefModel IpopriceBriefModel::fromJson(const nlohmann::json& object) {
    // Ceiling comes before floor as in the struct; both are doubles, so a swap would compile and
    // turn the price range upside down.
    return {IpoJsonFields::number(object, "ceiling"), IpoJsonFields::number(object, "floor")};
}

IssuanceinfoModel IssuanceinfoModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    IssuanceinfoModel model;
    // Shares, subscribed and the prices read with number() can be calculated with directly; pe,
    // raisemoney and marketcap stay texts.
    model.shares = F::number(object, "shares");
    model.use = F::text(object, "use");
    model.fullname = F::text(object, "fullname");
    // Two levels can be absent here: the whole period, or just its start or end.
    model.ipodate = F::object<IpodateBriefModel>(object, "ipodate");
    model.code = F::text(object, "code");
    model.pe = F::text(object, "pe");
    model.issuenumberhK = F::text(object, "issuenumberhK");
    model.raisemoney = F::text(object, "raisemoney");
    model.listeddate = F::text(object, "listeddate");
    model.sponsors = F::text(object, "sponsors");
    model.industry = F::text(object, "industry");
    model.leadagent = F::text(object, "leadagent");
    model.bookrunners = F::text(object, "bookrunners");
    model.industrycode = F::text(object, "industrycode");
    model.resultdate = F::text(object, "resultdate");
    model.issuenumberother = F::text(object, "issuenumberother");
    model.name = F::text(object, "name");
    model.type = F::text(object, "type");
    model.codesrate = F::text(object, "codesrate");
    model.issuenumber = F::text(object, "issuenumber");
    // A number here, while ResponseMaZhanInfo keeps its "subscribed" as text, so the two cannot be
    // compared directly.
    model.subscribed = F::number(object, "subscribed");
    model.grayprice = F::number(object, "grayprice");
    model.ipopricing = F::number(object, "ipopricing");
    model.minimumcapital = F::number(object, "minimumcapital");
    model.marketcap = F::text(object, "marketcap");
    model.link = F::text(object, "link");
    model.ipoprice = F::object<IpopriceBriefModel>(object, "ipoprice");
    return model;
}

InstitutioninfoModel InstitutioninfoModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    InstitutioninfoModel model;
    model.principaloffice = F::text(object, "principaloffice");
    model.chairman = F::text(object, "chairman");
    model.principalactivities = F::text(object, "principalactivities");
    model.substantialshareholders = F::text(object, "substantialshareholders");
    model.registrars = F::text(object, "registrars");
    model.registrarstel = F::text(object, "registrarstel");
    model.telephone = F::text(object, "telephone");
    model.secretary = F::text(object, "secretary");
    return model;
}

NewStockBriefDataModel NewStockBriefDataModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    NewStockBriefDataModel model;
    // The four parts are read independently, so one that is missing does not keep the others from
    // being filled.
    model.institutioninfo = F::object<InstitutioninfoModel>(object, "institutioninfo");
    model.managerinfo = F::list<ManagerinfoModel>(object, "managerinfo");
    model.investorinfo = F::list<InvestorinfoModel>(object, "investorinfo");
    model.issuanceinfo = F::object<IssuanceinfoModel>(object, "issuanceinfo");
    return model;
}

void ResponseNewStockBrief::reinit() {
    Response::reinit();
    // Only the parsed brief is dropped; the asked code stays as its setter left it.
    m_data.reset();
}

void ResponseNewStockBrief::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::object<NewStockBriefDataModel>(dic, kKeyData);
}

}  // namespace kq
