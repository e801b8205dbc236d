/*
 * Drives the proxy's upload, typed-request, channel and file operations against a scripted peer,
 * and tests the file reply and file request classes without a link. Calls that have to wait run
 * through start() or blocking(), while the test scripts the peer, moves the manual clock and
 * collects the result; handlers of the asynchronous forms are awaited with pumpMainUntil(). The
 * clock may be moved only once the request is out and its timer is pending, or the time-out would
 * not be met. The file tests point XDG_CACHE_HOME at a temporary folder, so received files land
 * there.
 */
#include "VEZProxyTest.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/messages/base/VEZUploadFramesRequest.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "support/TestSupport.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

namespace kq::test {
namespace {

using peers::FrameBuilder;
using peers::MarketDataPeer;
using namespace std::chrono_literals;

constexpr char kPassport[] = "VAZ.user1";

// The 40-byte custom-block head: int32 length, int16 type, int32 session id, char[30] passport.
Bytes blockHead(int16_t type) {
    // FrameBuilder writes the length and type itself, so 4 + 30 bytes are added to its 6 to make
    // the 40.
    return FrameBuilder(type).i32(7052).fixedText(kPassport, 30).build();
}

// The watchlist upload as the messages pack it: begin 30073 and end 30075 of 40 bytes, one 30074 of
// 106 + N bytes per group (char[64] name, uint16 code count, the codes joined with ",").
class UploadRequest : public VEZUploadFramesRequest {
public:
    using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // The upload is tied to its end frame: toData() gives the 30075, and the 30076 waited for is
    // the answer to that frame.
    explicit UploadRequest(Groups groups) : m_groups(std::move(groups)) {
        setType(30075);
        setResponseType(30076);
    }
    Bytes uploadBegin() const override { return blockHead(30073); }
    std::vector<Bytes> uploadData() const override {
        std::vector<Bytes> frames;
        // A group without codes still makes a frame, of 6 + 4 + 30 + 64 + 2 = 106 bytes with a
        // count of 0. The count is the number of codes, not the length of the joined text.
        for (const auto& [name, codes] : m_groups) {
            std::string joined;
            for (const auto& code : codes)
                joined += (joined.empty() ? "" : ",") + code;
            frames.push_back(FrameBuilder(30074)
                                 .i32(7052)
                                 .fixedText(kPassport, 30)
                                 .fixedText(name, 64)
                                 .u16(static_cast<uint16_t>(codes.size()))
                                 .bytes(asBytes(joined))
                                 .build());
        }
        return frames;
    }
    Bytes toData() const override { return blockHead(30075); }

private:
    Groups m_groups;
};

// A push-channel request: char[16] code, int8 action, int32 channel.
class ChannelRequest : public VEZBaseRequest {
public:
    ChannelRequest() { setType(11005); }
    void setItemcode(std::string code) { m_code = std::move(code); }
    void setActionType(int8_t action) { m_action = action; }
    void setChannelType(int32_t channel) { m_channel = channel; }
    Bytes toData() const override {
        return FrameBuilder(type())
            .fixedText(m_code, 16)
            .u8(static_cast<uint8_t>(m_action))
            .i32(m_channel)
            .build();
    }

private:
    std::string m_code;
    int8_t m_action = 0;
    int32_t m_channel = -1;
};

// Counts how often the items-data reply is built.
class ItemsReply : public VEZBaseResponse {
public:
    // Shared by the whole class, so a test sets it to 0 before counting; atomic because replies
    // may be built off the test thread.
    static inline std::atomic<int> built{0};
    static std::shared_ptr<ItemsReply> objectWithData(ByteView frame, int32_t dataType) {
        // Counted before the frame is parsed, so a frame that fails to parse counts too and an
        // unchanged number means that no attempt was made.
        ++built;
        auto reply = VEZBaseResponse::objectWithData<ItemsReply>(frame);
        if (reply) reply->dataType = dataType;
        return reply;
    }
    int32_t dataType = -1;
};

// Keeps the order of the peer's log and takes the whole wire size, head included, so one
// comparison checks the order, number and length of the frames.
std::vector<std::pair<int16_t, size_t>> typesAndSizes(const std::vector<MarketDataPeer::Frame>& frames) {
    std::vector<std::pair<int16_t, size_t>> out;
    for (const auto& frame : frames)
        out.emplace_back(frame.type, frame.wire.size());
    return out;
}

class VEZProxyCatalogueTest : public VEZProxyFixture {};

TEST_F(VEZProxyCatalogueTest, WatchlistUploadSendsBeginGroupsAndEndInOrder) {
    // With the link down the blocking form returns null, and the other form has not called its
    // handler by the time it returns.
    EXPECT_FALSE(m_proxy->requestUploadCustomBlk<PlainReply>(
        UploadRequest(UploadRequest::Groups{{"MyStock", {"E00700"}}})));
    bool called = false;
    m_proxy->requestUploadCustomBlk<PlainReply>(std::make_shared<UploadRequest>(UploadRequest::Groups{}),
                                                [&](auto) { called = true; });
    EXPECT_FALSE(called);

    connect();
    // Only the end frame is given an answer; the begin and group frames go unanswered, so the
    // upload must not wait for a reply after them.
    m_peer.reply(30075, FrameBuilder(30076).i32(0).fixedText(kPassport, 30).build());
    const UploadRequest upload(
        UploadRequest::Groups{{"MyStock", {"E00700", "E00005", "A600000"}}, {"Second", {}}});
    const auto reply = blocking<std::shared_ptr<PlainReply>>(
        [&] { return m_proxy->requestUploadCustomBlk<PlainReply>(upload); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 30076);
    // 106 + the codes' text, "E00700,E00005,A600000" being 21 bytes.
    EXPECT_EQ(typesAndSizes(m_peer.frames()), (std::vector<std::pair<int16_t, size_t>>{
                                                  {30073, 40}, {30074, 127}, {30074, 106}, {30075, 40}}));
    const auto groups = m_peer.frames(30074);
    EXPECT_EQ(asText(ByteView(groups[0].wire).subspan(106)), "E00700,E00005,A600000");

    // No groups: the begin frame, then the end frame, and the wait for 30076.
    m_peer.clearLog();
    std::shared_ptr<PlainReply> later;
    m_proxy->requestUploadCustomBlk<PlainReply>(std::make_shared<UploadRequest>(UploadRequest::Groups{}),
                                                [&](auto result) { later = result; });
    ASSERT_TRUE(pumpMainUntil([&] { return later != nullptr; }));
    EXPECT_EQ(typesAndSizes(m_peer.frames()),
              (std::vector<std::pair<int16_t, size_t>>{{30073, 40}, {30075, 40}}));
}

TEST_F(VEZProxyCatalogueTest, TypedOperationsBuildTheirRepliesFromTheFrame) {
    connect();
    m_peer.reply(11032, frameOf(11033, {1}));
    const auto props = blocking<std::shared_ptr<PlainReply>>(
        [&] { return m_proxy->requestItemProps<PlainReply>(TestRequest(11032, 11033)); });
    ASSERT_TRUE(props);
    EXPECT_EQ(props->type(), 11033);

    m_peer.reply(19011, frameOf(19012, {2}));
    std::shared_ptr<PlainReply> search;
    m_proxy->requestQueryBrokerSearch<PlainReply>(std::make_shared<TestRequest>(19011, 19012),
                                                  [&](auto reply) { search = reply; });
    ASSERT_TRUE(pumpMainUntil([&] { return search != nullptr; }));
    EXPECT_EQ(search->type(), 19012);

    // Items data: the request's data type builds the reply, and a reply that never comes builds nothing.
    ItemsReply::built = 0;
    m_peer.reply(10006, frameOf(12016, {3}));
    TestRequest items(10006, 12016);
    // The data type travels from the request into ItemsReply::objectWithData: the 16 set here
    // comes back as got->dataType.
    items.setDataType(16);
    const auto got = blocking<std::shared_ptr<ItemsReply>>(
        [&] { return m_proxy->requestRequestItemsData<ItemsReply>(items); });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->dataType, 16);
    EXPECT_EQ(ItemsReply::built, 1);

    // The peer still answers 10006 with 12016, which is not the 12017 awaited, so the wait goes on
    // until the clock has moved 3 s.
    TestRequest silent(10006, 12017);
    auto task = start<std::shared_ptr<ItemsReply>>(
        [&] { return m_proxy->requestRequestItemsData<ItemsReply>(silent); });
    // Two, because the log still holds the frame of the request before; the clock must not move
    // until this one is out.
    ASSERT_TRUE(m_peer.waitForFrames(10006, 2, kEventWait));
    advanceWhenWaiting(3s);
    EXPECT_FALSE(finish(task));
    EXPECT_EQ(ItemsReply::built, 1);
}

TEST_F(VEZProxyCatalogueTest, ChannelOperations) {
    ChannelRequest subscribe;
    subscribe.setItemcode("E00700");
    subscribe.setActionType(1);
    subscribe.setChannelType(1);
    // With the link down these two do not reach the link; the four built ones do (and it drops them).
    m_proxy->subscribeChannel(subscribe);
    m_proxy->requestRSSL10<ChannelRequest>("E00700");

    connect();
    m_proxy->subscribeChannel(subscribe);
    m_proxy->requestRSSBROKERSLIST<ChannelRequest>("E00005");
    m_proxy->requestUNRSSBROKERSLIST<ChannelRequest>("E00005");
    m_proxy->requestRSSL10<ChannelRequest>("E00700");
    m_proxy->requestUNRSSL10<ChannelRequest>("E00700");
    m_proxy->unSubscribeChannel(subscribe);
    // The six are the calls made after connect(). Had requestRSSL10 or subscribeChannel been
    // queued while the link was down, the comparison of the whole list would show the extra frame.
    ASSERT_TRUE(m_peer.waitForFrames(11005, 6, kEventWait));
    auto expected = [](const char* code, int8_t action, int32_t channel) {
        return toHex(
            FrameBuilder(11005).fixedText(code, 16).u8(static_cast<uint8_t>(action)).i32(channel).build());
    };
    std::vector<std::string> sent;
    for (const auto& frame : m_peer.frames(11005))
        sent.push_back(toHex(frame.wire));
    // The RSS calls send action 1 and the UNRSS calls 0, on channel 2 for the brokers list and 8
    // for L10. unSubscribeChannel() sends the request with the action its caller set, here still
    // 1, so the last frame equals the first.
    EXPECT_EQ(sent, (std::vector<std::string>{expected("E00700", 1, 1), expected("E00005", 1, 2),
                                              expected("E00005", 0, 2), expected("E00700", 1, 8),
                                              expected("E00700", 0, 8), expected("E00700", 1, 1)}));
}

// Server files land under the data root, here a temporary folder.
class VEZProxyFileTest : public VEZProxyFixture {
protected:
    void SetUp() override {
        VEZProxyFixture::SetUp();
        connect();
    }

