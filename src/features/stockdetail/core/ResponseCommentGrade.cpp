/*
 * Reads the ratings reply into a list of records, driven by a table that pairs each JSON key with
 * a string member. Each call starts from an empty list, so one object can take several replies in
 * turn.
 */
#include "features/stockdetail/core/ResponseCommentGrade.h"

namespace kq {

namespace {

// The reply's keys for the record's fields.
struct KeyOfField {
    const char* key;
    std::string CommentGradeInfo::*field;
};
constexpr KeyOfField kKeys[] = {
    {"ratingagency", &CommentGradeInfo::brokerName},
    {"rating", &CommentGradeInfo::gradeName},
    {"score", &CommentGradeInfo::score},
    {"ratingurl", &CommentGradeInfo::gradeUrl},
};

}  // namespace

void ResponseCommentGrade::reinit() {
    Response::reinit();
    m_gradeList.clear();
}

void ResponseCommentGrade::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    if (!dic.is_object()) {
        return;
    }
    const auto data = dic.find(kKeyData);
    if (data == dic.end() || !data->is_array()) {
        return;
    }
    for (const auto& element : *data) {
        if (!element.is_object()) {
            continue;
        }
        CommentGradeInfo info;
        // A key that is missing leaves its field empty, and the record is still added, so an empty
        // object in the array gives an empty record.
        for (const auto& [key, field] : kKeys) {
            if (const auto value = element.find(key); value != element.end()) {
                info.*field = stringValue(*value);
            }
        }
        m_gradeList.push_back(std::move(info));
    }
}

}  // namespace kq
