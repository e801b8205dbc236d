#pragma once

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace kq::test {

// Colour tables of our own in a temporary resources folder, and settings kept beside them, so that a test
// chooses the skin and the convention and knows every value it may get back.
class ThemeTables : public ::testing::Test {
protected:
    using Table = std::map<std::string, std::string>;

    void SetUp() override {
        Bundle::setResourcesPath(m_dir.path());
        AppSetting::resetForTesting(m_defaults.get());
    }

    void TearDown() override {
        AppSetting::resetForTesting(nullptr);
        Bundle::setResourcesPath({});
    }

    void writeTable(const std::string& name, const Table& entries) {
        std::filesystem::create_directories(m_dir / "strings");
        std::ofstream out(m_dir / "strings" / (name + ".strings"));
        for (const auto& [key, value] : entries) {
            out << '"' << key << "\" = \"" << value << "\";\n";
        }
        out.close();
        Bundle::clearStringTables();
    }

    static AppSetting& settings() { return AppSetting::defaultSetting(); }

    TempDir m_dir;
    ScopedVariable m_config{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    std::unique_ptr<UserDefaults> m_defaults = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
};

}  // namespace kq::test
