/*
 * Launches a shell in two ways and checks that it inherits none of the descriptors this process
 * holds. The test first opens a log, a database, an HTTP connection and a file stream, then
 * records what /proc/self/fd names. Each starter runs a script that writes the shell's own
 * descriptors to a listing, and the targets in it are looked up among those recorded.
 */
#include "ui/ChildPrograms.h"

#include "peers/HttpTestServer.h"
#include "platform/Database.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "support/TestSupport.h"
#include "ui/ChatApplications.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace kq::test {
namespace {

// What each descriptor of the process `pid` above the standard streams names ("socket:[…]", a file's path).
std::map<int, std::string> descriptorsOf(const std::string& pid) {
    std::map<int, std::string> named;
    std::error_code ec;
    // A folder that cannot be opened gives an end iterator, and so an empty map.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + pid + "/fd", ec)) {
        const int fd = std::stoi(entry.path().filename().string());
        const auto target = std::filesystem::read_symlink(entry.path(), ec);
        // A descriptor closed between the listing and the reading of its link leaves an error in
        // ec and is skipped.
        if (fd > STDERR_FILENO && !ec) {
            named[fd] = target.string();
        }
    }
    return named;
}

// The child's own descriptors, as `ls -l /proc/$$/fd` shows them: "… 3 -> /path".
std::set<std::string> targetsListed(const std::filesystem::path& listing) {
    std::set<std::string> targets;
    std::ifstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        const size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos) continue;
        // The search starts one before the arrow, whose own leading space would otherwise be
        // found. In "… 3 -> /path" it stops at the space before 3, so the text between the two is
        // the number.
        const size_t number = line.rfind(' ', arrow - 1);
        if (std::stoi(line.substr(number + 1, arrow - number - 1)) > STDERR_FILENO) {
            targets.insert(line.substr(arrow + 4));
        }
    }
    return targets;
}

struct Starter {
    const char* name;
    std::function<bool(const QString& script)> start;
};

// Both run the script with /bin/sh -c, so $$ in it is the shell that was started.
const std::array kStarters{
    Starter{"a chat application",
            [](const QString& script) {
                return ChatApplications::launch(ChatApplications::Entry{
                    QStringLiteral("sh"), QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}});
            }},
    Starter{"a restarted terminal's start",
            [](const QString& script) {
                QProcess process;
                process.setProgram(QStringLiteral("/bin/sh"));
                process.setArguments({QStringLiteral("-c"), script});
                return ChildPrograms::startDetached(process);
            }},
};

TEST(ChildProgramsTest, AStartedProgramHoldsNoneOfTheTerminalsFiles) {
    TempDir dir;
    // The files a running terminal holds: its log, a database, a kept-alive connection to the API, and a
    // C++ stream a download writes to.
    static const TempDir logFolder;  // the log stays open to the binary's end
    Log::start("kq_ui_tests", logFolder.path().string());
    KQ_LOG_INFO("{}", "a line, so the log file is open");
    Log::flush();
    Database database;
    ASSERT_TRUE(database.open((dir / "data.db").string()));
    ASSERT_TRUE(database.execute("CREATE TABLE t (a INTEGER)"));
    peers::HttpTestServer server;
    // The client's connection must still be open when the descriptors are read below.
    server.setKeepAliveSeconds(60);
    server.route("GET", "/ping", peers::HttpTestServer::Reply{200, {}, "pong"});
    ASSERT_TRUE(server.start());
    ASSERT_EQ(HttpClient::get(server.url("/ping")).status, 200);
    std::ofstream stream(dir / "download.part");
    stream << "bytes" << std::flush;

    const auto held = descriptorsOf("self");
    std::set<std::string> heldTargets;
    for (const auto& [fd, target] : held) {
        heldTargets.insert(target);
    }
    // This and the two later checks on heldTargets keep the test from passing emptily: a file
    // never held could not be found in a child either.
    ASSERT_TRUE(heldTargets.count(Log::currentFile()));
    // Of its own too, for the programs started past this starter (the web engine's, the toolkit's).
    for (const auto& [fd, target] : held) {
        if (target == Log::currentFile()) {
            EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
        }
    }
    ASSERT_TRUE(heldTargets.count((dir / "download.part").string()));
    ASSERT_TRUE(std::any_of(heldTargets.begin(), heldTargets.end(),
                            [](const std::string& target) { return target.rfind("socket:", 0) == 0; }));

    for (size_t index = 0; index < kStarters.size(); ++index) {
        const Starter& starter = kStarters[index];
        SCOPED_TRACE(starter.name);
        const auto listing = dir / ("listing-" + std::to_string(index));
        // The listing is written under another name and moved when complete, so the wait below
        // never finds half of it.
        const QString script = QStringLiteral("ls -l /proc/$$/fd > '%1.part' && mv '%1.part' '%1'")
                                   .arg(QString::fromStdString(listing.string()));
        ASSERT_TRUE(starter.start(script));
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(listing); }, 10000));
        for (const std::string& target : targetsListed(listing)) {
            // Targets are compared, not numbers, since a child may use the same number for a file
            // of its own.
            EXPECT_FALSE(heldTargets.count(target)) << target;
        }
    }
}

}  // namespace
}  // namespace kq::test
