/*
 * Reads a stock's four texts from a JSON object, keeping a null value apart from a missing key.
 */
#include "features/recommend/core/StockInSubject.h"

#include "features/recommend/core/SubjectValues.h"

namespace kq {

void StockInSubject::initWithDic(const nlohmann::json& dic) {
    const auto read = [&dic](const char* key) {
        const nlohmann::json& value = SubjectValues::member(dic, key);
        // member() answers null for a missing key too, so contains() is what tells {"xj": null}
        // from {}.
        return dic.is_object() && dic.contains(key) ? SubjectValues::textOrEmptyForNull(value)
                                                    : std::optional<std::string>();
    };
    m_codeValue = read("code");
    m_nameValue = read("name");
    m_priceValue = read("xj");
    m_chgperValue = read("zdf");
}

}  // namespace kq
