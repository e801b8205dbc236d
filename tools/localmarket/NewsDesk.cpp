/*
 * Serves a fixed day of headlines and pushes further ones over time to connections that opened the
 * push channel. The tables below feed everything: the constructor builds the day's list in both
 * languages, answer() sends it as packets, and writeBodyFiles() writes a file for each headline's
 * id. Channel messages add or remove connections, and a thread started by start() wakes when a
 * push is due and sends the next headline through the given pusher. The set of open connections,
 * the due time and the push position are shared with that thread under m_mutex.
 */
#include "localmarket/NewsDesk.h"

#include "peers/FrameBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <spdlog/fmt/fmt.h>

namespace kq::localmarket {
namespace {

using peers::FrameBuilder;

// An id is the first id of its table plus the row's position, and articleOf reverses this. Moving
// or inserting a row therefore changes the ids after it, and the two ranges must not meet.
constexpr int32_t kFirstId = 880001;
constexpr int32_t kFirstPushId = 990001;
// Records of one packet: the day's list goes in two.
constexpr size_t kFirstPacketRecords = 9;

// One headline in both languages. The time is the clock read as a number, so 930 is 09:30. The low
// three bits of msgType decide which optional blocks recordBytes appends.
struct Line {
    int16_t time;
    uint16_t msgType;
    const char* from;
    const char* headline;
    const char* fromEn;
    const char* headlineEn;
};

// The day's list in the order it is sent, oldest first; four lack the marquee bit and one carries every
// optional block. A bracketed code names its security as the market names it, the new issues are the IPO
// centre's own. An English headline keeps its watch column's tag ("【异动股】", "【权益变动】") as the
// Chinese one has it: the terminal's watch alert looks for those tags in every language.
constexpr Line kDay[] = {
    {900, 0x0008, "港交所披露易", "【权益变动】汇港控股(00005-HK)获大股东增持", "HKEXnews",
     "【权益变动】Wui Kong Holdings (00005-HK): major shareholder raises its stake"},
    {915, 0x0008, "KTH资讯", "恒指高开0.5%，科技股普涨", "KTH News",
     "HSI opens 0.5% higher, technology stocks rise across the board"},
    {920, 0x0001, "KTH资讯", "内部编辑稿，不上滚动栏", "KTH News", "Internal draft, not for the ticker"},
    {930, 0x0008, "KTH资讯", "今日暗盘：新股澜石生物暗盘收涨12%", "KTH News",
     "Grey market today: new issue Lanshi Biotech closes 12% higher"},
    {945, 0x0008, "KTH异动", "【异动股】腾云控股(00700-HK)开盘急升4%", "KTH Movers",
     "【异动股】Tengyun Holdings (00700-HK) jumps 4% at the open"},
    {1000, 0x0000, "KTH资讯", "系统测试稿", "KTH News", "System test item"},
    {1010, 0x0008, "KTH资讯", "新股AiPO：本周三只新股招股", "KTH News",
     "New issues AiPO: three new issues open for application this week"},
    {1030, 0x000F, "KTH资讯", "美股盘前：苹实科技(AAPL-US)涨1%", "KTH News",
     "US pre-market: Orchard Computer (AAPL-US) up 1%"},
    {1045, 0x0008, "KTH异动", "【异动股】浦华银行(600000-SH)尾盘拉升", "KTH Movers",
     "【异动股】Puhua Bank (600000-SH) rallies into the close"},
    {1100, 0x0008, "KTH资讯", "配售结果解析：启明医疗科技一手中签率100%", "KTH News",
     "Allotment results: every one-lot application for Qiming Medical Technology succeeds"},
    {1115, 0x0004, "KTH资讯", "内部摘要稿", "KTH News", "Internal summary"},
    {1130, 0x0008, "KTH资讯", "港股午评：恒指半日涨1.2%", "KTH News",
     "Hong Kong at midday: HSI up 1.2% in the morning"},
    {1300, 0x0008, "KTH异动", "【异动股】深平银行(000001-SZ)成交放大", "KTH Movers",
     "【异动股】Shenping Bank (000001-SZ) trades on heavier volume"},
    {1330, 0x0002, "KTH资讯", "内部分类稿", "KTH News", "Internal category item"},
    {1400, 0x0008, "KTH资讯", "一图新股：海港新能源招股详情", "KTH News",
     "IPO at a glance: Harbour New Energy's offer in detail"},
    {1430, 0x0008, "KTH资讯", "港元汇率持稳于7.8附近", "KTH News", "Hong Kong dollar holds steady near 7.8"},
    {1500, 0x0008, "KTH异动", "【异动股】阿里云集(BABA-US)盘前上涨", "KTH Movers",
     "【异动股】Aliyunji Group ADR (BABA-US) rises pre-market"},
    {1530, 0x0008, "KTH资讯", "港股打新一周综述：五只新股上市", "KTH News",
     "Hong Kong new issues this week: five new listings"},
};
// The headline whose body file names a file instead of a page.
constexpr int32_t kHostileLine = 15;

// The times are 0 because nextPush stamps the moment of sending. Rows go out in this order, one
// per push.
constexpr Line kPushes[] = {
    {0, 0x0008, "KTH异动", "【异动股】腾云控股(00700-HK)五分钟内急升2%", "KTH Movers",
     "【异动股】Tengyun Holdings (00700-HK) jumps 2% in five minutes"},
    {0, 0x0008, "KTH资讯", "今日暗盘：新股星桥半导体暗盘半日涨8%", "KTH News",
     "Grey market today: new issue Xingqiao Semiconductor up 8% at midday"},
    {0, 0x0008, "KTH异动", "【权益变动】友安保险(01299-HK)回购股份", "KTH Movers",
     "【权益变动】Yauon Insurance (01299-HK) buys back shares"},
    {0, 0x0008, "KTH异动", "【异动股】苹实科技(AAPL-US)盘中急跌3%", "KTH Movers",
     "【异动股】Orchard Computer (AAPL-US) falls 3% during the session"},
    {0, 0x0001, "KTH资讯", "内部编辑稿", "KTH News", "Internal draft"},
};

// Text that cannot be encoded becomes empty bytes, so its record carries a zero length and stays
// well formed.
Bytes gb(std::string_view text) {
    return TextCodec::encode(text, TextEncoding::GB18030).value_or(Bytes{});
}

NewsDesk::Headline headlineOf(const Line& line, int32_t id, int32_t date, bool english) {
    NewsDesk::Headline headline;
    headline.id = id;
    headline.date = date;
    headline.time = line.time;
    headline.msgType = line.msgType;
    headline.from = english ? line.fromEn : line.from;
    headline.topic = english ? "News" : "资讯";
    headline.headline = english ? line.headlineEn : line.headline;
    headline.english = english;
    return headline;
}

// Packs the headlines from `begin` up to but not including `end`. Equal bounds give a packet
// without records, which is how a quiet desk answers; `begin` must not exceed `end`, as the count
// is their unsigned difference.
Bytes newsPacket(const std::vector<NewsDesk::Headline>& headlines, size_t begin, size_t end, bool finished) {
    FrameBuilder packet(NewsDesk::kTypeReply);
    packet.i32(-1).i32(static_cast<int32_t>(end - begin)).u8(finished ? 1 : 0);
    for (size_t i = begin; i < end; ++i)
        packet.bytes(NewsDesk::recordBytes(headlines[i]));
    return packet.build();
}

}  // namespace

NewsDesk::NewsDesk(std::shared_ptr<const MarketHours> hours) : m_hours(std::move(hours)) {
    // The date is read once, so the day's list keeps the date on which the desk was built, while a
    // pushed headline takes the date of its push.
    const int32_t today = m_hours->today(SecurityUniverse::Exchange::HongKong);
    for (const bool english : {false, true}) {
        auto& headlines = english ? m_headlinesEn : m_headlines;
        // Numbering restarts for each language, so a headline has the same id in Chinese and
        // English and one body file serves both.
        int32_t id = kFirstId;
        for (const Line& line : kDay)
            headlines.push_back(headlineOf(line, id++, today, english));
        // The position counts from zero, so this marks the sixteenth row, id 880016.
        // writeBodyFiles then writes kHostileBody for it instead of an article address. A row
        // inserted before it would move the mark to another headline.
        headlines[kHostileLine].hostileBody = true;
    }
}

std::optional<std::pair<std::string, std::string>> NewsDesk::articleOf(int32_t id, bool english) {
    const auto of = [id](const auto& lines, int32_t first) -> const Line* {
        // The subtraction is done in 64 bits because a very negative id would overflow 32. For id
        // 990002 the day table gives position 110001, which is out of range, and the push table
        // gives 1, its second row.
        const int64_t at = static_cast<int64_t>(id) - first;
        return at >= 0 && at < static_cast<int64_t>(std::size(lines)) ? &lines[static_cast<size_t>(at)]
                                                                      : nullptr;
    };
    const Line* line = of(kDay, kFirstId);
    if (!line) line = of(kPushes, kFirstPushId);
    if (!line) return std::nullopt;
    return english ? std::pair<std::string, std::string>(line->headlineEn, line->fromEn)
                   : std::pair<std::string, std::string>(line->headline, line->from);
}

NewsDesk::~NewsDesk() {
    // The thread uses this object's members and must be joined before they go; destroying a
    // joinable std::thread would end the program.
    stop();
}

// Lists all pushes at once under the ids nextPush will use, without advancing the push position.
// Their times stay 0.
std::vector<NewsDesk::Headline> NewsDesk::pushedHeadlines(int32_t date, bool english) {
    std::vector<Headline> out;
    int32_t id = kFirstPushId;
    for (const Line& line : kPushes)
        out.push_back(headlineOf(line, id++, date, english));
    return out;
}

Bytes NewsDesk::recordBytes(const Headline& headline) {
    // The builder only packs fields here, and body() hands them back without a frame; newsPacket
    // or pushNext puts the frame around them.
    FrameBuilder record(0);
    record.u8(1).i32(headline.id).i32(headline.date).i16(headline.time).i16(0).u16(headline.msgType);
    for (const std::string* text : {&headline.from, &headline.topic, &headline.headline}) {
        const Bytes bytes = gb(*text);
        // The length counts the encoded bytes, not the characters or the source text's bytes, so
        // the text is encoded first.
        record.u16(static_cast<uint16_t>(bytes.size())).bytes(bytes);
    }
    // The headline is repeated as the body text, this time with a 32-bit length.
    const Bytes body = gb(headline.headline);
    record.i32(static_cast<int32_t>(body.size())).bytes(body).i32(0);
    // The optional blocks carry no marker of their own: a reader knows them only from the bits in
    // msgType, so bits and blocks must agree and the order must stay 1, 2, 4. The row with 0x000F
    // carries all three.
    if (headline.msgType & 0x0001) record.i32(2).i32(700).i32(5).u8(0);
    if (headline.msgType & 0x0002) {
        const Bytes tag = gb(headline.english ? "HK Stocks" : "港股");
        record.i16(1).i32(1).u16(static_cast<uint16_t>(tag.size())).bytes(tag).bytes(Bytes(11, 0));
    }
    if (headline.msgType & 0x0004) {
        const Bytes summary = gb(headline.english ? "Summary" : "摘要");
        record.u16(static_cast<uint16_t>(summary.size())).bytes(summary);
    }
    return record.body();
}

std::vector<Bytes> NewsDesk::answer(ConnectionId connection, int16_t type, ByteView frame, bool english) {
    if (type == kTypeRequest) {
        const auto& headlines = english ? m_headlinesEn : m_headlines;
        if (m_quiet) return {newsPacket(headlines, 0, 0, true)};
        // Only the second packet has the finished flag set. The split needs a list of at least
        // kFirstPacketRecords headlines; the day's 18 go out as 9 and 9.
        return {newsPacket(headlines, 0, kFirstPacketRecords, false),
                newsPacket(headlines, kFirstPacketRecords, headlines.size(), true)};
    }
    // 7 bytes: the head and the action.
    if (type != kTypeChannel || frame.size() < 7) return {};
    const bool open = frame[6] != 0;
    std::lock_guard lock(m_mutex);
    // Only the connection that makes the set non-empty starts the clock. A second one joins the
    // running schedule, and a repeated open from the same connection changes nothing. The due time
    // is set under the same lock as the insertion, so the thread never sees an open channel with a
    // stale time.
    if (open && m_open.insert(connection).second && m_open.size() == 1) {
        m_due = std::chrono::steady_clock::now() + m_first;
        m_wake.notify_all();
    } else if (!open) {
        m_open.erase(connection);
    }
    return {};
}

bool NewsDesk::writeBodyFiles(const std::filesystem::path& root, const std::string& baseUrl,
                              std::string* error) const {
    std::vector<Headline> all = m_headlines;
    // Files for the pushes are written ahead of their sending, under today's date. The Chinese
    // list is enough because the path and the content depend on date and id, not on language.
    const auto pushes = pushedHeadlines(m_hours->today(SecurityUniverse::Exchange::HongKong), false);
    all.insert(all.end(), pushes.begin(), pushes.end());
    for (const Headline& headline : all) {
        const auto path = root / "Data" / "news" / "context" / std::to_string(headline.date) /
                          (std::to_string(headline.id) + ".txt");
        const std::string address = headline.hostileBody
                                        ? std::string(kHostileBody)
                                        : fmt::format("{}{}?id={}", baseUrl, kArticlePath, headline.id);
        Error failure;
        std::error_code made;
        // The result in `made` is not checked: if the directory is missing, the write below fails
        // and reports it.
        std::filesystem::create_directories(path.parent_path(), made);
        // The first failure ends the work and leaves the files already written in place. `error`
        // may be null when the caller does not want the reason.
        if (!AtomicFile::write(path, asBytes(address), &failure)) {
            if (error) *error = "cannot write " + path.string() + ": " + failure.description;
            return false;
        }
    }
    return true;
}

// The values are set without the mutex, so call this before start() and before a channel opens. A
// later change of `first` does not move a due time already set.
void NewsDesk::setPushTimes(std::chrono::milliseconds first, std::chrono::milliseconds interval) {
    m_first = first;
    m_interval = interval;
}

void NewsDesk::start(Pusher pusher, LanguageOf englishOf) {
    // Both callbacks are stored before the thread exists, so it can read them without a lock. Call
    // stop() before starting again, since assigning to a thread that is still joinable ends the
    // program.
    m_pusher = std::move(pusher);
    m_englishOf = std::move(englishOf);
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { run(); });
}

