/*
 * Builds managers and investors from JSON objects through the IpoJsonFields readers, filling each
 * struct by position, so the value order must match the field declarations.
 */
#include "features/ipo/core/IpoParticipantModels.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

ManagerinfoModel ManagerinfoModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    return {F::text(object, "post"), F::text(object, "managername"), F::number(object, "rankno"), false};
}

InvestorinfoModel InvestorinfoModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    return {F::text(object, "institutionname"), F::text(object, "shareholding"),
            F::number(object, "percentage"), false};
}

}  // namespace kq
