/*
 * Fills the subject list from the "data" array once the base response has read the same
 * dictionary.
 */
#include "features/recommend/core/ResponseSubjectsList.h"

#include "features/recommend/core/SubjectValues.h"

namespace kq {

void ResponseSubjectsList::reinit() {
    Response::reinit();
    m_subjectsValue.clear();
}

void ResponseSubjectsList::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    // Makes a second call on the same object replace the earlier page instead of adding to it.
    m_subjectsValue.clear();
    const nlohmann::json& data = SubjectValues::arrayOrEmpty(SubjectValues::member(dic, "data"));
    m_subjectsValue.reserve(data.size());
    for (const auto& element : data) {
        if (element.is_object()) m_subjectsValue.push_back(std::make_shared<SubjectInList>(element));
    }
}

}  // namespace kq
