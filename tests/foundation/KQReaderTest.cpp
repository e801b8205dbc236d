/*
 * Runs KQReader against a local HTTP server and checks where downloads land, which names are
 * accepted, and what happens to an existing file on failure. Tests set up a route, call the
 * fixture's download helper, which pumps the main queue until the completion has run, and then
 * inspect the folder. The last test calls the static name functions directly, without a server.
 */
#include <gtest/gtest.h>

#include "foundation/KQReader.h"
#include "peers/HttpTestServer.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"

#include <fstream>
#include <set>
#include <thread>

namespace kq {
namespace {

namespace fs = std::filesystem;
using peers::HttpTestServer;
using namespace std::chrono_literals;

// Only an upper bound for a slow machine: the waits end as soon as their condition holds.
constexpr auto kReaderWait = 30s;

using kq::test::readFile;
using kq::test::filesBelow;

class KQReaderTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without its
    // server.
    void SetUp() override { ASSERT_TRUE(m_server.start()); }

    // Starts the download and waits on the main queue for its completion; its error, if any.
    std::optional<Error> download(const std::string& path, const fs::path& folder,
                                  std::optional<std::string> fileName) {
        // The completion writes to these locals by reference, so the helper waits for it instead
        // of returning at once.
        bool done = false;
        bool onMainThread = false;
        std::optional<Error> result;
        m_reader.downloadFilesWithURL(m_server.url(path), folder.string(), std::move(fileName),
                                      [&](std::optional<Error> error) {
                                          done = true;
                                          // Sampled inside the callback, the only place where its
                                          // thread can be seen.
                                          onMainThread = MainQueue::isMainThread();
                                          result = std::move(error);
                                      });
        // An empty result means success, but it is also what a timed-out wait leaves behind; this
        // check tells the two apart.
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return done; }, kReaderWait));
        EXPECT_TRUE(onMainThread);
        return result;
    }

    // Destruction runs in reverse order: the reader goes first, then the server, then the
    // directory.
    test::TempDir m_dir;
    HttpTestServer m_server;
    KQReader m_reader;
};

TEST_F(KQReaderTest, NamedDownloadLandsInItsFolder) {
    m_server.route("GET", "/cfg/TradeMode.ini", HttpTestServer::Reply{200, {}, "[Mode]\nk=v\n"});
    // The test does not create this folder, so the download has to make both levels itself.
    const fs::path folder = m_dir / "bin/ORG";
    EXPECT_EQ(download("/cfg/TradeMode.ini", folder, "TradeMode.ini"), std::nullopt);
    EXPECT_EQ(readFile(folder / "TradeMode.ini"), "[Mode]\nk=v\n");

    // Again: the earlier file is replaced.
    m_server.route("GET", "/cfg/TradeMode.ini", HttpTestServer::Reply{200, {}, "new"});
    EXPECT_EQ(download("/cfg/TradeMode.ini", folder, "TradeMode.ini"), std::nullopt);
    EXPECT_EQ(readFile(folder / "TradeMode.ini"), "new");
    // Listing from the root shows that no temporary file stays behind after either download.
    EXPECT_EQ(filesBelow(m_dir.path()), (std::set<std::string>{"bin/ORG/TradeMode.ini"}));
}