void NewsDesk::stop() {
    {
        std::lock_guard lock(m_mutex);
        // The flag is set under the mutex so that the thread cannot miss the wake-up between
        // testing its condition and going to sleep. Calling stop() again is harmless, but it must
        // not be called from the pusher on the desk's own thread, which would then join itself.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool NewsDesk::isChannelOpen(ConnectionId connection) const {
    std::lock_guard lock(m_mutex);
    return m_open.contains(connection);
}

// Takes no lock itself, because nextPush and run call it with m_mutex already held.
bool NewsDesk::hasPushesLeft() const {
    return !m_quiet && m_pushed < std::size(kPushes);
}

std::optional<std::pair<NewsDesk::Headline, NewsDesk::Headline>> NewsDesk::nextPush() {
    const auto now = m_hours->now(SecurityUniverse::Exchange::HongKong);
    std::lock_guard lock(m_mutex);
    if (!hasPushesLeft()) return std::nullopt;
    // A server pushes a headline once, as it comes out: a headline pushed again would be news again, and
    // the body files name each one's id.
    const auto made = [&](bool english) {
        Headline headline =
            headlineOf(kPushes[m_pushed], kFirstPushId + static_cast<int32_t>(m_pushed), now.date, english);
        // Hours and minutes as one number: 52,530 seconds are 14:35:30 and give 14 * 100 + 35 =
        // 1435.
        headline.time = static_cast<int16_t>(now.secondsOfDay / 3600 * 100 + now.secondsOfDay % 3600 / 60);
        return headline;
    };
    auto both = std::make_pair(made(false), made(true));
    // Both language versions come from one row and one moment, so the position advances once for
    // the pair.
    ++m_pushed;
    return both;
}

size_t NewsDesk::pushNext() {
    // The headline is used up here even if no channel is open or no delivery succeeds.
    const auto headline = nextPush();
    if (!headline) return 0;
    const Bytes chinese = FrameBuilder::frame(kTypePush, recordBytes(headline->first));
    const Bytes english = FrameBuilder::frame(kTypePush, recordBytes(headline->second));
    std::set<ConnectionId> open;
    {
        std::lock_guard lock(m_mutex);
        // The set is copied so that the callbacks run without the mutex. They may then take their
        // time or call back into the desk, and the erase below does not disturb the loop.
        open = m_open;
    }
    size_t delivered = 0;
    for (const ConnectionId connection : open) {
        const bool inEnglish = m_englishOf && m_englishOf(connection);
        if (m_pusher && m_pusher(connection, inEnglish ? english : chinese)) {
            ++delivered;
        } else {
            // A connection the pusher cannot reach is dropped and gets nothing more until it opens
            // the channel again. Without a pusher every open connection is dropped.
            std::lock_guard lock(m_mutex);
            m_open.erase(connection);
        }
    }
    return delivered;
}

void NewsDesk::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_open.empty() || !hasPushesLeft()) {
            // With no listener or nothing left to push the thread sleeps without a timeout.
            // Opening a channel wakes it through answer(), and stop() through the flag.
            m_wake.wait(lock, [&] { return m_stopping || (!m_open.empty() && hasPushesLeft()); });
            continue;
        }
        // True means that the desk is stopping or all channels closed, so the loop tests its state
        // again. False means that the due time came with a listener still present.
        if (m_wake.wait_until(lock, m_due, [&] { return m_stopping || m_open.empty(); })) continue;
        // The next push is timed from the start of this one, so slow deliveries do not add to the
        // interval.
        m_due = std::chrono::steady_clock::now() + m_interval;
        // pushNext locks the mutex itself, so it has to be released around the call.
        lock.unlock();
        pushNext();
        lock.lock();
    }
}

}  // namespace kq::localmarket
