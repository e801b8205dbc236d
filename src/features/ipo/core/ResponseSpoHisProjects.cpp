/*
 * Reads the earlier projects of one institution, one model per array element, for
 * SponsorProjectCells to turn into table cells.
 */
#include "features/ipo/core/ResponseSpoHisProjects.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

SpoHisProjectsModel SpoHisProjectsModel::fromJson(const nlohmann::json& object) {
    SpoHisProjectsModel model;
    model.code = IpoJsonFields::text(object, "code");
    model.name = IpoJsonFields::text(object, "name");
    model.fullname = IpoJsonFields::text(object, "fullname");
    model.listeddate = IpoJsonFields::text(object, "listeddate");
    model.lastprice = IpoJsonFields::text(object, "lastprice");
    model.graypricechg = IpoJsonFields::text(object, "graypricechg");
    model.fistdaychg = IpoJsonFields::text(object, "fistdaychg");
    model.cumulativechg = IpoJsonFields::text(object, "cumulativechg");
    // The one field read as a number; the changes stay texts, so that a cell can add "%" to them
    // without reformatting.
    model.islisted = IpoJsonFields::number(object, "islisted");
    return model;
}

void ResponseSpoHisProjects::reinit() {
    Response::reinit();
    m_spoHisProjectsDataArray.reset();
}

void ResponseSpoHisProjects::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    // Here "data" is itself the array, while the sponsor list reply keeps its array under "list"
    // inside "data".
    m_spoHisProjectsDataArray = IpoJsonFields::list<SpoHisProjectsModel>(dic, kKeyData);
}

}  // namespace kq
