/*
 * Checks that showing a warrant makes the related-shares panel turn to the underlying share
 * instead of the warrant itself. SetUp writes a two-item group file to disk and has a newly
 * created manager load it; the test hands the warrant to a delegate built on that manager and
 * reads what the panel journals. The user, preference and file singletons are shared by the whole
 * process, so they are reset both before and after.
 */
#include "ScreenTest.h"
#include "features/stockdetail/ui/DetailPlaceholderPanel.h"
#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"

#include "fixturewriters/GroupFileWriter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/FileManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/AtomicFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// The related-shares card of a warrant's page, on a manager that read a group file holding the warrant and
// its underlying.
class StockDetailRelatedSharesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        FileManager::resetManagerForTesting();
        fixtures::GroupFileWriter writer;
        for (const char* code : {"00700", "13579"}) {
            fixtures::GroupFileWriter::Item item;
            item.code = code;
            // Wrapping in std::string makes == compare characters; two const char* would compare
            // addresses.
            item.securityType = std::string(code) == "13579" ? 2 : 1;
            writer.items.push_back(item);
            fixtures::GroupFileWriter::Fundamental fund;
            fund.lotSize = 1000;
            if (std::string(code) == "13579") {
                fund.corrStockCode = "00700";
            }
            // One item and one fundamental are added per pass, so both vectors keep the same
            // length and order.
            writer.funds.push_back(fund);
        }
        const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock);
        // A fatal assertion here ends SetUp and keeps the test body from running, but TearDown
        // still runs.
        ASSERT_TRUE(path);
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        ASSERT_TRUE(AtomicFile::write(*path, writer.bytes()));
        m_manager = KQRDSDataManager::create();
        m_manager->cacheManager()->loadGroupFile();
    }
    // Undoes SetUp in reverse order, with the manager released before the singletons are reset.
    void TearDown() override {
        m_manager.reset();
        FileManager::resetManagerForTesting();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    std::shared_ptr<KQRDSDataManager> m_manager;
};

TEST_F(StockDetailRelatedSharesTest, AWarrantsRelatedSharesCardShowsItsUnderlying) {
    StockDetailParts parts;
    parts.user = &AppUser::defaultUser();
    parts.setting = &AppSetting::defaultSetting();
    StockDetailDataSourceDelegate cards(false, m_manager, parts);
    auto warrant = std::make_shared<StockBaseInfor>();
    warrant->stockCode = "E13579";
    warrant->cSecurityType = 'W';
    warrant->SecurityType = "W";
    cards.changeStockItem(warrant);
    auto* related = dynamic_cast<DetailPlaceholderPanel*>(cards.panel("RelatedShares"));
    ASSERT_NE(related, nullptr);
    std::vector<std::string> journal;
    // Attached after changeStockItem, so the journal holds only what onItemChange causes.
    related->setJournal([&journal](const std::string& entry) { journal.push_back(entry); });
    cards.onItemChange();
    EXPECT_EQ(journal, (std::vector<std::string>{"RelatedShares E00700"}));
}

}  // namespace
}  // namespace kq::test
