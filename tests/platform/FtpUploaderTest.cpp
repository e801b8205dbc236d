/*
 * Runs FtpUploader against an FTP server inside the test process and checks both ends: what the
 * callbacks reported and which commands and files the server received. A test adjusts the server
 * options, calls startServer, takes account() for the address, starts an upload and runs the main
 * queue until the completion has filled m_outcome. Tests that upload repeatedly clear m_outcome
 * before each round. The cases cover intact transfer, TLS, refusals by the server, a dropped
 * connection, cancelling and file names rejected before anything is sent.
 */
#include <gtest/gtest.h>

#include "peers/FtpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/FtpUploader.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

// Named: the tests build in unity batches, where helpers of an unnamed namespace would meet others'.
namespace ftp_uploader_test {

using kq::Error;
using kq::FtpServer;
using kq::FtpUploader;
using kq::MainQueue;
using kq::peers::FtpTestServer;
using kq::peers::TestCertificateAuthority;
using namespace std::chrono_literals;

constexpr auto kWait = 20s;

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every byte value, so nothing on the way may treat the file as text (CR LF, NUL).
std::vector<uint8_t> allByteValues(size_t size) {
    std::vector<uint8_t> out(size);
    // 7 shares no factor with 256, so any 256 bytes in a row hold each value once: 0, 7, 14 and so
    // on, with i = 37 giving 259 % 256 = 3.
    for (size_t i = 0; i < size; ++i)
        out[i] = static_cast<uint8_t>(i * 7 % 256);
    return out;
}

// Matches a whole command line, so "USER kq" is not found inside a longer one.
bool contains(const std::vector<std::string>& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What the callbacks of one upload have reported. An empty error together with done means success;
// progress keeps the fractions in order of arrival. Unless it is reset, done stays true from the
// previous upload and waitDone would return at once.
struct Outcome {
    bool done = false;
    std::optional<Error> error;
    std::vector<double> progress;
};

class FtpUploaderTest : public ::testing::Test {
protected:
    // A plain server without a certificate, so TLS is on offer only in tests that add certFile and
    // keyFile.
    FtpTestServer::Options options() const {
        FtpTestServer::Options o;
        o.folder = m_dir / "received";
        return o;
    }

    void startServer(FtpTestServer::Options o) {
        m_server = std::make_unique<FtpTestServer>(std::move(o));
        std::string error;
        // Port 0 lets the system pick a free port, which account() then reads back from the
        // server.
        ASSERT_TRUE(m_server->start(0, &error)) << error;
    }

    // Needs startServer first: m_server is null until then, and the port is not known.
    FtpServer account() const {
        FtpServer server;
        server.host = m_server->host();
        server.port = m_server->port();
        server.user = "kq";
        server.password = "secret";
        return server;
    }

    // Both callbacks write through the captured fixture, so an upload must not report after its
    // test has ended. The caller keeps the returned job for as long as the upload is meant to run.
    std::shared_ptr<FtpUploader> upload(FtpServer server, std::string name, std::vector<uint8_t> bytes) {
        return FtpUploader::upload(
            std::move(server), std::move(name), std::move(bytes),
            [this](double fraction) { m_outcome.progress.push_back(fraction); },
            [this](std::optional<Error> error) {
                // Catches an upload that completes twice, provided the second call comes before
                // the next reset.
                EXPECT_FALSE(m_outcome.done) << "a second completion";
                m_outcome.done = true;
                m_outcome.error = std::move(error);
            });
    }

    bool waitDone() {
        return MainQueue::shared().runUntil([this] { return m_outcome.done; }, kWait);
    }

    // Members are destroyed in reverse order, so the server goes before the folder it writes into.
    kq::test::TempDir m_dir;
    std::unique_ptr<FtpTestServer> m_server;
    Outcome m_outcome;
};

TEST_F(FtpUploaderTest, FileArrivesByteForByteAndProgressEndsAtOne) {
    startServer(options());
    // 3145745 bytes: big enough to need many blocks, and the odd 17 make the last one a partial
    // block.
    const auto bytes = allByteValues(3 * 1024 * 1024 + 17);
    auto job = upload(account(), "voucher_01.png", bytes);
    ASSERT_TRUE(waitDone());
    // The streamed description is evaluated only when the check fails, that is when an error is
    // present, so an empty optional is not dereferenced here.
    EXPECT_FALSE(m_outcome.error) << m_outcome.error->description;
    EXPECT_EQ(readFile(m_server->folder() / "voucher_01.png"), bytes);
    ASSERT_FALSE(m_outcome.progress.empty());
    EXPECT_DOUBLE_EQ(m_outcome.progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(m_outcome.progress.begin(), m_outcome.progress.end()));
    EXPECT_TRUE(contains(m_server->commands(), "STOR voucher_01.png"));
    EXPECT_TRUE(contains(m_server->commands(), "TYPE I"));
}

TEST_F(FtpUploaderTest, EmptyFileArrivesEmpty) {
    startServer(options());
    auto job = upload(account(), "empty.txt", {});
    ASSERT_TRUE(waitDone());
    EXPECT_FALSE(m_outcome.error);
    // With no bytes to send, the store must still take place and create the file.
    EXPECT_TRUE(std::filesystem::exists(m_server->folder() / "empty.txt"));
    EXPECT_EQ(std::filesystem::file_size(m_server->folder() / "empty.txt"), 0u);
}

TEST_F(FtpUploaderTest, TlsIsUsedWhenOfferedOnControlAndData) {
    const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
    ASSERT_NE(authority, nullptr);
    auto o = options();
    o.certFile = authority->serverCertFile();
    o.keyFile = authority->serverKeyFile();
    startServer(o);
    // Several rounds: a client that loses the tail of a protected upload does so only now and then.
    for (int round = 0; round < 6; ++round) {
        // Rounds 0, 2 and 4 take TLS because the server offers it; rounds 1, 3 and 5 insist on it.
        // Both settings must give a protected transfer.
        const bool required = round % 2 == 1;
        m_outcome = {};
        FtpServer server = account();
        // The client needs the test authority's certificate to verify the one the server presents.
        server.caFile = authority->caCertFile().string();
        server.requireTls = required;
        const auto bytes = allByteValues(200 * 1024);
        const std::string name = (required ? "required_" : "offered_") + std::to_string(round) + ".jpg";
        auto job = upload(server, name, bytes);
        ASSERT_TRUE(waitDone());
        EXPECT_FALSE(m_outcome.error) << m_outcome.error->description;
        EXPECT_EQ(readFile(m_server->folder() / name), bytes);
    }
    const auto commands = m_server->commands();
    EXPECT_TRUE(contains(commands, "AUTH TLS"));
    EXPECT_TRUE(contains(commands, "PROT P"));
    // AUTH comes before the account name, so the password never crosses in the clear.
    EXPECT_LT(std::find(commands.begin(), commands.end(), "AUTH TLS") - commands.begin(),
              std::find(commands.begin(), commands.end(), "USER kq") - commands.begin());
}

TEST_F(FtpUploaderTest, TlsOfferedByAnUntrustedServerFailsRatherThanGoPlain) {
    const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
    ASSERT_NE(authority, nullptr);
    auto o = options();
    o.certFile = authority->serverCertFile();
    o.keyFile = authority->serverKeyFile();
    startServer(o);
    FtpServer server = account();
    // Nothing creates this file, so the client has no authority by which to accept the server's
    // certificate.
    server.caFile = (m_dir / "no-such-ca.pem").string();
    auto job = upload(server, "a.png", allByteValues(10));
    ASSERT_TRUE(waitDone());
    ASSERT_TRUE(m_outcome.error);
    // A fallback to plain FTP would show here as a login after the failed handshake.
    EXPECT_FALSE(contains(m_server->commands(), "USER kq"));
    EXPECT_EQ(m_server->storedCount(), 0u);
}

TEST_F(FtpUploaderTest, RequiredTlsNotOfferedSendsNoAccount) {
    startServer(options());
    FtpServer server = account();
    // The server has no certificate to offer TLS with, so the upload must stop before the account
    // name.
    server.requireTls = true;
    auto job = upload(server, "a.png", allByteValues(10));
    ASSERT_TRUE(waitDone());
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->code, FtpUploader::kErrorTlsRefused);
    EXPECT_FALSE(contains(m_server->commands(), "USER kq"));
}

TEST_F(FtpUploaderTest, WrongPasswordIsLoginDeniedAndNeverInTheText) {
    startServer(options());
    FtpServer server = account();
    server.password = "wrong-pass-9";
    auto job = upload(server, "a.png", allByteValues(10));
    ASSERT_TRUE(waitDone());
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->domain, FtpUploader::kErrorDomain);
    EXPECT_EQ(m_outcome.error->code, FtpUploader::kErrorLoginDenied);
    // The description may end up on a screen or in a log, so it must not repeat the password.
    EXPECT_EQ(m_outcome.error->description.find("wrong-pass-9"), std::string::npos);
    EXPECT_EQ(m_server->storedCount(), 0u);
}

