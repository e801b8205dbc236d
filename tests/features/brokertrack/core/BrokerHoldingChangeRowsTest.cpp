/*
 * Feeds one-row broker replies to BrokerHoldingChangeRows and checks the text and the number a
 * cell gives back for one change. The record is wrapped in a holder, the holder in a reply and the
 * reply in a QuoteUpdate, which take() must accept as rows before cell() is read.
 */
#include "features/brokertrack/core/BrokerHoldingChangeRows.h"
#include "foundation/AppSetting.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

// A change too small for the figure's digits reads as no change: "0" and no sign colour, never "-0", in
// either language (English writes small figures padded to four places).
TEST(BrokerHoldingChangeRowsTest, AChangeRoundingToNothingReadsZeroUnsigned) {
    // The text is rounded but the value is not: -0.6 shows as "-1" and keeps -0.6. Where the text
    // comes to "0" the value must be 0 as well, so -0.3 leaves no negative number behind.
    const struct {
        float change;
        const char* text;
        float value;
    } cases[] = {{-0.3f, "0", 0}, {0.4f, "0", 0}, {-0.6f, "-1", -0.6f}, {-12.0f, "-12", -12.0f}};
    // The language belongs to the shared default setting, so it is kept here and put back after
    // the loops for later tests.
    const uint64_t language = AppSetting::defaultSetting().lang();
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        AppSetting::defaultSetting().setLang(lang);
        for (const auto& c : cases) {
            BrokerHolderRecord record;
            // Both fields get the same change, so one expected text and value serve both columns.
            record.dayPer = c.change;
            record.weekQty = c.change;
            auto holder = std::make_shared<VEZ_QueryBroker_BrokerHolder>();
            holder->setHolder(record);
            holder->setNameOF("券商");
            auto reply = std::make_shared<RDSSD_QueryBrokerResponse>();
            reply->setType(RDSSD_QueryBrokerResponse::kHoldingChangesType);
            reply->setHolderArray(std::vector<std::shared_ptr<VEZ_QueryBroker_BrokerHolder>>{holder});
            QuoteUpdate update;
            update.message = reply;
            BrokerHoldingChangeRows rows;
            ASSERT_EQ(rows.take(update), BrokerHoldingChangeRows::Taken::Rows);
            for (const char* column : {"column8", "column9"}) {
                const auto cell = rows.cell(column, 0, std::nullopt);
                EXPECT_EQ(cell.text, c.text) << lang << " " << column << " " << c.change;
                EXPECT_EQ(cell.value, c.value) << lang << " " << column << " " << c.change;
            }
        }
    }
    AppSetting::defaultSetting().setLang(language);
}

}  // namespace
}  // namespace kq
