/*
 * Checks how a machine id is read from text and files and how a UUID is derived from it. Parsing
 * is tested on literal strings, then file lookup on a temporary directory, then the UUID forms on
 * fixed ids with known output. In each of these steps unusable input gives an empty string, not an
 * error.
 */
#include <gtest/gtest.h>

#include "platform/MachineIdentity.h"
#include "support/TestSupport.h"

#include <fstream>

namespace kq {
namespace {

void writeText(const std::filesystem::path& path, std::string_view text) {
    // The temporary stream is closed at the end of this statement, so a test can read the file at
    // once. Binary mode keeps line endings exactly as given.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(MachineIdentity, ParsesOnlyRealIds) {
    struct Case {
        std::string_view content;
        std::string_view id;
    };
    // An id is 32 hex digits; surrounding white space is dropped and capitals become lower case.
    // Thirty-two zeros have the right form but are still refused.
    const Case cases[] = {
        {"3d1219c7c4c5404aaa1f6d2a48adfda4\n", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
        {"  3D1219C7C4C5404AAA1F6D2A48ADFDA4\r\n", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
        {"uninitialized\n", ""},
        {"", ""},
        {"\n", ""},
        {"00000000000000000000000000000000\n", ""},
        {"3d1219c7c4c5404aaa1f6d2a48adfda", ""},    // 31 digits
        {"3d1219c7c4c5404aaa1f6d2a48adfda4a", ""},  // 33 digits
        {"3d1219c7-c4c5-404a-aa1f-6d2a48adfda4", ""},
        {"3d1219c7c4c5404aaa1f6d2a48adfdg4", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MachineIdentity::parseMachineId(c.content), c.id) << c.content;
    }
}

TEST(MachineIdentity, ReadsTheFirstValidFile) {
    test::TempDir dir;
    writeText(dir / "etc-machine-id", "uninitialized\n");
    writeText(dir / "dbus-machine-id", "0123456789ABCDEF0123456789abcdef\n");
    // The order matters: an absent file, then one without an id, must both be passed over before
    // the third answers.
    const std::vector<std::string> paths = {(dir / "missing").string(), (dir / "etc-machine-id").string(),
                                            (dir / "dbus-machine-id").string()};
    EXPECT_EQ(MachineIdentity::machineIdFromPaths(paths), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(MachineIdentity::machineIdFromPaths({(dir / "missing").string()}), "");
    EXPECT_EQ(MachineIdentity::hardwareUUIDFromPaths({(dir / "missing").string()}), "");

    // The same machine and application always give the same id, and it is not the machine id.
    const std::string uuid = MachineIdentity::hardwareUUIDFromPaths(paths);
    // 32 digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid, MachineIdentity::hardwareUUIDFromPaths(paths));
    EXPECT_NE(uuid, MachineIdentity::formatAsUUID("0123456789abcdef0123456789abcdef"));
}

TEST(MachineIdentity, UuidForms) {
    EXPECT_EQ(MachineIdentity::formatAsUUID("3d1219c7c4c5404aaa1f6d2a48adfda4"),
              "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4");
    EXPECT_EQ(MachineIdentity::formatAsUUID("3d12"), "");
    // Known answer, as `systemd-id128 machine-id --app-specific=9aa265a922464771bb2f22aec1fcec02`
    // prints on a machine with this id.
    EXPECT_EQ(MachineIdentity::appSpecificUUID("0123456789abcdef0123456789abcdef",
                                               "9a4e3a9ca2a81a31dc69a6b5d96f4348"),
              "A771FE4E-D8CD-483C-A3EA-3D3448F9490B");
    EXPECT_EQ(MachineIdentity::appSpecificUUID("not an id", "9a4e3a9ca2a81a31dc69a6b5d96f4348"), "");
}

}  // namespace
}  // namespace kq
