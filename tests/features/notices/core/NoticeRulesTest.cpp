/*
 * Checks the rules that decide which notices a user sees, against a fixed day instead of the
 * clock. Three list filters take entries in order and a day as a yyyymmdd number; some mismatches
 * skip one entry, while others end the walk and hide all that follow. The remaining tests cover
 * turning date text into such a number, reading binary push frames and matching them to a user,
 * and building the request address.
 */
#include "features/notices/core/KQNoticeRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// The defaults make an item active and non-empty, so a case spells out state or content only when
// that is what should hide it.
BrokerNotification notification(std::string id, std::string device, std::string org, std::string start,
                                std::string end, bool state = true, std::string content = "正文") {
    BrokerNotification item;
    item.notiID = std::move(id);
    item.title = "标题" + item.notiID;
    item.device = std::move(device);
    item.brokerOrg = std::move(org);
    item.validateDateStart = std::move(start);
    item.validateDateEnd = std::move(end);
    item.state = state;
    item.content = std::move(content);
    return item;
}

std::vector<std::string> ids(const std::vector<BrokerNotification>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item.notiID);
    return out;
}

// Days are plain numbers whose order is calendar order, so a window check is an integer
// comparison: 20260131 < 20260201.
constexpr int64_t kToday = 20260131;

// The date must be ten characters with dashes and two-digit month and day; it may stand alone or
// be followed by a space and a time. "2026-01-31" gives 2026 * 10000 + 1 * 100 + 31 = 20260131.
// Anything else gives 0, which is no valid day.
TEST(NoticeRulesTest, DayOfDateTime) {
    const struct {
        const char* text;
        int64_t day;
    } cases[] = {
        {"2026-01-31 09:30:00", 20260131},
        {"2026-01-31", 20260131},
        {"", 0},
        {"2026/01/31 09:30:00", 0},
        {"2026-1-31 09:30:00", 0},
        {"abcd-ef-gh 00:00:00", 0},
        {"2026-01-31T09", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KQNoticeRules::dayOfDateTime(c.text), c.day) << c.text;
    }
}

// A foreign device or organisation ends the walk, so item order decides what is shown: in the
// third case "3" matches the user but stays hidden behind "2". The last case shows the other kind
// of mismatch, where "5" still appears after four unsuitable items. Device and organisation match
// without regard to case, as "Mac" and "kth" do in the first case.
TEST(NoticeRulesTest, BrokerNotificationsAreWalkedInOrder) {
    const std::string from = "2026-01-01 00:00:00";
    const std::string until = "2026-01-31 23:59:59";  // today is the last valid day: shown
    const struct {
        const char* name;
        std::vector<BrokerNotification> data;
        std::vector<std::string> shown;
    } cases[] = {
        {"last valid day and device case", {notification("1", "PC,Mac", "kth", from, until)}, {"1"}},
        {"first item for Android ends the walk",
         {notification("1", "Android", "KTH", from, until), notification("2", "MAC", "KTH", from, until)},
         {}},
        {"another organisation ends the walk",
         {notification("1", "MAC", "KTH", from, until), notification("2", "MAC", "ABC", from, until),
          notification("3", "MAC", "KTH", from, until)},
         {"1"}},
        {"inactive, undated, future and empty items are skipped",
         {notification("1", "MAC", "KTH", from, until, false), notification("2", "MAC", "KTH", "bad", until),
          notification("3", "MAC", "KTH", "2026-02-01 00:00:00", "2026-03-01 00:00:00"),
          notification("4", "MAC", "KTH", from, until, true, ""),
          notification("5", "MAC", "KTH", from, until),
          notification("6", "MAC", "KTH", "2025-01-01 00:00:00", "2026-01-30 23:59:59")},
         {"5"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(KQNoticeRules::brokerNotificationsToShow(c.data, "KTH", kToday)), c.shown) << c.name;
    }
}

// The window includes its first day and excludes its last, unlike broker notifications, which
// still show on their end day. "A" starts today and is in. "C" has not begun and is only skipped,
// since "D" after it is shown.
TEST(NoticeRulesTest, LaunchedBrokersLeaveOnTheirExpiryDay) {
    std::vector<KQRecentOnline> entries(4);
    entries[0].setOrg("A");
    entries[0].setPublicDate("20260131");
    entries[0].setExpireDate("20260201");
    entries[1].setOrg("B");
    entries[1].setPublicDate("20260101");
    entries[1].setExpireDate("20260131");  // the expiry day itself: out
    entries[2].setOrg("C");
    entries[2].setPublicDate("20260201");
    entries[2].setExpireDate("20260301");
    entries[3].setOrg("D");
    entries[3].setPublicDate("20260101");
    entries[3].setExpireDate("20261231");
    std::vector<std::string> shown;
    for (const auto& entry : KQNoticeRules::recentOnlineToShow(entries, kToday))
        shown.push_back(entry.org());
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "D"}));
}

