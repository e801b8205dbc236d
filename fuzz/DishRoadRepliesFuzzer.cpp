// A new-listing performance or sponsor-projects reply body: parsed as the request manager parses it, read as
// both one-year models and the company model, and turned into what the screens show: the form's texts, the
// month pairs of every stepper position, the board's cells, the detail box's lines and the projects
// window's cells.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/core/HKNSDishRoadCompanyModel.h"
#include "features/ipo/core/HKNSDishRoadOneYearModel.h"
#include "features/ipo/core/ResponseSpoHisProjects.h"
#include "features/ipo/core/SponsorProjectCells.h"
#include "foundation/AppSetting.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

void readListing(const HKNSDishRoadCellModel& listing) {
    for (const bool anpan : {true, false}) {
        DishRoadTexts::changeText(anpan ? listing.graypricechg : listing.fistdaychg);
        DishRoadTexts::dateText(anpan ? listing.ResultDate : listing.listeddate);
    }
    DishRoadTexts::valueText(listing.subscribed);
    DishRoadTexts::trendOf(HKNSDishRoadCellModel::doubleValue(listing.graypricechg));
}

void readOneYear(const HKNSDishRoadOneYearModel& model) {
    KQ_FUZZ_CHECK(model.up + model.down + model.flat == model.total);
    KQ_FUZZ_CHECK(model.yearMonths.size() <= static_cast<size_t>(HKNSDishRoadOneYearModel::kMonthLimit));
    DishRoadTexts::formTexts(&model, model.deadline, model.total, AppSetting::defaultSetting());
    for (int64_t index = -1; index <= 15; ++index) {
        const auto pair = DishRoadTexts::monthPair(model.yearMonths, index, AppSetting::defaultSetting());
        KQ_FUZZ_CHECK(pair.months.size() <= 2);
        size_t shown = 0;
        for (const auto& month : pair.months) {
            if (const auto* rows = model.listingsOfMonth(month)) {
                for (const auto& row : *rows) {
                    // Only the first rows of a month: a long list adds nothing but time.
                    if (++shown > 64) break;
                    readListing(row);
                }
            }
        }
        DishRoadTexts::numberOfItems(static_cast<int64_t>(shown));
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(DishRoadReplies) {
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& dic = *parsed;
    readOneYear(HKNSDishRoadOneYearModel::anpanModelWithResult(dic));
    readOneYear(HKNSDishRoadOneYearModel::shouriModelWithResult(dic));
    // Both read from one pass over the rows, as the board reads them, give what each read alone gives.
    const auto both = HKNSDishRoadOneYearModel::bothModelsWithResult(dic);
    readOneYear(both.anpan);
    readOneYear(both.shouri);
    KQ_FUZZ_CHECK(both.anpan.total == HKNSDishRoadOneYearModel::anpanModelWithResult(dic).total);
    const auto company = HKNSDishRoadCompanyModel::initWithDict(dic);
    KQ_FUZZ_CHECK(static_cast<size_t>(company.total) == company.models.size());
    KQ_FUZZ_CHECK(company.anpanModel.up + company.anpanModel.down + company.anpanModel.flat == company.total);
    size_t row = 0;
    for (const auto& listing : company.models) {
        readListing(listing);
        if (++row == 64) break;
    }
    const auto projects = Response::objectWithDic<ResponseSpoHisProjects>(dic);
    if (const auto& rows = projects->spoHisProjectsDataArray()) {
        row = 0;
        for (const auto& project : *rows) {
            for (const auto& column : SponsorProjectCells::columns()) {
                SponsorProjectCells::cell(project, column.identifier, row, row % 2 == 0, project.name);
            }
            if (++row == 64) break;
        }
    }
    return 0;
}
