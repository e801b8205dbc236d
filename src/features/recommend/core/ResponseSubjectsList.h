#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "http/Response.h"

#include <memory>
#include <vector>

namespace kq {

// A page of subjects, in the order of "data"; a "data" that is not an array gives no subjects and its
// elements that are not objects are skipped.
class ResponseSubjectsList : public Response {
public:
    using Subjects = std::vector<std::shared_ptr<SubjectInList>>;

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const Subjects& m_subjects() const { return m_subjectsValue; }
    void setM_subjects(Subjects value) { m_subjectsValue = std::move(value); }

private:
    Subjects m_subjectsValue;
};

// The recommendations screen's name for the same page.
using ResponseRecommendStockList = ResponseSubjectsList;

}  // namespace kq
