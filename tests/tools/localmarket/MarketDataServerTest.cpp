/*
 * Drives a market data server over loopback connections with raw frames and checks the replies by
 * byte offset, or through the client's own response classes. The fixture starts a server with two
 * accounts on an empty root and connects one client without logging it in, so a test can look at
 * the behaviour before and after a log-in. Files are written into the root while the server runs.
 * To show that a request goes unanswered, tests send a keep-alive behind it and check which reply
 * comes first.
 */
#include "localmarket/MarketDataServer.h"

#include "FileExchange.h"
#include "LoopbackClient.h"
#include "Records.h"
#include "foundation/FileManager.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "peers/CustomBlockDesk.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace kq {
namespace {

namespace fs = std::filesystem;
using localmarket::DemoAccounts;
using localmarket::MarketDataServer;
using test::LoopbackClient;
using test::Records;

// Copies the bytes instead of casting the pointer, because fields sit at offsets such as 6 or 82
// that need not be aligned for an int32_t. The frame must hold at least offset + 4 bytes, and the
// value is taken in the machine's own byte order.
int32_t int32At(const Bytes& frame, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, frame.data() + offset, 4);
    return value;
}

int16_t int16At(const Bytes& frame, size_t offset) {
    int16_t value = 0;
    std::memcpy(&value, frame.data() + offset, 2);
    return value;
}

// Reads a text field of fixed width and cuts it at the first zero byte: "demo" followed by 16
// zeros in a field of 20 gives "demo". A field filled to the end has no zero byte; find then
// returns npos and the full width is kept.
std::string textAt(const Bytes& frame, size_t offset, size_t width) {
    std::string text(reinterpret_cast<const char*>(frame.data() + offset), width);
    return text.substr(0, text.find('\0'));
}

// Binary mode keeps line ends as given, which the size comparison relies on. The stream is a
// temporary, so the file is closed by the time the function returns and the server can read all of
// it.
void writeFile(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, so a comparison with non-empty content
// also proves that the file exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Declares m_dir first, because the cache variable and the server root are paths inside it, and
// the directory is then destroyed after the client and the server.
class MarketDataServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234,second:pw2"),
                                                      m_dir / "root");
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
    }

    // Logs in the first account on the fixture's connection. A fatal failure inside leaves this
    // helper alone, and the calling test goes on to its next line.
    void logIn() {
        ASSERT_TRUE(m_client->send(Records::loginA(11017, "demo", "demo1234")));
        const auto reply = m_client->take(10002);
        ASSERT_TRUE(reply);
        ASSERT_EQ(int32At(*reply, 6), 0);
    }

    // When sent is given, it receives the request that went out, so a test can see what the client
    // said about its local copy.
    std::shared_ptr<VEZFileWithTimeResponse> fetch(const std::string& name,
                                                   std::shared_ptr<VEZFileWithTimeRequest>* sent = nullptr) {
        return test::fetchFile(*m_client, name, sent);
    }

    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "client-cache").c_str()};
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

// The first probe is answered with its own type, the second and the keep-alive with the next
// higher one. None of them needs a log-in.
TEST_F(MarketDataServerTest, AnswersTheSpeedProbeAndTheKeepAlive) {
    ASSERT_TRUE(m_client->send(peers::FrameBuilder::frame(19001, {})));
    ASSERT_TRUE(m_client->take(19001));
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(19002).i32(3).build()));
    const auto probe = m_client->take(19003);
    ASSERT_TRUE(probe);
    const auto speed = VEZTestSpeed2Response::objectWithData(*probe);
    ASSERT_TRUE(speed);
    EXPECT_GT(speed->total(), 0);
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(-1).build()));
    const auto alive = m_client->take(10013);
    ASSERT_TRUE(alive);
    // The same length as a log-in reply, whose four-byte state starts at offset 6.
    EXPECT_EQ(alive->size(), 10u);
}

TEST_F(MarketDataServerTest, LogsInTheDemoAccountsAndRefusesTheRest) {
    struct Case {
        Bytes request;
        int16_t replyType;
        size_t stateOffset;
        int32_t state;
    };
    // All cases run on one connection, so a refusal must leave it open: the log-ins that follow
    // the two refused ones still have to be answered.
    const Case cases[] = {
        {Records::loginA(11017, "demo", "demo1234"), 10002, 6, 0},
        {Records::loginA(11017, "second", "pw2"), 10002, 6, 0},
        {Records::loginA(11017, "demo", "wrong"), 10002, 6, -4},
        {Records::loginA(11017, "nobody", "demo1234"), 10002, 6, -4},
        // The one-step log-in names the account after the organisation code.
        {Records::loginA(11051, "ORG.demo", "demo1234"), 10002, 6, 0},
        {Records::loginA(11052, "demo", "demo1234"), 10002, 6, 0},
        {Records::serviceLogin("demo"), 11083, 10, 0},
        {Records::serviceLogin("nobody"), 11083, 10, -4},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_client->send(c.request));
        const auto reply = m_client->take(c.replyType);
        ASSERT_TRUE(reply);
        // The state is the last field of either reply, so the size follows from its offset: 6 + 4
        // = 10 and 10 + 4 = 14. A shorter frame stops the test before the state is read.
        ASSERT_EQ(reply->size(), c.stateOffset + 4);
        EXPECT_EQ(int32At(*reply, c.stateOffset), c.state) << LoopbackClient::typeOf(c.request);
    }
}

