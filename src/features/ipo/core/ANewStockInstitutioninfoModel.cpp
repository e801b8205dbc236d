#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "foundation/JsonNumber.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {
namespace {

bool rowFlag(const nlohmann::json& object, std::string_view key) {
    const auto* value = IpoJsonFields::find(object, key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return JsonNumber::of<double>(*value).value_or(0) != 0;
    return false;
}

}  // namespace

ANewStockInstitutioninfoModel ANewStockInstitutioninfoModel::fromJson(const nlohmann::json& object) {
    using F = IpoJsonFields;
    return {F::text(object, "name"), F::text(object, "value"), F::text(object, "three"),
            rowFlag(object, "isJiShi"), rowFlag(object, "isButton")};
}

ANewStockInstitutioninfoModel ANewStockInstitutioninfoModel::heading(std::string title) {
    ANewStockInstitutioninfoModel row;
    row.name = std::move(title);
    row.value = std::string(kSectionMarker);
    return row;
}

}  // namespace kq