    // Runs a file request on a thread; when `answered` is false the peer stays silent and the clock runs out.
    int16_t request(const VEZFileWithTimeRequest& file, bool answered, bool startUp = true) {
        const size_t before = m_peer.frames(file.type()).size();
        auto task = start<int16_t>([&] {
            return startUp ? m_proxy->requestFileWithReq(file) : m_proxy->requestFileAfterLoginWithReq(file);
        });
        // The clock moves once the frame is out and one timer is pending. At 11.9 s the timer is
        // still there, and the last 100 ms bring it to 12 s, which pins the time-out from both
        // sides. For an answered request the clock stays put.
        if (!answered && m_peer.waitForFrames(file.type(), before + 1, kEventWait)) {
            EXPECT_TRUE(waitUntil([&] { return m_clock->pendingCount() == 1; }));
            m_clock->advance(11900ms);
            EXPECT_EQ(m_clock->pendingCount(), 1u);
            m_clock->advance(100ms);
        }
        return finish(task);
    }

    // The size stands for the local copy: 0 means that there is none, which makes the prompt due
    // after a start-up request.
    static VEZFileWithTimeRequest file(const std::string& name, int64_t size = 10) {
        VEZFileWithTimeRequest made;
        made.setFileName(name);
        made.setFileSize(size);
        return made;
    }

