/*
 * Tests changing the nickname and the head picture against the loopback peer, and how pictures are
 * fetched and kept on disk. Nickname and upload calls go through KQPersonalCenterLogic; their
 * results are read from the outcome, the peer's request log and the desk's own record.
 * AccountPictureFetch then gets pictures back by address, and HeadImageCache keeps one file per
 * uid. Calls with blocks must be waited for before the log or the reply is read.
 */
#include "features/account/core/AccountPictureFetch.h"
#include "features/account/core/HeadImageCache.h"
#include "features/account/core/KQPersonalCenterLogic.h"
#include "features/account/core/RequestSetUserNickname.h"
#include "features/account/core/RequestUploadUserHeadImg.h"
#include "features/account/core/RequestUserHeadImg.h"
#include "features/account/core/ResponseUploadUserHeadImg.h"

#include "AccountPeerTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace kq {
namespace {

using localmarket::AccountSettingsDesk;
using nlohmann::json;

class PersonalCenterLogicTest : public test::AccountPeerTest {};

// Only the two bytes that open a JPEG are real, which is enough for the desk to accept it. The
// size must be at least 2, because both are written without a check.
Bytes jpegLike(size_t size) {
    Bytes bytes(size, 0x11);
    bytes[0] = 0xFF;
    bytes[1] = 0xD8;
    return bytes;
}

TEST_F(PersonalCenterLogicTest, NicknameBodyHasUidOldAndNewOnlyAndTheQueryNoUid) {
    const RequestSetUserNickname empty(std::nullopt, std::string());
    EXPECT_EQ(empty.requestParamsDic(), (json{{"uid", "demo"}, {"old", ""}, {"_new", ""}}));
    // The uid travels in the body here, unlike the picture upload below, which has it in the
    // query.
    EXPECT_EQ(empty.postRequestURL().find("uid="), std::string::npos);

    test::AccountOutcome outcome;
    KQPersonalCenterLogic::setNickWithOldName(std::string("demo"), std::string("新名字"), outcome.success(),
                                              outcome.failed());
    outcome.wait();
    EXPECT_EQ(outcome.successes, 1) << outcome.reply->msg();
    EXPECT_EQ(lastBody(AccountSettingsDesk::kNicknamePath),
              (json{{"uid", "demo"}, {"old", "demo"}, {"_new", "新名字"}}));
    EXPECT_EQ(m_desk.nicknameOf("demo"), "新名字");

    // An empty new name must end in the failure block and leave the earlier name standing.
    test::AccountOutcome refused;
    KQPersonalCenterLogic::setNickWithOldName(std::string("新名字"), std::string(), refused.success(),
                                              refused.failed());
    refused.wait();
    EXPECT_EQ(refused.failures, 1);
    EXPECT_EQ(m_desk.nicknameOf("demo"), "新名字");
}

TEST_F(PersonalCenterLogicTest, UploadSendsOneJpegPartNamedByTheSecondAndIsCapped) {
    test::AccountOutcome outcome;
    KQPersonalCenterLogic::setPersonalHeadIcon(jpegLike(1000), outcome.success(), outcome.failed());
    outcome.wait();
    ASSERT_EQ(outcome.successes, 1) << outcome.reply->msg();
    // The outcome holds the base Response; the address is a member of the upload reply, so the
    // cast also proves which type was built.
    const auto upload = std::dynamic_pointer_cast<ResponseUploadUserHeadImg>(outcome.reply);
    ASSERT_NE(upload, nullptr);
    EXPECT_NE(upload->url().find(AccountSettingsDesk::kHeadImagePath), std::string::npos);
    const auto request = m_peer->requests(AccountSettingsDesk::kUploadPath).back();
    EXPECT_EQ(request.queryValue("uid"), "demo");
    ASSERT_EQ(request.parts.size(), 1u);
    EXPECT_EQ(request.parts[0].name, "file");
    EXPECT_EQ(request.parts[0].contentType, "image/jpeg");
    // Fourteen digits and the extension, with no uid or local file name in it.
    EXPECT_TRUE(std::regex_match(request.parts[0].fileName, std::regex(R"(\d{14}\.jpeg)")));

    // The picture comes back from the address the server gave.
    const auto fetched = AccountPictureFetch::fetchPicture(upload->url());
    ASSERT_TRUE(fetched);
    // The bytes must survive the round trip unchanged, so no step may re-encode the picture.
    EXPECT_EQ(*fetched, jpegLike(1000));

    test::AccountOutcome tooLarge;
    // One byte past the desk's limit; the opening bytes are still right, so size alone causes the
    // refusal.
    KQPersonalCenterLogic::setPersonalHeadIcon(jpegLike(AccountSettingsDesk::kMaxPictureBytes + 1),
                                               tooLarge.success(), tooLarge.failed());
    tooLarge.wait();
    EXPECT_EQ(tooLarge.failures, 1);
    EXPECT_EQ(tooLarge.reply->msg(), "图片格式或大小不符");
}

TEST_F(PersonalCenterLogicTest, UploadRepliesWithoutUrlOrMessage) {
    // A result of 1 counts as success even without an address, which then reads as empty. A
    // failure without a message gets a default text, and an unreadable reply gets the load-failed
    // one.
    const struct {
        const char* reply;
        int successes;
        const char* msg;
        const char* url;
    } cases[] = {
        {R"({"result":1})", 1, "", ""},
        {R"({"result":1,"url":null})", 1, "", ""},
        {R"({"result":0,"msg":""})", 0, "请求超时", ""},
        {R"(not json)", 0, "加载失败", ""},
    };
    for (const auto& c : cases) {
        // Replaces the desk's own upload answer for this row.
        m_peer->reply("POST", std::string(AccountSettingsDesk::kUploadPath),
                      peers::HttpApiPeer::json(c.reply));
        test::AccountOutcome outcome;
        KQPersonalCenterLogic::setPersonalHeadIcon(jpegLike(10), outcome.success(), outcome.failed());
        outcome.wait();
        EXPECT_EQ(outcome.successes, c.successes) << c.reply;
        EXPECT_EQ(outcome.reply->msg(), c.msg) << c.reply;
        // Even the unreadable reply must arrive as the upload type, or this cast would yield null.
        EXPECT_EQ(std::dynamic_pointer_cast<ResponseUploadUserHeadImg>(outcome.reply)->url(), c.url)
            << c.reply;
    }
}

TEST_F(PersonalCenterLogicTest, HeadPictureAddressAsksForTheScaledSide) {
    // The side is 200 times the scale: scale 1 asks for w=200, scale 2 for w=400.
    const std::string single = RequestUserHeadImg::headURLForScale(1);
    const std::string doubled = RequestUserHeadImg::headURLForScale(2);
    EXPECT_NE(single.find("/kthapp/user-settings/headimg?"), std::string::npos);
    EXPECT_NE(single.find("w=200"), std::string::npos);
    EXPECT_NE(single.find("h=200"), std::string::npos);
    EXPECT_NE(doubled.find("w=400"), std::string::npos);
    EXPECT_NE(doubled.find("uid=demo"), std::string::npos);
}

TEST_F(PersonalCenterLogicTest, PicturesComeOnlyFromWebAddressesWithinTheirBound) {
    m_peer->addFile("p.bin", std::string(100, 'x'));
    EXPECT_TRUE(AccountPictureFetch::fetchPicture(m_peer->fileUrl("p.bin")));
    // The file has 100 bytes, so a bound of 99 must give nothing at all rather than the first 99
    // bytes.
    EXPECT_FALSE(AccountPictureFetch::fetchPicture(m_peer->fileUrl("p.bin"), 99));
    EXPECT_FALSE(AccountPictureFetch::fetchPicture(m_peer->fileUrl("missing.bin")));
    for (const char* address : {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "/tmp/x", "javascript:x"}) {
        EXPECT_FALSE(AccountPictureFetch::fetchPicture(address)) << address;
    }
    // The scheme is compared without regard to case.
    EXPECT_TRUE(AccountPictureFetch::isWebAddress("HTTPS://a"));

    std::optional<Bytes> async;
    bool done = false;
    AccountPictureFetch::fetchPictureAsync(m_peer->fileUrl("p.bin"), [&](std::optional<Bytes> bytes) {
        // done becomes true only if the block runs on the main thread; on another thread the wait
        // below would run out and fail the test.
        done = MainQueue::isMainThread();
        async = std::move(bytes);
    });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return done; }, test::kAccountPatience));
    EXPECT_EQ(async.value_or(Bytes()).size(), 100u);
}