TEST_F(KQReaderTest, CallerNamesThatLeaveTheFolderAreRefused) {
    m_server.route("GET", "/f", HttpTestServer::Reply{200, {}, "x"});
    fs::create_directories(m_dir / "in");
    // Names given by the caller are refused outright, unlike names suggested by a server, which
    // are shortened. The backslash counts as a separator too, although a POSIX file name may
    // contain one.
    for (const char* name : {"../escaped", "a/b", "a\\b", "..", "."}) {
        SCOPED_TRACE(name);
        const auto error = download("/f", m_dir / "in", std::string(name));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, KQReader::kErrorDomain);
        EXPECT_EQ(error->code, KQReader::kErrorBadFileName);
    }
    EXPECT_TRUE(filesBelow(m_dir.path()).empty());
    // No request reached the server, so the name is checked before anything is sent.
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(KQReaderTest, ServerSuggestedNamesAreCutToTheirLastComponent) {
    struct Case {
        const char* path;
        const char* disposition;  // null: no header
        const char* expected;
    };
    // The encoded name is decoded first, giving "../encoded.ini", and cut afterwards. A header
    // holding only ".." offers no usable name, so the one from the URL is taken. A URL path ending
    // in a slash has none either, which leaves "download".
    const Case cases[] = {
        {"/a/stock_master.csv", nullptr, "stock_master.csv"},
        {"/a/list.ini", "attachment; filename=\"../../escaped.ini\"", "escaped.ini"},
        {"/a/list2.ini", "attachment; filename=..\\..\\win.ini", "win.ini"},
        {"/a/list3.ini", "attachment; filename*=UTF-8''%2E%2E%2Fencoded.ini", "encoded.ini"},
        {"/a/list4.ini", "attachment; filename=\"..\"", "list4.ini"},
        {"/a/", nullptr, "download"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The expected name doubles as the body, so the content read below identifies the row it
        // came from.
        HttpTestServer::Reply reply{200, {}, c.expected};
        if (c.disposition) reply.headers.emplace_back("Content-Disposition", c.disposition);
        m_server.route("GET", c.path, reply);
        const fs::path folder = m_dir / "box/inner";
        EXPECT_EQ(download(c.path, folder, std::nullopt), std::nullopt);
        // Listing starts at the parent of the target folder, so a file written one level too high
        // would show up as well.
        EXPECT_EQ(filesBelow(m_dir / "box"), (std::set<std::string>{std::string("inner/") + c.expected}));
        EXPECT_EQ(readFile(folder / c.expected), c.expected);
        // The listing above expects exactly one file, so the next row must start without this one.
        fs::remove_all(m_dir / "box");
    }
}

TEST_F(KQReaderTest, ErrorReplyKeepsTheEarlierFile) {
    m_server.route("GET", "/missing.ini", HttpTestServer::Reply{404, {}, "not here"});
    fs::create_directories(m_dir / "in");
    std::ofstream(m_dir / "in/missing.ini") << "earlier";
    const auto error = download("/missing.ini", m_dir / "in", "missing.ini");
    ASSERT_TRUE(error);
    // The server did answer, so this is the reader's own status error, and the reply's body must
    // not end up in the file.
    EXPECT_EQ(error->code, KQReader::kErrorHttpStatus);
    EXPECT_EQ(readFile(m_dir / "in/missing.ini"), "earlier");
    EXPECT_EQ(filesBelow(m_dir / "in"), (std::set<std::string>{"missing.ini"}));
}

TEST_F(KQReaderTest, RefreshingAnExistingFileUsesTheShortTimeOut) {
    HttpTestServer::Reply slow{200, {}, "late"};
    // The delay lies between the two limits set below: 0.2 seconds fails, while 60 would let
    // "late" arrive. The file that already exists is what selects the short limit.
    slow.delay = 3s;
    m_server.route("GET", "/slow.ini", slow);
    fs::create_directories(m_dir / "in");
    std::ofstream(m_dir / "in/slow.ini") << "earlier";
    m_reader.setRefreshTimeout(0.2);
    m_reader.setDownloadTimeout(60);
    const auto error = download("/slow.ini", m_dir / "in", "slow.ini");
    ASSERT_TRUE(error);
    // A transport failure keeps the HTTP client's domain and code instead of being wrapped in the
    // reader's.
    EXPECT_EQ(error->domain, HttpClient::kErrorDomain);
    EXPECT_EQ(error->code, HttpClient::kErrorTimedOut);
    EXPECT_EQ(readFile(m_dir / "in/slow.ini"), "earlier");
    m_server.stop();
}

TEST_F(KQReaderTest, NoCompletionIsFine) {
    m_server.route("GET", "/quiet", HttpTestServer::Reply{200, {}, "q"});
    m_reader.downloadFilesWithURL(m_server.url("/quiet"), (m_dir / "q").string(), std::string("quiet"),
                                  nullptr);
    // The request arriving does not mean the file is written yet, hence the polling that follows.
    ASSERT_TRUE(m_server.waitForRequests(1, kReaderWait));
    // Nothing is posted to the main queue here, so poll the file itself.
    const auto deadline = std::chrono::steady_clock::now() + kReaderWait;
    while (!fs::exists(m_dir / "q/quiet") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    // Read as soon as the name exists, so the file must appear under its final name already
    // complete.
    EXPECT_EQ(readFile(m_dir / "q/quiet"), "q");
}

TEST(KQReaderNamesTest, LastComponent) {
    // Both kinds of slash separate, and a trailing one is ignored, so "dir/" gives "dir". When the
    // last part is ".." there is no name: "a/.." does not fall back to "a".
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"file.ini", "file.ini"}, {"a/b/c.ini", "c.ini"}, {"a\\b\\c.ini", "c.ini"}, {"dir/", "dir"},
        {"../../x", "x"},         {"..", std::nullopt},   {".", std::nullopt},      {"a/..", std::nullopt},
        {"", std::nullopt},       {"/", std::nullopt},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(KQReader::lastComponent(in), expected) << in;
    }
    // The query and the fragment are dropped and %20 is decoded to a space.
    EXPECT_EQ(KQReader::fileNameFromURL("https://h/p/a%20b.csv?x=1#f"), "a b.csv");
    EXPECT_EQ(KQReader::fileNameFromURL("https://h"), std::nullopt);
    EXPECT_EQ(KQReader::fileNameFromContentDisposition("inline"), std::nullopt);
    // The extended filename* parameter wins over the plain one, even though it comes second.
    EXPECT_EQ(
        KQReader::fileNameFromContentDisposition("attachment; FileName=\"a.txt\"; filename*=UTF-8''b.txt"),
        "b.txt");
}

}  // namespace
}  // namespace kq