TEST_F(MarketDataServerTest, VerifiesThePassportWithRealTimePackages) {
    ASSERT_TRUE(m_client->send(Records::verify("demo", "demo1234")));
    const auto reply = m_client->take(30066);
    ASSERT_TRUE(reply);
    EXPECT_EQ(textAt(*reply, 10, 48), "demo");
    EXPECT_EQ(textAt(*reply, 62, 20), "demo");
    EXPECT_EQ(int32At(*reply, 82), 0);
    // The count at 86 and the total size are settled before the entries are read. Each entry takes
    // 12 bytes from offset 88, which puts the second id at 100 and the end at 88 + 48 = 136.
    ASSERT_EQ(int16At(*reply, 86), 4);
    ASSERT_EQ(reply->size(), 88u + 4 * 12);
    EXPECT_EQ(int32At(*reply, 88), 30000);
    EXPECT_EQ(int32At(*reply, 100), 30700);
    EXPECT_GT(int32At(*reply, 88 + 4), 20000101);
    EXPECT_EQ(int32At(*reply, 88 + 8), 365);

    ASSERT_TRUE(m_client->send(Records::verify("demo", "wrong")));
    const auto refused = m_client->take(30066);
    ASSERT_TRUE(refused);
    EXPECT_EQ(int32At(*refused, 82), -4);
    // A refused passport still gets a reply with the state, but without packages.
    EXPECT_EQ(int16At(*refused, 86), 0);
}

TEST_F(MarketDataServerTest, AnswersTheAccountQueriesInTheirThreeFormsAfterALogIn) {
    // Before a log-in the query goes unanswered: the keep-alive sent after it is answered first.
    ASSERT_TRUE(m_client->send(Records::accountInfo(30009, "ORG.demo")));
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    // Accepts a frame of whatever type, so it returns the one that arrived first. Waiting for
    // 10013 by type would not show whether an account reply came before it.
    const auto first = m_client->take([](const Bytes&) { return true; });
    ASSERT_TRUE(first);
    EXPECT_EQ(LoopbackClient::typeOf(*first), 10013);
    logIn();
    struct Case {
        int16_t type;
        size_t size;
        size_t slot;
    };
    // The slot is the distance between two entries, one byte wider in the third form. There the
    // ids stand at 44, 57, 70 and 83, in the other two at 44, 56, 68 and 80.
    for (const Case c : {Case{30009, 104, 12}, Case{30060, 104, 12}, Case{30096, 174, 13}}) {
        ASSERT_TRUE(m_client->send(Records::accountInfo(c.type, "ORG.demo")));
        // The reply type is one above the request's. The sum is an int by promotion, hence the
        // cast back to the type that take expects.
        const auto reply = m_client->take(static_cast<int16_t>(c.type + 1));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->size(), c.size);
        EXPECT_EQ(textAt(*reply, 10, 30), "ORG.demo");
        EXPECT_EQ(int16At(*reply, 42), 4);
        EXPECT_EQ(int32At(*reply, 44), 30000);
        EXPECT_EQ(int32At(*reply, 44 + c.slot), 30700);
        EXPECT_EQ(int32At(*reply, 44 + 2 * c.slot), 30500);
        EXPECT_EQ(int32At(*reply, 44 + 3 * c.slot), 30220);
    }
}

