/*
 * Turns the "data" of a reply into a list of applications and a total, which fall back to empty
 * and 0.
 */
#include "features/ipo/core/ResponseNewIpoStatementInfo.h"

#include "features/ipo/core/IpoJsonFields.h"

#include <cmath>
#include <limits>

namespace kq {

NewestIpoStatementModel NewestIpoStatementModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    // The values fill the struct by position and share one type, so a changed order would compile
    // and mix up the fields.
    return {F::text(object, "ApplicationLink"), F::text(object, "InstitutionName"),
            F::text(object, "Sponsors"), F::text(object, "MajorBusiness"),
            F::text(object, "ApplicationDate")};
}

void ResponseNewIpoStatementInfo::reinit() {
    Response::reinit();
    m_total = 0;
    m_list.clear();
}

void ResponseNewIpoStatementInfo::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    const auto* data = IpoJsonFields::find(dic, kKeyData);
    if (!data) return;
    m_list = IpoJsonFields::list<NewestIpoStatementModel>(*data, "list")
                 .value_or(std::vector<NewestIpoStatementModel>());
    // The count comes as a double and loses its fraction, so 12.9 gives 12; the bound keeps the
    // cast within int64_t, and NaN fails it too.
    const auto total = IpoJsonFields::number(*data, "total");
    // A total beyond what a page counter can hold reads as none.
    if (total && std::abs(*total) < 1e15) m_total = static_cast<int64_t>(std::trunc(*total));
}

}  // namespace kq
