#include "app/core/ResponseCv.h"

namespace kq {

void ResponseCv::reinit() {
    Response::reinit();
    m_data = CvDataModel();
}

void ResponseCv::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_data = CvDataModel();
    if (!dic.is_object() || !dic.contains(kKeyData)) {
        return;
    }
    // The record stands in "data" itself, or under its "Update" as in the served configurations.
    const nlohmann::json& data = dic.at(kKeyData);
    static constexpr std::string_view kKeyUpdate = "Update";
    m_data = data.is_object() && data.contains(kKeyUpdate) && data.at(kKeyUpdate).is_object()
                 ? CvDataModel(data.at(kKeyUpdate))
                 : CvDataModel(data);
}

}  // namespace kq
