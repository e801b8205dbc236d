/*
 * Checks the console's settings both as a file on disk, which load writes when there is none, and
 * as text that passes through parse and text() in memory. An absent key or a value that is refused
 * leaves the default standing. The round-trip tests feed text() back into parse, so a key that one
 * side forgets shows up as a default on the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devconsole/client/DevConsoleSettings.h"
#include "support/TestSupport.h"

namespace kq::devconsole {
namespace {

namespace fs = std::filesystem;

TEST(DevConsoleSettings, WritesAFreshFilePrivateAndReadsTheStartScriptsKeys) {
    test::TempDir dir;
    // Neither the folder nor the file exists yet, so load has to make both.
    const fs::path file = dir / "kqdevconsole" / DevConsoleSettings::kFileName;
    const auto fresh = DevConsoleSettings::load(file);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->password.empty()) << "no built-in password";
    // The file holds the password as plain text. The comparison is for equality, so a single bit
    // for group or others fails it.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // The start script rewrites single keys and leaves the rest out.
    std::ofstream(file) << "[server]\nhost=10.1.2.3\nport=17709\n[account]\nuser=demo\npassword=demo1234\n";
    const auto read = DevConsoleSettings::load(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->host, "10.1.2.3");
    EXPECT_EQ(read->port, 17709);
    EXPECT_EQ(read->userName, "demo");
    EXPECT_EQ(read->password, "demo1234");
    // Compared with a fresh object and not with a literal, so the check follows the default if
    // that changes.
    EXPECT_EQ(read->sessionID, DevConsoleSettings().sessionID);
    EXPECT_FALSE(read->sampleCodes.empty());
}

TEST(DevConsoleSettings, KeepsTheDefaultPortForOneOutOfRange) {
    // 70000 is above 65535 and would become 4464 if it were cut to 16 bits. The codes split at the
    // commas into " E00700 ", an empty piece and "B601519"; trimming the first and dropping the
    // second leaves two.
    const auto settings =
        DevConsoleSettings::parse("[server]\nport=70000\n[samples]\ncodes= E00700 ,,B601519\n");
    EXPECT_EQ(settings.port, 7709);
    EXPECT_EQ(settings.sampleCodes, (std::vector<std::string>{"E00700", "B601519"}));
}

// Console 2's test values round-trip; an empty account or password is the one of [account].
TEST(DevConsoleSettings, ConsoleTwosTestValuesFallBackOnTheAccount) {
    DevConsoleSettings settings;
    settings.userName = "demo";
    settings.password = "demo1234";
    settings.secondAccount = "guest01";
    settings.brokerCode = "ABC";
    settings.configAddress = "https://127.0.0.1:8443";
    settings.caFile = "/tmp/market/ca.pem";
    const auto read = DevConsoleSettings::parse(settings.text());
    // No first account and no test password were set above, so these come from the [account]
    // values, while the second account keeps its own.
    EXPECT_EQ(read.firstTestAccount(), "demo");
    EXPECT_EQ(read.secondTestAccount(), "guest01");
    EXPECT_EQ(read.guestTestPassword(), "demo1234");
    EXPECT_EQ(read.oneStepTestPassword(), "demo1234");
    EXPECT_EQ(read.brokerCode, "ABC");
    EXPECT_EQ(read.configAddress, "https://127.0.0.1:8443");
    EXPECT_EQ(read.caFile, "/tmp/market/ca.pem");
}

// The private test server and the remote one are apart: the remote's guest log-in has a port of its own.
TEST(DevConsoleSettings, TheRemoteTestServerHasItsOwnHostAndTwoPorts) {
    const DevConsoleSettings defaults;
    EXPECT_EQ(defaults.port, 7709);
    EXPECT_EQ(defaults.remotePort, 7709);
    EXPECT_EQ(defaults.remoteLoginPort, 7712);
    const auto read = DevConsoleSettings::parse(
        "[server]\nhost=10.0.0.5\nport=17709\n[remote]\nhost=10.9.9.9\nport=27709\nloginPort=27712\n");
    // The three ports differ from each other and from the defaults, so a mixed-up key cannot pass.
    EXPECT_EQ(read.host, "10.0.0.5");
    EXPECT_EQ(read.port, 17709);
    EXPECT_EQ(read.remoteHost, "10.9.9.9");
    EXPECT_EQ(read.remotePort, 27709);
    EXPECT_EQ(read.remoteLoginPort, 27712);
    const auto again = DevConsoleSettings::parse(read.text());
    EXPECT_EQ(again.remoteHost, "10.9.9.9");
    EXPECT_EQ(again.remotePort, 27709);
    EXPECT_EQ(again.remoteLoginPort, 27712);
    EXPECT_EQ(again.port, 17709);
    // A port out of range keeps the default.
    EXPECT_EQ(DevConsoleSettings::parse("[remote]\nloginPort=0\n").remoteLoginPort, 7712);
}

}  // namespace
}  // namespace kq::devconsole
