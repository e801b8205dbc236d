#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "http/Response.h"

#include <memory>
#include <optional>
#include <string>

namespace kq {

// One subject's detail. The subject is always there (empty when "data" is null, absent or no object); the
// title and link only when "data" holds at least one key.
class ResponseSubject : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::shared_ptr<Subject>& m_subject() const { return m_subjectValue; }
    void setM_subject(std::shared_ptr<Subject> value) { m_subjectValue = std::move(value); }
    const std::optional<std::string>& m_title() const { return m_titleValue; }
    void setM_title(std::optional<std::string> value) { m_titleValue = std::move(value); }
    const std::optional<std::string>& m_link() const { return m_linkValue; }
    void setM_link(std::optional<std::string> value) { m_linkValue = std::move(value); }

private:
    std::shared_ptr<Subject> m_subjectValue = std::make_shared<Subject>();
    std::optional<std::string> m_titleValue;
    std::optional<std::string> m_linkValue;
};

}  // namespace kq