TEST_F(MarketDataServerTest, SendsAFileThatTheTerminalWritesAndThenFindsCurrent) {
    // Larger than one body frame, so the pieces are numbered and joined.
    std::string content;
    // Stops at the first line that brings the text to 102400 bytes or more. The numbered lines
    // make a lost or swapped piece visible in the comparison.
    for (int i = 0; content.size() < 100 * 1024; ++i)
        content += "line " + std::to_string(i) + "\r\n";
    writeFile(m_dir / "root/Data/Base/SHBaseInfo.dat.Zip", content);
    logIn();

    const auto first = fetch("Data\\Base\\SHBaseInfo.dat.Zip");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->up2date());
    // The client's own folder spells the name in another case.
    const fs::path local = fs::path(FileManager::rootPath()) / "Data/Base/SHBaseInfo.dat.Zip";
    EXPECT_EQ(readFile(local), content);

    std::shared_ptr<VEZFileWithTimeRequest> again;
    const auto second = fetch("Data\\Base\\SHBaseInfo.dat.Zip", &again);
    ASSERT_TRUE(second);
    // The second request reports the size of the copy written by the first exchange, which the
    // server needs to answer that the file is current.
    EXPECT_EQ(again->fileSize(), static_cast<int64_t>(content.size()));
    EXPECT_TRUE(second->up2date());
}

TEST_F(MarketDataServerTest, MatchesNamesWithoutCaseAndNothingOutsideTheRoot) {
    writeFile(m_dir / "root/bin/hkstock.Zip", "zip");
    // Lies one level above the root, where two of the names below lead. Their refusal therefore
    // does not come from a missing target.
    writeFile(m_dir / "secret.txt", "secret");
    logIn();
    // The result carries the spelling found on disk, not the one in the request.
    EXPECT_EQ(m_server->fileDesk().resolve("BIN\\HKSTOCK.zip"), m_dir / "root/bin/hkstock.Zip");
    // Covers a climb from the root, a climb through an existing folder, an absolute path, a drive
    // letter and a folder without a file name.
    for (const char* name :
         {"..\\secret.txt", "bin\\..\\..\\secret.txt", "\\etc\\passwd", "C:\\x", "bin\\"}) {
        EXPECT_FALSE(m_server->fileDesk().resolve(name)) << name;
    }
    // Answered with a head that sends nothing, which ends the exchange.
    const auto refused = fetch("..\\secret.txt");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->fileDatas().empty());
    EXPECT_FALSE(fs::exists(fs::path(FileManager::rootPath()).parent_path() / "secret.txt"));
}

TEST_F(MarketDataServerTest, ServesNoFileBeforeALogIn) {
    // The file exists, so the silence that follows is due to the missing log-in and not to a
    // missing file.
    writeFile(m_dir / "root/bin/hkstock.Zip", "zip");
    ASSERT_TRUE(m_client->send(VEZFileWithTimeRequest("bin\\hkstock.Zip").toData()));
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    // Frames of one connection are answered in order: a file head would have come first.
    const auto first = m_client->take([](const Bytes&) { return true; });
    ASSERT_TRUE(first);
    EXPECT_EQ(LoopbackClient::typeOf(*first), 10013);
}

// The account's every connection hears the kick with the terminal that took over, and is then served as one
// that never logged in; another account's connection goes on as before.
TEST_F(MarketDataServerTest, AKickOffThrowsOutEachConnectionOfTheAccountAlone) {
    writeFile(m_dir / "root/bin/hkstock.Zip", "zip");
    logIn();
    const auto again = LoopbackClient::connect(m_server->port());
    const auto other = LoopbackClient::connect(m_server->port());
    ASSERT_TRUE(again && other);
    for (const auto& [client, account, password] :
         {std::tuple{again, "demo", "demo1234"}, std::tuple{other, "second", "pw2"}}) {
        ASSERT_TRUE(client->send(Records::loginA(11017, account, password)));
        ASSERT_TRUE(client->take(10002));
    }
    // The result counts the connections that were thrown out: none for an unknown account, and two
    // for demo, which is logged in on m_client and on again.
    EXPECT_EQ(m_server->kickOff("nobody", "web"), 0u);
    EXPECT_EQ(m_server->kickOff("demo", "Mobile"), 2u);
    for (const auto& client : {m_client, again}) {
        const auto kick = client->take(MarketDataServer::kTypeKickOff);
        ASSERT_TRUE(kick);
        ASSERT_EQ(kick->size(), 380u);
        EXPECT_EQ(int32At(*kick, 0), 380);
        // The first login record's terminal type, where the terminal reads it.
        EXPECT_EQ(textAt(*kick, 102, 20), "Mobile");
        // The field lies 96 bytes into a record. The second record starts at 190, and its terminal
        // type must be empty.
        EXPECT_EQ(textAt(*kick, 190 + 96, 20), "");
    }
    // Frames of one connection are answered in order: a file head would have come before the keep-alive.
    ASSERT_TRUE(m_client->send(VEZFileWithTimeRequest("bin\\hkstock.Zip").toData()));
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    const auto first = m_client->take([](const Bytes&) { return true; });
    ASSERT_TRUE(first);
    EXPECT_EQ(LoopbackClient::typeOf(*first), 10013);
    ASSERT_TRUE(test::fetchFile(*other, "bin\\hkstock.Zip"));
    // The exchange also completes when a head brings no data, so the content is compared to show
    // that this connection is still served.
    EXPECT_EQ(readFile(fs::path(FileManager::rootPath()) / "bin/hkstock.Zip"), "zip");
    // The two connections remain open but no longer belong to the account, so a second kick finds
    // none.
    EXPECT_EQ(m_server->kickOff("demo", "Mobile"), 0u);
}