    // Flag 1 announces body frames to follow; flag 0 says that the local file is current, which
    // ends the request with 1 and no transfer.
    static Bytes head(const std::string& name, int32_t size, bool follows) {
        return FrameBuilder(10015).fixedText(name, 256).i32(size).i32(1700000000).u8(follows ? 1 : 0).build();
    }

    void answerCurrent() { m_peer.reply(10014, head("Data\\a.txt", 10, false)); }

    // Must stay above m_cache, whose initializer reads its path. As both are members, the variable
    // is set before SetUp() runs.
    TempDir m_root;
    ScopedVariable m_cache{"XDG_CACHE_HOME", m_root.path().c_str()};
};

TEST_F(VEZProxyFileTest, ThreeFailuresStopTheFourthUntilStartUpEnds) {
    // Each failure is a time-out, and even the third does not ask for the drop. That happens when
    // a further request finds the count at 3.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(request(file("Data\\a.txt"), false), -1);
        EXPECT_EQ(m_proxy->failureCount(), i);
        EXPECT_FALSE(m_proxy->shouldDisconnect());
    }
    // The fourth sends nothing and asks for the drop.
    EXPECT_EQ(blocking<int16_t>([&] { return m_proxy->requestFileWithReq(file("Data\\a.txt")); }), -1);
    EXPECT_EQ(m_peer.frames(10014).size(), 3u);
    EXPECT_TRUE(m_proxy->shouldDisconnect());