// The date window is tested before the title: an untitled notice ends the walk only when it is
// current, and an expired one is passed over like any other. A current notice without an id ends
// the walk too, even if it has a title.
TEST(NoticeRulesTest, APublicNoticeWithoutATitleEndsTheWalk) {
    const auto make = [](std::string id, std::string title, std::string from, std::string until) {
        KQPublicNotice notice;
        notice.setNoticeid(std::move(id));
        notice.setTitle(std::move(title));
        notice.setPublicDate(std::move(from));
        notice.setExpireDate(std::move(until));
        return notice;
    };
    const struct {
        const char* name;
        std::vector<KQPublicNotice> entries;
        std::vector<std::string> shown;
    } cases[] = {
        {"in window, expiry day out",
         {make("1", "一", "20260101", "20260201"), make("2", "二", "20260101", "20260131")},
         {"1"}},
        {"untitled in window ends the walk",
         {make("1", "一", "20260101", "20260201"), make("2", "", "20260101", "20260201"),
          make("3", "三", "20260101", "20260201")},
         {"1"}},
        {"untitled out of window is only skipped",
         {make("1", "", "20250101", "20250201"), make("2", "二", "20260101", "20260201")},
         {"2"}},
        {"no id ends the walk",
         {make("", "一", "20260101", "20260201"), make("2", "二", "20260101", "20260201")},
         {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (const auto& notice : KQNoticeRules::publicNoticesToShow(c.entries, kToday))
            shown.push_back(notice.noticeid());
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// A push frame written from the byte table: int32 length and int16 type little-endian, then the
// NUL-padded text fields.
std::vector<uint8_t> pushFrame(int16_t type, const std::string& device, const std::string& orgs,
                               const std::string& noticeId, size_t length) {
    // Zero filling supplies the NUL padding, so the writes below only need to place the text
    // itself.
    std::vector<uint8_t> frame(length, 0);
    const auto total = static_cast<uint32_t>(length);
    // Lowest byte first: a length of 86 becomes 56 00 00 00 in hex. The field always holds the
    // real size of the buffer, so a short frame is refused for being short, not for a false
    // length.
    for (int i = 0; i < 4 && i < static_cast<int>(length); ++i)
        frame[i] = static_cast<uint8_t>(total >> (8 * i));
    if (length > 5) {
        // Type 11096 is 0x2B58, stored as 58 then 2B. The cast to unsigned keeps the shift free of
        // sign bits.
        frame[4] = static_cast<uint8_t>(static_cast<uint16_t>(type) & 0xFF);
        frame[5] = static_cast<uint8_t>(static_cast<uint16_t>(type) >> 8);
    }
    // Stops at the field width, the end of the text or the end of the frame, whichever comes
    // first. That lets one builder make cut-off frames: with length 86, a write at 86 stores
    // nothing.
    const auto put = [&](size_t at, size_t width, const std::string& text) {
        for (size_t i = 0; i < width && i < text.size() && at + i < length; ++i)
            frame[at + i] = static_cast<uint8_t>(text[i]);
    };
    // The fields lie back to back: 6 + 64 = 70, 70 + 16 = 86, 86 + 24 = 110. So 86 bytes is the
    // smallest frame holding device and organisations, and 110 the smallest that also holds the
    // notice id.
    put(6, 64, device);
    put(70, 16, orgs);
    put(86, 24, noticeId);
    return frame;
}

// The two accepted types need different sizes, 86 and 110 bytes, and each is also tried one byte
// short. The last frame is long enough for either, so only its type can cause the refusal. Device
// and organisation are comma-separated lists in which one matching entry is enough, but both lists
// must match.
TEST(NoticeRulesTest, NoticePushesReachTheUserOfTheirDeviceAndOrganisation) {
    const struct {
        const char* name;
        std::vector<uint8_t> frame;
        bool read;
        bool reaches;
        const char* noticeId;
    } cases[] = {
        {"new notice for PC and MAC, two organisations", pushFrame(11096, "PC,MAC", "ABC,KTH", "", 86), true,
         true, ""},
        {"new notice for PC only", pushFrame(11096, "PC", "KTH", "", 86), true, false, ""},
        {"new notice for another organisation", pushFrame(11096, "mac", "ABC", "", 86), true, false, ""},
        {"new notice one byte short", pushFrame(11096, "MAC", "KTH", "", 85), false, false, ""},
        {"broker notice whole", pushFrame(11102, "PC,MAC", "XYZ,KTH", "N-20260131-7", 110), true, true,
         "N-20260131-7"},
        {"broker notice without its id", pushFrame(11102, "MAC", "KTH", "N1", 109), false, false, ""},
        {"another frame type", pushFrame(11084, "MAC", "KTH", "", 110), false, false, ""},
    };
    for (const auto& c : cases) {
        const auto push = KQNoticeRules::readPush(c.frame);
        ASSERT_EQ(push.has_value(), c.read) << c.name;
        // An unread frame has no value to dereference, and its refusal has just been checked.
        if (!push) continue;
        // The user's organisation is passed in lower case while the frames hold "KTH", so the
        // match must ignore case.
        EXPECT_EQ(KQNoticeRules::pushReachesUser(*push, "kth"), c.reaches) << c.name;
        EXPECT_EQ(push->noticeId, c.noticeId) << c.name;
    }
}

// The organisation goes into the address in lower case, "KTH" becoming "org_kth_mob", while host,
// port and language code are used unchanged.
TEST(NoticeRulesTest, TheBrokerNotificationsAddressNamesTheInterfacesLanguage) {
    for (const char* lang : {"chs", "cht", "en"}) {
        EXPECT_EQ(
            KQNoticeRules::brokerNotificationsAddress("cloud.example:8443", "KTH", lang),
            "https://cloud.example:8443/News/Notice/brokerNotifications?device=MAC&org=org_kth_mob&lang=" +
                std::string(lang));
    }
}

}  // namespace
}  // namespace kq::test
