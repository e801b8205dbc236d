#pragma once

#include "http/Response.h"

#include <string>
#include <vector>

namespace kq {

// One agency's rating of a security.
struct CommentGradeInfo {
    std::string brokerName;  // "ratingagency"
    std::string gradeName;   // "rating"
    std::string score;       // "score"
    std::string gradeUrl;    // "ratingurl"

    bool operator==(const CommentGradeInfo&) const = default;
};

// The reply to RequestCommentGrade: the ratings of "data" in their order. Elements that are not objects
// are skipped; a "data" that is not an array gives no ratings.
class ResponseCommentGrade : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::vector<CommentGradeInfo>& gradeList() const { return m_gradeList; }

private:
    std::vector<CommentGradeInfo> m_gradeList;
};

}  // namespace kq
