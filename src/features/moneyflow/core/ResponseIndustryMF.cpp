#include "features/moneyflow/core/ResponseIndustryMF.h"

namespace kq {

IndustryMFData IndustryMFData::initWithDic(const nlohmann::json& dic) {
    IndustryMFData data;
    const auto list = dic.find("list");
    if (list == dic.end() || !list->is_array()) return data;
    data.list.reserve(list->size());
    for (const auto& element : *list) {
        if (auto row = IndustryMFListModel::initWithDic(element)) data.list.push_back(std::move(*row));
    }
    return data;
}

void ResponseIndustryMF::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseIndustryMF::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_data.reset();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    if (data != dic.end() && data->is_object())
        m_data = std::make_shared<const IndustryMFData>(IndustryMFData::initWithDic(*data));
}

}  // namespace kq