    m_proxy->setNetworkStatus(0);  // the drop at the end of start-up stays a drop
    // Acts on the drop asked for above: the link is closed and the count goes back to 0, which
    // lets the request after connect() go out as the fourth frame.
    m_proxy->initSystemSuccess();
    EXPECT_EQ(m_proxy->failureCount(), 0);
    EXPECT_FALSE(m_proxy->comm()->isConnected());
    connect();
    answerCurrent();
    EXPECT_EQ(request(file("Data\\a.txt"), true), 1);
    EXPECT_EQ(m_peer.frames(10014).size(), 4u);
}

TEST_F(VEZProxyFileTest, BookkeepingOfTheStartUpDownload) {
    // A finished request after two failures starts the count again.
    EXPECT_EQ(request(file("Data\\a.txt"), false), -1);
    EXPECT_EQ(request(file("Data\\a.txt"), false), -1);
    answerCurrent();
    EXPECT_EQ(request(file("Data\\a.txt", 0), true), 1);
    EXPECT_EQ(m_proxy->failureCount(), 0);
    // No local copy: the prompt is due; a copy: it is not.
    EXPECT_TRUE(m_proxy->shouldPrompt());
    EXPECT_EQ(request(file("Data\\a.txt", 10), true), 1);
    EXPECT_FALSE(m_proxy->shouldPrompt());
    m_peer.clearScript();

    // Only the US group file asks for the drop on its first failure.
    EXPECT_EQ(request(file("Data\\b.txt"), false), -1);
    EXPECT_FALSE(m_proxy->shouldDisconnect());
    const auto usGroup = FileManager::getRequestFilePathWithFileName(kDataFileUSGroup);
    ASSERT_TRUE(usGroup);
    // After b.txt this is the second failure in a row, still below three, so it is the file's name
    // that asks for the drop.
    EXPECT_EQ(request(file(*usGroup), false), -1);
    EXPECT_TRUE(m_proxy->shouldDisconnect());

    // After log-in nothing of this is touched.
    m_proxy->setShouldDisconnect(false);
    // Known values that a start-up request would disturb: its failure on this file would take the
    // count from 2 to 3 and ask for the drop.
    m_proxy->setShouldPrompt(true);
    m_proxy->setFailureCount(2);
    EXPECT_EQ(request(file(*usGroup, 0), false, false), -1);
    EXPECT_EQ(m_proxy->failureCount(), 2);
    EXPECT_TRUE(m_proxy->shouldPrompt());
    EXPECT_FALSE(m_proxy->shouldDisconnect());

    // Link down: -1, nothing counted.
    m_proxy->disconnectServer();
    // Can be called straight from the test thread, since without a link it returns at once and
    // starts no wait.
    EXPECT_EQ(m_proxy->requestFileWithReq(file("Data\\a.txt")), -1);
    EXPECT_EQ(m_proxy->failureCount(), 2);
}

TEST_F(VEZProxyFileTest, AWholeTransferWritesTheFileAndTellsTheDelegate) {
    const std::string content = "0123456789abcdef";
    MarketDataPeer::Reaction transfer;
    // The second body part arrives before the first.
    transfer.replies = {head("Data\\base\\a.txt", static_cast<int32_t>(content.size()), true),
                        FrameBuilder(10016).i32(1).i32(6).bytes(asBytes(content.substr(10))).build(),
                        FrameBuilder(10016).i32(0).i32(10).bytes(asBytes(content.substr(0, 10))).build(),
                        FrameBuilder(10017).build()};
    // The parts of 10 and 6 bytes make up the 16 the head announces. Sequence 1 has to be held
    // until 0 has come, or the file would start with "abcdef".
    m_peer.on(10014, transfer);
    EXPECT_EQ(request(file("Data\\base\\a.txt", 0), true), 1);
    ASSERT_TRUE(m_recorder->waitFor("fileChanged:a.txt"));
    // The backslashes in the server's name become folders under the data root, while the delegate
    // is told the bare file name.
    std::ifstream in(std::filesystem::path(FileManager::rootPath()) / "Data/base/a.txt", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), content);

