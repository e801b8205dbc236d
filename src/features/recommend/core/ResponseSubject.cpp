/*
 * Fills the subject, title and link from the reply's "data", replacing whatever an earlier reply
 * left.
 */
#include "features/recommend/core/ResponseSubject.h"

#include "features/recommend/core/SubjectValues.h"

namespace kq {

void ResponseSubject::reinit() {
    Response::reinit();
    m_subjectValue = std::make_shared<Subject>();
    m_titleValue.reset();
    m_linkValue.reset();
}

void ResponseSubject::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    const nlohmann::json& data = SubjectValues::member(dic, "data");
    m_subjectValue = std::make_shared<Subject>(data);
    // Cleared first, so a reply with empty data does not keep the old title and link.
    m_titleValue.reset();
    m_linkValue.reset();
    if (data.is_object() && !data.empty()) {
        // Once "data" has a key, a title that yields no text becomes empty rather than absent.
        m_titleValue = SubjectValues::text(SubjectValues::member(data, "title")).value_or(std::string());
        m_linkValue = SubjectValues::text(SubjectValues::member(data, "link")).value_or(std::string());
    }
}

}  // namespace kq
