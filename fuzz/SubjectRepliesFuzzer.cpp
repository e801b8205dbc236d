// A subject reply body: parsed as the request manager parses it, then read as a page of subjects, as one
// subject and as a share reply, and every record's fields read as the screens read them.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/recommend/core/HaveLookAmount.h"
#include "features/recommend/core/ResponseSubject.h"
#include "features/recommend/core/ResponseSubjectsList.h"
#include "http/ResponseShareService.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

void readSubject(const SubjectInList& subject) {
    HaveLookAmount::getStrAmountOfHavelooked(static_cast<int64_t>(subject.m_stockCount()));
    HaveLookAmount::mapColorWithValue(subject.m_favor());
    for (const auto& stock : subject.m_stocks()) {
        KQ_FUZZ_CHECK(stock != nullptr);
        HaveLookAmount::hexStringToColor(stock->m_chgper().value_or(""));
    }
    for (const auto& tag : subject.m_tags())
        KQ_FUZZ_CHECK(tag != nullptr);
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(SubjectReplies) {
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& dic = *parsed;
    const auto page = Response::objectWithDic<ResponseSubjectsList>(dic);
    for (const auto& subject : page->m_subjects()) {
        KQ_FUZZ_CHECK(subject != nullptr);
        readSubject(*subject);
    }
    const auto one = Response::objectWithDic<ResponseSubject>(dic);
    KQ_FUZZ_CHECK(one->m_subject() != nullptr);
    readSubject(*one->m_subject());
    Response::objectWithDic<ResponseShareService>(dic);
    return 0;
}
