#pragma once

#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/AtomicFile.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {

using Strings = std::vector<std::string>;

// A signed-in user whose preferences live in a temporary XDG tree, and reference tables of the test's own
// whose security master holds the securities the tests name; a test hands them to the port or service it
// makes.
class StockDetailFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
    }
    void TearDown() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
    }

    std::shared_ptr<const StockBaseInfor> stock(const std::string& code, char type,
                                                const std::string& name = "name") const {
        auto record = std::make_shared<StockBaseInfor>();
        record->stockCode = code;
        record->stockName = name;
        record->cSecurityType = static_cast<uint8_t>(type);
        record->SecurityType = std::string(1, type);
        m_tables->securities->insertStockBaseInfo(record);
        return record;
    }
    std::filesystem::path preferenceFile() const {
        return m_dir / "data" / "kqterminal" / "AppUserPreference" / "7AppUserPreference";
    }
    // The card settings as the file on disk holds them; null when none is stored.
    std::shared_ptr<RightSeting> storedSettings() const {
        const auto data = AtomicFile::readAll(preferenceFile());
        if (!data) {
            return nullptr;
        }
        const auto coder = KeyedUnarchiver::fromData(*data);
        return coder ? coder->decodeObjectOfClass<RightSeting>("individualRightSetting") : nullptr;
    }
    void storeSettings(std::shared_ptr<RightSeting> settings) {
        const auto preference = AppUserPreference::defaultPreference();
        preference->setIndividualRightSetting(std::move(settings));
        ASSERT_TRUE(preference->save());
    }

    const std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    TempDir m_dir;
    ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").string().c_str()};
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").string().c_str()};
};

}  // namespace kq::test
