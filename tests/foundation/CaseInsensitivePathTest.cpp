#include <gtest/gtest.h>

#include "foundation/CaseInsensitivePath.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using kq::CaseInsensitivePath;
using kq::test::TempDir;

class CaseInsensitivePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_root.path() / "Data" / "base" / "market" / "SH");
        std::ofstream(m_root.path() / "Data" / "base" / "SHBaseInfo.dat.Zip") << "x";
    }
    std::optional<std::string> resolve(const std::string& name) {
        const auto path = CaseInsensitivePath::resolve(m_root.path(), name);
        if (!path) return std::nullopt;
        return path->lexically_relative(m_root.path()).generic_string();
    }
    TempDir m_root;
};

TEST_F(CaseInsensitivePathTest, ServerNamesReachTheLocalFilesWhateverTheirCase) {
    const struct {
        const char* name;
        const char* local;
    } cases[] = {
        {"Data\\Base\\SHBaseInfo.dat.Zip", "Data/base/SHBaseInfo.dat.Zip"},
        {"data/base/shbaseinfo.DAT.ZIP", "Data/base/SHBaseInfo.dat.Zip"},
        {"Data\\Base\\market\\sh\\SHCodeTable.json.Zip", "Data/base/market/SH/SHCodeTable.json.Zip"},
        {"Data\\History\\tradetick\\hk\\20261217\\E00700.ht", "Data/History/tradetick/hk/20261217/E00700.ht"},
        {"bin\\.\\hkstock.rcl", "bin/hkstock.rcl"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolve(c.name), std::optional<std::string>(c.local)) << c.name;
    }
}

TEST_F(CaseInsensitivePathTest, AnExactMatchWinsOverAnotherCase) {
    fs::create_directories(m_root.path() / "Data" / "Base");
    EXPECT_EQ(resolve("Data\\Base\\x"), std::optional<std::string>("Data/Base/x"));
    EXPECT_EQ(resolve("data\\BASE\\x"), std::optional<std::string>("Data/Base/x")) << "first in name order";
}

TEST_F(CaseInsensitivePathTest, NamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"", "..\\..\\x", "Data/../../x", "/etc/passwd", "\\x", "C:\\x", "Data\\..",
                             "\\\\server\\share"}) {
        EXPECT_EQ(resolve(name), std::nullopt) << name;
    }
}

TEST_F(CaseInsensitivePathTest, LinkOutOfTheFolderIsRefusedAndOneInsideIsFollowed) {
    TempDir elsewhere;
    fs::create_directory_symlink(elsewhere.path(), m_root.path() / "Data" / "out");
    fs::create_directory_symlink(m_root.path() / "Data" / "base", m_root.path() / "Data" / "in");
    EXPECT_EQ(resolve("data\\OUT\\x"), std::nullopt);
    EXPECT_EQ(resolve("data\\OUT"), std::nullopt);
    EXPECT_EQ(resolve("data\\in\\x"), std::optional<std::string>("Data/in/x"));
}

}  // namespace
