#include "localmarket/NewsDesk.h"

#include "peers/FrameBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <spdlog/fmt/fmt.h>

namespace kq::localmarket {
namespace {

using peers::FrameBuilder;

constexpr int32_t kFirstId = 880001;
constexpr int32_t kFirstPushId = 990001;
// Records of one packet: the day's list goes in two.
constexpr size_t kFirstPacketRecords = 9;

struct Line {
    int16_t time;
    uint16_t msgType;
    const char* from;
    const char* headline;
};

// The day's list in the order it is sent, oldest first; four lack the marquee bit and one carries every
// optional block.
constexpr Line kDay[] = {
    {900, 0x0008, "港交所披露易", "【权益变动】汇丰控股(00005-HK)获大股东增持"},
    {915, 0x0008, "KTH资讯", "恒指高开0.5%，科技股普涨"},
    {920, 0x0001, "KTH资讯", "内部编辑稿，不上滚动栏"},
    {930, 0x0008, "KTH资讯", "今日暗盘：新股星河科技暗盘收涨12%"},
    {945, 0x0008, "KTH异动", "【异动股】腾讯控股(00700-HK)开盘急升4%"},
    {1000, 0x0000, "KTH资讯", "系统测试稿"},
    {1010, 0x0008, "KTH资讯", "新股AiPO：本周三只新股招股"},
    {1030, 0x000F, "KTH资讯", "美股盘前：苹果(AAPL-US)涨1%"},
    {1045, 0x0008, "KTH异动", "【异动股】贵州茅台(600519-SH)尾盘拉升"},
    {1100, 0x0008, "KTH资讯", "配售结果解析：康宁医疗一手中签率100%"},
    {1115, 0x0004, "KTH资讯", "内部摘要稿"},
    {1130, 0x0008, "KTH资讯", "港股午评：恒指半日涨1.2%"},
    {1300, 0x0008, "KTH异动", "【异动股】平安银行(000001-SZ)成交放大"},
    {1330, 0x0002, "KTH资讯", "内部分类稿"},
    {1400, 0x0008, "KTH资讯", "一图新股：远航集团招股详情"},
    {1430, 0x0008, "KTH资讯", "港元汇率持稳于7.8附近"},
    {1500, 0x0008, "KTH异动", "【异动股】阿里巴巴(BABA-US)盘前上涨"},
    {1530, 0x0008, "KTH资讯", "港股打新一周综述：五只新股上市"},
};
// The headline whose body file names a file instead of a page.
constexpr int32_t kHostileLine = 15;

constexpr Line kPushes[] = {
    {0, 0x0008, "KTH异动", "【异动股】腾讯控股(00700-HK)五分钟内急升2%"},
    {0, 0x0008, "KTH资讯", "今日暗盘：新股云海生物暗盘半日涨8%"},
    {0, 0x0008, "KTH异动", "【权益变动】友邦保险(01299-HK)回购股份"},
    {0, 0x0008, "KTH异动", "【异动股】苹果(AAPL-US)盘中急跌3%"},
    {0, 0x0001, "KTH资讯", "内部编辑稿"},
};

Bytes gb(std::string_view text) {
    return TextCodec::encode(text, TextEncoding::GB18030).value_or(Bytes{});
}

NewsDesk::Headline headlineOf(const Line& line, int32_t id, int32_t date) {
    NewsDesk::Headline headline;
    headline.id = id;
    headline.date = date;
    headline.time = line.time;
    headline.msgType = line.msgType;
    headline.from = line.from;
    headline.topic = "资讯";
    headline.headline = line.headline;
    return headline;
}

Bytes newsPacket(const std::vector<NewsDesk::Headline>& headlines, size_t begin, size_t end, bool finished) {
    FrameBuilder packet(NewsDesk::kTypeReply);
    packet.i32(-1).i32(static_cast<int32_t>(end - begin)).u8(finished ? 1 : 0);
    for (size_t i = begin; i < end; ++i)
        packet.bytes(NewsDesk::recordBytes(headlines[i]));
    return packet.build();
}

}  // namespace

NewsDesk::NewsDesk(std::shared_ptr<const MarketHours> hours) : m_hours(std::move(hours)) {
    const int32_t today = m_hours->today(SecurityUniverse::Exchange::HongKong);
    int32_t id = kFirstId;
    for (const Line& line : kDay) {
        m_headlines.push_back(headlineOf(line, id++, today));
    }
    m_headlines[kHostileLine].hostileBody = true;
}

std::optional<std::pair<std::string, std::string>> NewsDesk::articleOf(int32_t id) {
    const auto of = [id](const auto& lines, int32_t first) -> const Line* {
        const int64_t at = static_cast<int64_t>(id) - first;
        return at >= 0 && at < static_cast<int64_t>(std::size(lines)) ? &lines[static_cast<size_t>(at)]
                                                                      : nullptr;
    };
    const Line* line = of(kDay, kFirstId);
    if (!line) line = of(kPushes, kFirstPushId);
    if (!line) return std::nullopt;
    return std::pair<std::string, std::string>(line->headline, line->from);
}

NewsDesk::~NewsDesk() {
    stop();
}

std::vector<NewsDesk::Headline> NewsDesk::pushedHeadlines(int32_t date) {
    std::vector<Headline> out;
    int32_t id = kFirstPushId;
    for (const Line& line : kPushes)
        out.push_back(headlineOf(line, id++, date));
    return out;
}

Bytes NewsDesk::recordBytes(const Headline& headline) {
    FrameBuilder record(0);
    record.u8(1).i32(headline.id).i32(headline.date).i16(headline.time).i16(0).u16(headline.msgType);
    for (const std::string* text : {&headline.from, &headline.topic, &headline.headline}) {
        const Bytes bytes = gb(*text);
        record.u16(static_cast<uint16_t>(bytes.size())).bytes(bytes);
    }
    const Bytes body = gb(headline.headline);
    record.i32(static_cast<int32_t>(body.size())).bytes(body).i32(0);
    if (headline.msgType & 0x0001) record.i32(2).i32(700).i32(5).u8(0);
    if (headline.msgType & 0x0002) {
        const Bytes tag = gb("港股");
        record.i16(1).i32(1).u16(static_cast<uint16_t>(tag.size())).bytes(tag).bytes(Bytes(11, 0));
    }
    if (headline.msgType & 0x0004) {
        const Bytes summary = gb("摘要");
        record.u16(static_cast<uint16_t>(summary.size())).bytes(summary);
    }
    return record.body();
}

std::vector<Bytes> NewsDesk::answer(ConnectionId connection, int16_t type, ByteView frame) {
    if (type == kTypeRequest) {
        if (m_quiet) return {newsPacket(m_headlines, 0, 0, true)};
        return {newsPacket(m_headlines, 0, kFirstPacketRecords, false),
                newsPacket(m_headlines, kFirstPacketRecords, m_headlines.size(), true)};
    }
    // 7 bytes: the head and the action.
    if (type != kTypeChannel || frame.size() < 7) return {};
    const bool open = frame[6] != 0;
    std::lock_guard lock(m_mutex);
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
    const auto pushes = pushedHeadlines(m_hours->today(SecurityUniverse::Exchange::HongKong));
    all.insert(all.end(), pushes.begin(), pushes.end());
    for (const Headline& headline : all) {
        const auto path = root / "Data" / "news" / "context" / std::to_string(headline.date) /
                          (std::to_string(headline.id) + ".txt");
        const std::string address = headline.hostileBody
                                        ? std::string(kHostileBody)
                                        : fmt::format("{}{}?id={}", baseUrl, kArticlePath, headline.id);
        Error failure;
        std::error_code made;
        std::filesystem::create_directories(path.parent_path(), made);
        if (!AtomicFile::write(path, asBytes(address), &failure)) {
            if (error) *error = "cannot write " + path.string() + ": " + failure.description;
            return false;
        }
    }
    return true;
}

void NewsDesk::setPushTimes(std::chrono::milliseconds first, std::chrono::milliseconds interval) {
    m_first = first;
    m_interval = interval;
}

void NewsDesk::start(Pusher pusher) {
    m_pusher = std::move(pusher);
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { run(); });
}