TEST_F(PersonalCenterLogicTest, CacheNamesAreOursAndWritesReplaceWhole) {
    // The uid becomes part of a file name, so dots and slashes are escaped: ".." turns into
    // %2E%2E. Whatever the uid, the file stays in the one cache folder. An empty uid has no name,
    // and so write refuses it.
    EXPECT_EQ(HeadImageCache::fileNameForUid("demo"), "UserHeadImage_demo");
    EXPECT_EQ(HeadImageCache::fileNameForUid(""), "");
    EXPECT_EQ(HeadImageCache::fileNameForUid("../x/.."), "UserHeadImage_%2E%2E%2Fx%2F%2E%2E");
    const auto hostile = HeadImageCache::pathForUid("../../etc");
    EXPECT_EQ(hostile.parent_path(), HeadImageCache::pathForUid("demo").parent_path());

    EXPECT_FALSE(HeadImageCache::write("", {1, 2}));
    ASSERT_TRUE(HeadImageCache::write("demo", Bytes(5000, 7)));
    // Much shorter than the 5000 bytes before it, so any remainder of the old picture would show
    // in the read.
    ASSERT_TRUE(HeadImageCache::write("demo", {1, 2, 3}));
    EXPECT_EQ(HeadImageCache::read("demo"), (Bytes{1, 2, 3}));
    const auto folder = HeadImageCache::pathForUid("demo").parent_path();
    // Counting by prefix also catches a leftover partial file under a similar name: two writes
    // must leave one file.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files += entry.path().filename().string().starts_with("UserHeadImage") ? 1 : 0;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(PersonalCenterLogicTest, KeptHeadPicturesAreReadWithinTheServedBound) {
    const auto path = HeadImageCache::pathForUid("bounded");
    std::filesystem::create_directories(path.parent_path());
    // Writes the file directly, past HeadImageCache::write, which refuses such sizes. The
    // temporary stream closes at the end of its statement, so the bytes are in the file before the
    // read.
    const auto put = [&](size_t size) {
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << std::string(size, 'h');
    };
    // Exactly kMaxBytes is still accepted; one byte more is not.
    put(HeadImageCache::kMaxBytes);
    EXPECT_EQ(HeadImageCache::read("bounded").value_or(Bytes()).size(), HeadImageCache::kMaxBytes);
    // Left by another program or an older version: a file past the bound is no picture of ours.
    put(HeadImageCache::kMaxBytes + 1);
    EXPECT_FALSE(HeadImageCache::read("bounded"));
    put(64u << 20);
    EXPECT_FALSE(HeadImageCache::read("bounded"));
    // A pipe would hold the reader for good.
    std::filesystem::remove(path);
    // Opening a pipe for reading normally blocks until a writer appears, so read has to turn it
    // down without waiting.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(HeadImageCache::read("bounded"));
    std::filesystem::remove(path);

    // A picture past the bound is not kept, and the one before it goes.
    ASSERT_TRUE(HeadImageCache::write("bounded", {1, 2, 3}));
    // A refused write also removes the three-byte picture stored just before, so an outdated one
    // is not shown in place of the new.
    EXPECT_FALSE(HeadImageCache::write("bounded", Bytes(HeadImageCache::kMaxBytes + 1, 9)));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(HeadImageCache::read("bounded"));
}

}  // namespace
}  // namespace kq
