#include "features/activities/core/ActiveDetailData.h"

#include "foundation/JsonValue.h"

namespace kq {

std::shared_ptr<ActiveDetailData> ActiveDetailData::initWithDic(const nlohmann::json& dic) {
    auto record = std::make_shared<ActiveDetailData>();
    if (!dic.is_object() || dic.empty()) return record;
    const auto text = [&](const char* key) { return JsonValue::stringValue(JsonValue::member(dic, key)); };
    record->m_cdValue = text("cd");
    record->m_ptValue = text("pt");
    record->m_pdValue = text("pd");
    record->m_ppValue = text("pp");
    record->m_urlValue = text("url");
    record->m_edValue = text("ed");
    return record;
}

}  // namespace kq