void NewsDesk::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool NewsDesk::isChannelOpen(ConnectionId connection) const {
    std::lock_guard lock(m_mutex);
    return m_open.contains(connection);
}

bool NewsDesk::hasPushesLeft() const {
    return !m_quiet && m_pushed < std::size(kPushes);
}

std::optional<NewsDesk::Headline> NewsDesk::nextPush() {
    const auto now = m_hours->now(SecurityUniverse::Exchange::HongKong);
    std::lock_guard lock(m_mutex);
    if (!hasPushesLeft()) return std::nullopt;
    // A server pushes a headline once, as it comes out: a headline pushed again would be news again, and
    // the body files name each one's id.
    Headline headline =
        headlineOf(kPushes[m_pushed], kFirstPushId + static_cast<int32_t>(m_pushed), now.date);
    headline.time = static_cast<int16_t>(now.secondsOfDay / 3600 * 100 + now.secondsOfDay % 3600 / 60);
    ++m_pushed;
    return headline;
}

size_t NewsDesk::pushNext() {
    const auto headline = nextPush();
    if (!headline) return 0;
    const Bytes frame = FrameBuilder::frame(kTypePush, recordBytes(*headline));
    std::set<ConnectionId> open;
    {
        std::lock_guard lock(m_mutex);
        open = m_open;
    }
    size_t delivered = 0;
    for (const ConnectionId connection : open) {
        if (m_pusher && m_pusher(connection, frame)) {
            ++delivered;
        } else {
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
            m_wake.wait(lock, [&] { return m_stopping || (!m_open.empty() && hasPushesLeft()); });
            continue;
        }
        if (m_wake.wait_until(lock, m_due, [&] { return m_stopping || m_open.empty(); })) continue;
        m_due = std::chrono::steady_clock::now() + m_interval;
        lock.unlock();
        pushNext();
        lock.lock();
    }
}

}  // namespace kq::localmarket
