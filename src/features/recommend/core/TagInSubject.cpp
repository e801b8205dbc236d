/*
 * Reads a label's five texts from a JSON object; "id" follows a different null rule from the other
 * four.
 */
#include "features/recommend/core/TagInSubject.h"

#include "features/recommend/core/SubjectValues.h"

namespace kq {

void TagInSubject::initWithDic(const nlohmann::json& dic) {
    const auto read = [&dic](const char* key) {
        const nlohmann::json& value = SubjectValues::member(dic, key);
        // Without contains() a missing key would look like a null one and become the empty text.
        return dic.is_object() && dic.contains(key) ? SubjectValues::textOrEmptyForNull(value)
                                                    : std::optional<std::string>();
    };
    m_idValue = SubjectValues::text(SubjectValues::member(dic, "id"));
    m_serialnoValue = read("serialno");
    m_nameValue = read("name");
    m_descValue = read("desc");
    m_logoValue = read("logo");
}

}  // namespace kq