TEST_F(FtpUploaderTest, RefusedStoreIsAnErrorAndStoresNothing) {
    auto o = options();
    // The login succeeds and only STOR is turned down, which must give a different code from a
    // denied login.
    o.refuseStoreReply = "553 Not allowed here";
    startServer(o);
    auto job = upload(account(), "a.png", allByteValues(1000));
    ASSERT_TRUE(waitDone());
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->code, FtpUploader::kErrorUploadRefused);
    EXPECT_FALSE(std::filesystem::exists(m_server->folder() / "a.png"));
}

// The whole file may have left the client (progress 1) before the server gives up on it: only the
// completion tells.
TEST_F(FtpUploaderTest, ServerDroppingMidTransferIsAnErrorWhateverTheProgress) {
    auto o = options();
    o.dropAfterBytes = 64 * 1024;
    startServer(o);
    // Both sizes exceed the 65536 bytes after which the server drops: 102400 bytes may have left
    // the client by then, while most of 8388608 are still to be sent.
    for (const size_t size : {size_t{100 * 1024}, size_t{8 * 1024 * 1024}}) {
        m_outcome = {};
        auto job = upload(account(), "dropped.png", allByteValues(size));
        ASSERT_TRUE(waitDone());
        EXPECT_TRUE(m_outcome.error) << size;
        // The part that did arrive must not be left behind under the final name.
        EXPECT_FALSE(std::filesystem::exists(m_server->folder() / "dropped.png"));
    }
    EXPECT_EQ(m_server->storedCount(), 0u);
}