    // Neither file packets alone nor a head whose name would leave the data root end the wait: once the
    // proxy has taken the frames, it still runs out.
    auto timesOut = [&](std::vector<Bytes> replies, const std::function<bool()>& taken) {
        MarketDataPeer::Reaction reaction;
        reaction.replies = std::move(replies);
        m_peer.on(10014, reaction);
        auto task = start<int16_t>([&] { return m_proxy->requestFileWithReq(file("Data\\c.txt")); });
        // Without this step the clock could run out before the frames are handled, and the -1
        // would prove nothing about them.
        EXPECT_TRUE(waitUntil(taken));
        EXPECT_TRUE(waitUntil([&] { return m_clock->pendingCount() == 1; }));
        m_clock->advance(12s);
        EXPECT_EQ(finish(task), -1);
    };
    timesOut({head("Data\\c.txt", 4, true), FrameBuilder(10016).i32(0).i32(2).hex("0102").build()},
             [&] { return m_proxy->fileResponse()->seqID() == 0; });
    // Flag 0 with an acceptable name would end the wait with 1, so running out shows that the name
    // was refused.
    timesOut({head("..\\escape.txt", 4, false)}, [&] { return m_proxy->fileResponse()->filePath().empty(); });
}

TEST(VEZFileWithTimeResponse, PutsBodyFramesInOrderAndChecksTheSize) {
    TempDir root;
    ScopedVariable cache("XDG_CACHE_HOME", root.path().c_str());
    auto body = [](int32_t sequence) {
        return FrameBuilder(10016).i32(sequence).i32(1).u8(static_cast<uint8_t>(sequence)).build();
    };
    auto headOf = [](const std::string& name, int32_t size, uint8_t flag) {
        return FrameBuilder(10015).fixedText(name, 256).i32(size).i32(1700000000).u8(flag).build();
    };
    VEZFileWithTimeResponse reply;
    // False is no error here: a head with flag 0 opens no transfer, and up2date() tells why.
    EXPECT_FALSE(reply.appendData(headOf("Data\\x.dat", 3, 0)));
    EXPECT_TRUE(reply.up2date());

    ASSERT_TRUE(reply.appendData(headOf("Data\\x.dat", 3, 1)));
    // 0 is joined at once, 2 is held, and 1 lets 2 follow, which gives 000102.
    for (const int32_t sequence : {0, 2, 1})
        EXPECT_TRUE(reply.appendData(body(sequence)));
    EXPECT_EQ(toHex(reply.fileDatas()), "000102");
    EXPECT_FALSE(reply.appendData(body(1)));  // a repeat
    EXPECT_TRUE(reply.appendData(FrameBuilder(10017).build()));
    EXPECT_TRUE(reply.isFinished());

    ASSERT_TRUE(reply.appendData(headOf("Data\\y.dat", 5, 1)));
    // 3 and 2 are both held. When 1 comes, 2 is joined but 3 stays held until another frame
    // arrives, hence three bytes and one kept frame at this point; 4 then brings out 3 and itself.
    for (const int32_t sequence : {0, 3, 2, 1})
        EXPECT_TRUE(reply.appendData(body(sequence)));
    EXPECT_EQ(toHex(reply.fileDatas()), "000102");
    EXPECT_EQ(reply.keptFrameCount(), 1u);
    EXPECT_TRUE(reply.appendData(body(4)));
    EXPECT_EQ(toHex(reply.fileDatas()), "0001020304");

    // Short at the end: nothing is written.
    ASSERT_TRUE(reply.appendData(headOf("Data\\z.dat", 5, 1)));
    EXPECT_TRUE(reply.appendData(body(0)));
    EXPECT_FALSE(reply.appendData(FrameBuilder(10017).build()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(FileManager::rootPath()) / "Data/z.dat"));

    // Size 0: whatever came is written, here nothing.
    ASSERT_TRUE(reply.appendData(headOf("Data\\empty.dat", 0, 1)));
    EXPECT_TRUE(reply.appendData(FrameBuilder(10017).build()));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(FileManager::rootPath()) / "Data/empty.dat"));

    // A name from the server never leaves the data root; a body longer than its frame is refused.
    EXPECT_FALSE(reply.appendData(headOf("..\\..\\escape.dat", 1, 1)));
    // The frame claims 9 bytes but carries 1. The one after it has a type that plays no part in a
    // transfer.
    EXPECT_FALSE(reply.appendData(FrameBuilder(10016).i32(0).i32(9).hex("01").build()));
    EXPECT_FALSE(reply.appendData(frameOf(12000)));
}

