#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"

#include "marketdata/messages/history/JoinedPacket.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "platform/ByteReader.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

namespace {

// A minute bar as the archive keeps it. The bar record itself knows nothing of archives; the minute
// archive is the only place that stores bars of this kind, so the keys live here.
class ArchivedMinuteBar : public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "DayBarDiao";

    ArchivedMinuteBar() = default;
    explicit ArchivedMinuteBar(std::shared_ptr<DayBarDiao> bar) : m_bar(std::move(bar)) {}

    std::shared_ptr<DayBarDiao> bar() const { return m_bar; }

    std::string classNameForCoder() const override { return std::string(kClassName); }

    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeInt32(m_bar->date(), "date");
        coder.encodeInt32(m_bar->time(), "time");
        coder.encodeFloat(m_bar->open(), "open");
        coder.encodeFloat(m_bar->high(), "high");
        coder.encodeFloat(m_bar->low(), "low");
        coder.encodeFloat(m_bar->close(), "close");
        coder.encodeFloat(m_bar->avgPrice(), "avgPrice");
        coder.encodeDouble(m_bar->share(), "share");
        coder.encodeDouble(m_bar->turnover(), "turnover");
    }

    bool initWithCoder(const KeyedUnarchiver& coder) override {
        m_bar = std::make_shared<DayBarDiao>();
        m_bar->setDate(coder.decodeInt32("date"));
        m_bar->setTime(coder.decodeInt32("time"));
        m_bar->setOpen(coder.decodeFloat("open"));
        m_bar->setHigh(coder.decodeFloat("high"));
        m_bar->setLow(coder.decodeFloat("low"));
        m_bar->setClose(coder.decodeFloat("close"));
        m_bar->setAvgPrice(coder.decodeFloat("avgPrice"));
        m_bar->setShare(coder.decodeDouble("share"));
        m_bar->setTurnover(coder.decodeDouble("turnover"));
        return true;
    }

private:
    std::shared_ptr<DayBarDiao> m_bar;
};

}  // namespace

VEZItemHisDataMinuteResponse::VEZItemHisDataMinuteResponse() = default;
VEZItemHisDataMinuteResponse::~VEZItemHisDataMinuteResponse() = default;

std::shared_ptr<VEZItemHisDataMinuteResponse> VEZItemHisDataMinuteResponse::objectWithData(ByteView frame) {
    return VEZBaseResponse::objectWithData<VEZItemHisDataMinuteResponse>(frame);
}

bool VEZItemHisDataMinuteResponse::appendData(ByteView frame) {
    const JoinedPacket packet(frame, kHeaderSize);
    if (packet.type() != kReplyType) {
        return false;
    }
    if (!m_itemCode) {
        m_itemCode = packet.itemCode();
    }
    ByteReader fields(packet.headerFields());
    m_priceType = fields.readInt32();
    m_periodArg = fields.readInt32();
    if (const auto last = packet.isLast()) {
        setFinished(*last);
    }
    const auto groups = packet.count();
    if (!groups) {
        return false;
    }
    ByteReader body(packet.body());
    for (int32_t group = 0; group < *groups; ++group) {
        ++m_dayCount;
        const int32_t date = body.readInt32();
        const int32_t bars = body.readInt32();
        // A negative bar count cannot be laid out: the packet is inconsistent.
        if (body.failed() || bars < 0 || static_cast<size_t>(bars) > body.remaining() / kBarSize) {
            return false;
        }
        for (int32_t i = 0; i < bars; ++i) {
            auto bar = DayBarDiao::objectWithStruct(body.readView(kBarSize));
            if (!bar) {
                return false;
            }
            bar->setDate(date);
            m_days.push_back(std::move(bar));
        }
    }
    return true;
}

std::string VEZItemHisDataMinuteResponse::description() const {
    return "type:" + std::to_string(type()) + " code:" + m_itemCode.value_or("(null)") +
           " period:" + std::to_string(m_periodArg) + " priceType:" + std::to_string(m_priceType) +
           " dayCount:" + std::to_string(m_dayCount) + " days:" + std::to_string(m_days.size()) +
           " finished:" + (isFinished() ? "1" : "0");
}

void VEZItemHisDataMinuteResponse::encodeWithCoder(KeyedArchiver& coder) const {
    std::vector<ArchivedMinuteBar> archived;
    archived.reserve(m_days.size());
    for (const auto& bar : m_days) {
        if (bar) {
            archived.emplace_back(bar);
        }
    }
    std::vector<const KeyedCoding*> objects;
    objects.reserve(archived.size());
    for (const auto& bar : archived) {
        objects.push_back(&bar);
    }
    coder.encodeObjectArray(objects, kKeyDays);
    coder.encodeInt32(m_dayCount, kKeyDayCount);
}

bool VEZItemHisDataMinuteResponse::initWithCoder(const KeyedUnarchiver& coder) {
    m_days.clear();
    if (const auto archived = coder.decodeArrayOfObjectsOfClass<ArchivedMinuteBar>(kKeyDays)) {
        m_days.reserve(archived->size());
        for (const auto& bar : *archived) {
            m_days.push_back(bar->bar());
        }
    }
    m_dayCount = coder.decodeInt32(kKeyDayCount);
    return true;
}

}  // namespace kq
