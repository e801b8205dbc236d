// An activities reply body: parsed as the request manager parses it, then read as a page of activities, a
// match list (each match's sign-up title worked out as the panel does), a sign-up reply and an
// advertisement list, whose archive form is written and read back.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/activities/core/CompetitionTitles.h"
#include "features/activities/core/ResponseActivePageList.h"
#include "features/activities/core/ResponseApplyCompetition.h"
#include "features/activities/core/ResponseCurrentMatchList.h"
#include "http/ResponseAdvertisementList.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(ActivityReplies) {
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& dic = *parsed;
    const auto page = Response::objectWithDic<ResponseActivePageList>(dic);
    for (const auto& activity : page->m_activeArr())
        KQ_FUZZ_CHECK(activity != nullptr);
    const auto matches = Response::objectWithDic<ResponseCurrentMatchList>(dic);
    if (matches->matchLists()) {
        for (const auto& match : *matches->matchLists()) {
            KQ_FUZZ_CHECK(match != nullptr);
            const auto titles = CompetitionTitles::titlesFor(*match);
            KQ_FUZZ_CHECK(!titles.now.empty() && !titles.afterSignUp.empty());
        }
    }
    Response::objectWithDic<ResponseApplyCompetition>(dic);
    const auto ads = ResponseAdvertisementList::initWithDictionary(dic);
    const Bytes archive = KeyedArchiver::archivedDataWithRootObject(*ads);
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<ResponseAdvertisementList>(archive);
    KQ_FUZZ_CHECK(back != nullptr);
    const size_t written = ads->m_adsDataList() ? ads->m_adsDataList()->size() : 0;
    const size_t read = back->m_adsDataList() ? back->m_adsDataList()->size() : 0;
    KQ_FUZZ_CHECK(written == read);
    ResponseAdvertisementList::withoutSubscriptions(back->m_adsDataList());
    return 0;
}