// A frame that would take a transfer past its bound drops it there: nothing more is held, its later frames
// and its end are passed over, and the next head starts afresh.
TEST(VEZFileWithTimeResponse, AFramePastItsBoundDropsTheTransferTillTheNextHead) {
    TempDir root;
    ScopedVariable cache("XDG_CACHE_HOME", root.path().c_str());
    auto body = [](int32_t sequence, size_t length) {
        return FrameBuilder(10016)
            .i32(sequence)
            .i32(static_cast<int32_t>(length))
            .bytes(Bytes(length, 7))
            .build();
    };
    auto headOf = [](int32_t size) {
        return FrameBuilder(10015).fixedText("Data\\x.dat", 256).i32(size).i32(1700000000).u8(1).build();
    };
    VEZFileWithTimeResponse reply;
    // The callback is given the bare file name without its folder. Here it bounds x.dat at 10
    // bytes, whatever the head announces.
    reply.setLargestSize([](std::string_view name) { return name == "x.dat" ? uint64_t{10} : uint64_t{0}; });
    struct Case {
        const char* what;
        int32_t announced;
        std::vector<std::pair<int32_t, size_t>> frames;  // sequence, length
        size_t heldBeforeTheLast;
    };
    // The lower of the announced size and the kind's bound decides: 4 + 2 = 6 is past 5, 8 + 3 =
    // 11 is past 10 although 100 was announced, and with 0 announced the 10 alone applies, so 10 +
    // 1 is refused.
    const Case cases[] = {
        {"past its head", 5, {{0, 4}, {1, 2}}, 4},
        {"past its kind, the head announcing more", 100, {{0, 8}, {1, 3}}, 8},
        {"past its kind, the head announcing nothing", 0, {{0, 10}, {1, 1}}, 10},
        // Kept as they came: 14 bytes of head, sequence and length each.
        {"one frame too many ahead of its turn", 0,
         [] {
             std::vector<std::pair<int32_t, size_t>> frames;
             // Sequence 0 never comes, so these frames are held, not joined; as they carry no
             // payload, it is the limit on kept frames that stops the last one.
             for (int32_t i = 1; i <= static_cast<int32_t>(VEZFileWithTimeResponse::kMaxKeptFrames) + 1; ++i)
                 frames.emplace_back(i, 0);
             return frames;
         }(),
         VEZFileWithTimeResponse::kMaxKeptFrames * 14},
        // A 10-byte file may come in 64 frames, whatever they carry.
        {"one frame carrying nothing too many", 10,
         [] {
             std::vector<std::pair<int32_t, size_t>> frames;
             const auto most = static_cast<int32_t>(10 / VEZFileWithTimeResponse::kSmallestUsefulFrame +
                                                    VEZFileWithTimeResponse::kFrameAllowance);
             // The inclusive end makes one frame more than is allowed. They come in order and are
             // empty, so nothing is held and only their number can stop them.
             for (int32_t i = 0; i <= most; ++i)
                 frames.emplace_back(i, 0);
             return frames;
         }(),
         0},
    };
    // One reply serves the cases in turn, so each head also has to clear the drop left by the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(reply.appendData(headOf(c.announced)));
        for (size_t i = 0; i + 1 < c.frames.size(); ++i) {
            EXPECT_TRUE(reply.appendData(body(c.frames[i].first, c.frames[i].second)));
        }
        EXPECT_EQ(reply.bytesHeld(), c.heldBeforeTheLast);
        EXPECT_FALSE(reply.appendData(body(c.frames.back().first, c.frames.back().second)));
        EXPECT_TRUE(reply.dropped());
        EXPECT_EQ(reply.bytesHeld(), 0u);
        EXPECT_EQ(reply.keptFrameCount(), 0u);
        // The peak outlives the drop and leaves out the refused frame, so that frame was turned
        // away before it was stored. It starts anew with each head: the last case expects 0 after
        // one that held far more.
        EXPECT_EQ(reply.mostBytesHeld(), c.heldBeforeTheLast);
        EXPECT_FALSE(reply.appendData(body(0, 1))) << "passed over until the next head";
        EXPECT_EQ(reply.bytesHeld(), 0u);
        EXPECT_FALSE(reply.appendData(FrameBuilder(10017).build()));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(FileManager::rootPath()) / "Data/x.dat"));
    }
    // Within its bounds the next transfer is whole.
    ASSERT_TRUE(reply.appendData(headOf(10)));
    EXPECT_FALSE(reply.dropped());
    // Out of order and exactly 10 bytes in all: reaching the bound is allowed, passing it is not.
    EXPECT_TRUE(reply.appendData(body(1, 5)));
    EXPECT_TRUE(reply.appendData(body(0, 5)));
    EXPECT_TRUE(reply.appendData(FrameBuilder(10017).build()));
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(FileManager::rootPath()) / "Data/x.dat"), 10u);
}