TEST_F(FtpUploaderTest, CancelEndsTheTransferWithNoFurtherCallback) {
    auto o = options();
    // The server keeps the store open, so the upload cannot complete before cancel() is called.
    o.holdStore = true;
    startServer(o);
    auto job = upload(account(), "held.png", allByteValues(32 * 1024 * 1024));
    // Waits until the server has the transfer open, so that the cancel hits a running upload and
    // not one still connecting.
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return m_server->openTransfers() == 1; }, kWait));
    job->cancel();
    // Counted straight after cancel(), before the queue runs again, so any later report makes the
    // final comparison fail.
    const size_t reports = m_outcome.progress.size();
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return !job->isRunning(); }, kWait));
    // Runs the queue until nothing is pending, giving a callback posted before the cancel its
    // chance to show up.
    MainQueue::shared().runUntil([] { return !MainQueue::shared().nextDeadline(); }, kWait);
    EXPECT_FALSE(m_outcome.done);
    EXPECT_EQ(m_outcome.progress.size(), reports);
}

TEST_F(FtpUploaderTest, NamesThatCouldLeaveTheFolderAreRefusedUnsent) {
    startServer(options());
    // The last name is built with an explicit length of 7, as the constructor would otherwise stop
    // at the NUL and pass just "a".
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../up.png", "a/b.png", "/abs.png", "a\\b.png", "a\nb.png",
                                  std::string("a\0b.png", 7)}) {
        m_outcome = {};
        auto job = upload(account(), name, allByteValues(10));
        ASSERT_TRUE(waitDone()) << name;
        ASSERT_TRUE(m_outcome.error) << name;
        EXPECT_EQ(m_outcome.error->code, FtpUploader::kErrorBadName) << name;
    }
    // The server was running throughout, so an empty command list shows that the names were
    // refused before any login.
    EXPECT_TRUE(m_server->commands().empty());
    // The counterpart: letters, digits, underscore, hyphen and a dot inside the name are accepted.
    EXPECT_TRUE(FtpUploader::isPlainFileName("AE_01-x.jpeg"));
}

}  // namespace ftp_uploader_test
