#include "features/moneyflow/core/ResponseStockMF.h"

namespace kq {

StockMFData StockMFData::initWithDictionary(const nlohmann::json& dic) {
    StockMFData data;
    const auto list = dic.find("list");
    if (list == dic.end() || !list->is_array()) return data;
    data.list.reserve(list->size());
    for (const auto& element : *list) {
        if (auto row = StockMFList::initWithDictionary(element)) data.list.push_back(std::move(*row));
    }
    return data;
}

void ResponseStockMF::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseStockMF::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_data.reset();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    if (data != dic.end() && data->is_object())
        m_data = std::make_shared<const StockMFData>(StockMFData::initWithDictionary(*data));
}

}  // namespace kq
