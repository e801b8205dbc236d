#pragma once

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kq::test {

// Settings, user record and folders of the test's own, the application's string tables, and the broker
// documents the rules are asked about.
class BrokerTest : public testing::Test {
protected:
    static constexpr const char* kDemoOrg = "DEM";
    static constexpr const char* kRejectedOrg = "REJ";
    static constexpr const char* kNoneOrg = "NON";
    static constexpr const char* kSimulated = "RIREDEVO";

    void SetUp() override {
        AppUser::resetForTesting();
        AppSetting::resetForTesting(&m_defaults);
        setLang(AppSetting::kLangSimplifiedChinese);
    }

    void TearDown() override {
        AppSetting::resetForTesting(nullptr);
        AppUser::resetForTesting();
        Bundle::setPreferredLanguage("");
    }

    // Also the string tables' language, as the application sets both from one choice.
    static void setLang(uint64_t lang) {
        AppSetting::defaultSetting().setLang(lang);
        Bundle::setPreferredLanguage(lang == AppSetting::kLangEnglish              ? "en"
                                     : lang == AppSetting::kLangTraditionalChinese ? "zh-Hant"
                                                                                   : "zh-Hans");
    }

    static nlohmann::json demoDocument() {
        return nlohmann::json::parse(readFile(kq::test::sourceFile(__FILE__).parent_path() /
                                              "../../foundation/fixtures/trade_config_demo.json"));
    }

    // Reads the document for the organisation as a login view does and stores the record whatever the
    // answer, so that a rejected record can be asked about too. Answers whether it was accepted.
    static bool store(const std::string& org, const nlohmann::json& document) {
        AppUser::defaultUser().setTrade_env(2);
        auto config = std::make_shared<JQWTradeConfig>();
        config->setOrg(org);
        const bool accepted = config->readFromDic(document);
        AppUser::defaultUser().setTradeConfigForOrg(config, org);
        return accepted;
    }

    // The demo broker accepted, another broker's document rejected, a third with nothing stored.
    static void storeBrokers() {
        EXPECT_TRUE(store(kDemoOrg, demoDocument()));
        nlohmann::json rejected = demoDocument();
        rejected["data"]["Env"] = 1;
        EXPECT_FALSE(store(kRejectedOrg, rejected));
    }

    TempDir m_dir;
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    UserDefaults m_defaults{m_dir / "defaults.plist"};
};

}  // namespace kq::test