TEST_F(MarketDataServerTest, KeepsAPassportsWatchlistBetweenUploadAndDownload) {
    logIn();
    using peers::CustomBlockDesk;
    // A passport never uploaded gets one empty watchlist group.
    ASSERT_TRUE(m_client->send(CustomBlockDesk::head(30070, 40, 7, "VAZ.demo")));
    const auto none = m_client->take(30071);
    ASSERT_TRUE(none);
    ASSERT_EQ(none->size(), 42u);
    EXPECT_EQ(int16At(*none, 40), 1);
    // Each group travels in a frame of its own: the name at 42 in 64 bytes, the number of codes at
    // 106 and the codes from 108. An empty group therefore ends at 108.
    const auto empty = m_client->take(30072);
    ASSERT_TRUE(empty);
    EXPECT_EQ(textAt(*empty, 42, 64), "MyStock");
    EXPECT_EQ(int16At(*empty, 106), 0);
    EXPECT_EQ(empty->size(), 108u);

    // An upload is a head, one frame per group and a closing frame. The reply to the closing frame
    // is awaited before the download, so the list has been stored by then.
    ASSERT_TRUE(m_client->send(CustomBlockDesk::head(30073, 40, 7, "VAZ.demo")));
    ASSERT_TRUE(
        m_client->send(CustomBlockDesk::groupFrame(30074, 7, "VAZ.demo", {"MyStock", {"E00700", "NAAPL"}})));
    ASSERT_TRUE(m_client->send(CustomBlockDesk::head(30075, 40, 7, "VAZ.demo")));
    const auto stored = m_client->take(30076);
    ASSERT_TRUE(stored);
    EXPECT_EQ(textAt(*stored, 10, 30), "VAZ.demo");

    ASSERT_TRUE(m_client->send(CustomBlockDesk::head(30070, 40, 7, "VAZ.demo")));
    const auto begin = m_client->take(30071);
    ASSERT_TRUE(begin);
    EXPECT_EQ(int16At(*begin, 40), 1);
    const auto group = m_client->take(30072);
    ASSERT_TRUE(group);
    EXPECT_EQ(textAt(*group, 42, 64), "MyStock");
    EXPECT_EQ(int16At(*group, 106), 2);
    // The codes are joined by commas and run to the end of the frame without a terminator, so the
    // frame's length bounds the text.
    EXPECT_EQ(std::string(group->begin() + 108, group->end()), "E00700,NAAPL");
}

TEST_F(MarketDataServerTest, KeptWatchlistsOutliveARestart) {
    using peers::CustomBlockDesk;
    const fs::path file = m_dir / "watchlists.txt";
    // The client goes first, then the assignment replaces the old server. The watchlist file is
    // attached after that, so the old server has ended before the new one reads it.
    const auto restart = [&] {
        m_client.reset();
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        std::string error;
        // Must precede the start, so that no client is served before the kept lists are in place.
        ASSERT_TRUE(m_server->blockDesk().keepIn(file, &error)) << error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        logIn();
    };
    // Replaces the server from SetUp, which was given no file to keep lists in.
    restart();
    const CustomBlockDesk::Group list{"MyStock", {"E00700", "NAAPL", "B600519"}};
    ASSERT_TRUE(m_client->send(CustomBlockDesk::head(30073, 40, 7, "VAZ.demo")));
    ASSERT_TRUE(m_client->send(CustomBlockDesk::groupFrame(30074, 7, "VAZ.demo", list)));
    ASSERT_TRUE(m_client->send(CustomBlockDesk::head(30075, 40, 7, "VAZ.demo")));
    ASSERT_TRUE(m_client->take(30076));

    restart();
    // Looks at the desk directly first, which tells a list lost on disk from one garbled in the
    // download below.
    EXPECT_EQ(m_server->blockDesk().groups("VAZ.demo"), CustomBlockDesk::Groups{list});
    ASSERT_TRUE(m_client->send(CustomBlockDesk::head(30070, 40, 7, "VAZ.demo")));
    const auto group = m_client->take(30072);
    ASSERT_TRUE(group);
    EXPECT_EQ(std::string(group->begin() + 108, group->end()), "E00700,NAAPL,B600519");
}

}  // namespace
}  // namespace kq
