#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// The image tables in resources/strings are the ones the image script writes: running it adds and drops
// no entry, and every asset it names is a picture in resources/images.
TEST(ImageTablesTest, TheTablesAreTheOnesTheImageScriptWrites) {
    const auto root = test::sourceRoot();
    test::TempDir out;
    std::string output;
    ASSERT_EQ(test::runCommand("python3 '" + (root / "resources/images/make_images.py").string() +
                                   "' --tables '" + out.path().string() + "' 2>&1",
                               &output),
              0)
        << output;
    for (const char* table : {"WhiteImage.strings", "BlackImage.strings"}) {
        ASSERT_TRUE(std::filesystem::exists(out / table)) << table;
        EXPECT_EQ(test::readFile(out / table), test::readFile(root / "resources/strings" / table)) << table;
    }
    std::string white = test::readFile(root / "resources/strings/WhiteImage.strings");
    for (size_t at = white.find("\" = \""); at != std::string::npos; at = white.find("\" = \"", at + 1)) {
        const size_t start = at + 5;
        const std::string asset = white.substr(start, white.find('"', start) - start);
        EXPECT_TRUE(std::filesystem::exists(root / "resources/images" / (asset + ".png"))) << asset;
    }
}

}  // namespace
}  // namespace kq