// A file cut on the server comes with a head announcing the cut size: only the size a listing gives tells it.
TEST(VEZFileWithTimeResponse, RefusesAFileOfAnotherSizeThanListed) {
    TempDir root;
    ScopedVariable cache("XDG_CACHE_HOME", root.path().c_str());
    const auto local = std::filesystem::path(FileManager::rootPath()) / "block/a.blk";
    // The head announces the content's own size and both it and the body are accepted, so a
    // mismatch with the listing shows only in the end frame's result.
    auto transfer = [](VEZFileWithTimeResponse& reply, const std::string& content) {
        EXPECT_TRUE(reply.appendData(FrameBuilder(10015)
                                         .fixedText("block\\a.blk", 256)
                                         .i32(static_cast<int32_t>(content.size()))
                                         .i32(1700000000)
                                         .u8(1)
                                         .build()));
        EXPECT_TRUE(reply.appendData(FrameBuilder(10016)
                                         .i32(0)
                                         .i32(static_cast<int32_t>(content.size()))
                                         .bytes(asBytes(content))
                                         .build()));
        return reply.appendData(FrameBuilder(10017).build());
    };
    VEZFileWithTimeResponse reply;
    reply.setListedSize(6);
    // The 3 bytes announced and the 3 received agree with each other; it is the listed 6 that
    // refuses them. The listing stays set for the next transfer too.
    EXPECT_FALSE(transfer(reply, "abc"));
    EXPECT_FALSE(std::filesystem::exists(local));
    EXPECT_TRUE(transfer(reply, "abcdef"));
    EXPECT_EQ(std::filesystem::file_size(local), 6u);
    // The next request without a listing takes any size again.
    reply.setListedSize(std::nullopt);
    EXPECT_TRUE(transfer(reply, "abc"));
    EXPECT_EQ(std::filesystem::file_size(local), 3u);
}

TEST(VEZFileWithTimeRequest, PacksTheNameSizeAndTime) {
    VEZFileWithTimeRequest request;
    EXPECT_EQ(request.type(), 10014);
    EXPECT_EQ(request.responseType(), 10015);
    request.setFileName("bin\\USGroup.Zip");
    request.setFileSize(0x0102030405LL);
    request.setLastModifyTime(1700000000.9);
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 270u);
    // The size keeps its low 32 bits, 0x0102030405 giving 0x02030405, and the time loses its
    // fraction. The frame is 6 + 256 + 4 + 4 = 270 bytes.
    EXPECT_EQ(
        toHex(frame),
        toHex(
            FrameBuilder(10014).fixedText("bin\\USGroup.Zip", 256).u32(0x02030405).i32(1700000000).build()));
    request.setReqFileType(1);
    EXPECT_EQ(request.type(), 10044);

    request.setFileName("Data\\TWBaseInfo.csv.zip");
    const Bytes enveloped = request.toData();
    ASSERT_EQ(enveloped.size(), 278u);
    // Eight bytes go before the 270-byte frame: the outer length 0x0116 = 278, then 0x0078 and 1
    // as two int16. The inner frame follows with its own length, 0x010e = 270.
    EXPECT_EQ(toHex(Bytes(enveloped.begin(), enveloped.begin() + 12)),
              toHex(fromHex("16010000 7800 0100 0e010000")));
}

}  // namespace
}  // namespace kq::test
