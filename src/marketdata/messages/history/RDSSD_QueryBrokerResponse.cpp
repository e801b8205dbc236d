#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "marketdata/model/records/FloatText.h"
#include "platform/ByteReader.h"
#include "platform/NestingLimit.h"
#include "platform/TextCodec.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <mutex>

namespace kq {
namespace {

constexpr size_t kStockCodeOffset = 10;
constexpr size_t kStockCodeWidth = 11;

constexpr int16_t kHoldingsTypes[] = {12103, 12105, 12107, 12119};

// No network, no DTD loading, no entity substitution; encoding declarations are ignored because the body
// has already been decoded to UTF-8. Errors stay in the parser context instead of reaching stderr.
constexpr int kXmlOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

struct XmlCharFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view withoutLeadingSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// The text's leading decimal integer, clamped to int32; 0 when it starts with none.
int32_t leadingInteger(std::string_view text) {
    text = withoutLeadingSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = std::min<int64_t>(value * 10 + (c - '0'), int64_t{INT32_MAX} + 1);
    }
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The text's leading decimal number as float32; 0 when it starts with none. Magnitudes beyond float32
// become infinite, those below its smallest become 0.
float leadingFloat(std::string_view text) {
    const double value = FloatText::leadingValue(text);
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// The text's UTF-8 bytes in a zero-padded field; a character that would cross the field's end is left out
// whole, so the field always reads back as text.
template <size_t N>
void fillField(std::array<uint8_t, N>& field, std::string_view text) {
    field.fill(0);
    if (const auto bytes = TextCodec::encodeFitting(text, TextEncoding::UTF8, N)) {
        std::copy(bytes->begin(), bytes->end(), field.begin());
    }
}

// The text content of the first direct child element of `parent` named `name`.
std::optional<std::string> childText(const xmlNode* parent, const char* name) {
    for (const xmlNode* child = parent->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !xmlStrEqual(child->name, BAD_CAST name)) {
            continue;
        }
        const XmlCharPtr content(xmlNodeGetContent(child));
        if (!content) {
            return std::string();
        }
        return std::string(reinterpret_cast<const char*>(content.get()));
    }
    return std::nullopt;
}

BrokerHolderRecord holderRecord(const xmlNode* row, int16_t type) {
    BrokerHolderRecord record;
    auto value = [row](const char* name) -> std::optional<std::string> {
        auto text = childText(row, name);
        if (text) {
            *text = std::string(trimmed(*text));
        }
        return text;
    };
    auto number = [&value](const char* name) {
        const auto text = value(name);
        return text ? leadingFloat(*text) : 0.0f;
    };
    if (const auto text = value("pd")) {
        record.dwPublishDate = leadingInteger(*text);
    }
    if (const auto text = value("sc")) {
        fillField(record.ItemCode, *text);
    }
    if (const auto text = value(type == RDSSD_QueryBrokerResponse::kHoldingChangesType ? "st" : "sn")) {
        fillField(record.BrokerCode, *text);
    }
    record.fHoldShare = number("hs");
    record.fHoldPer = number("ip");
    record.dayQty = number("dq");
    record.dayPer = number("dp");
    record.weekQty = number("wq");
    record.weekPer = number("wp");
    record.monthQty = number("mq");
    record.monthPer = number("mp");
    return record;
}

// The server does not escape ampersands in names, so every one is taken literally. This also means no
// entity or character reference can reach the parser.
std::string escapeAmpersands(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '&') {
            escaped += "&amp;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

XmlDocPtr parseDocument(const std::string& text) {
    // Safe to call more than once and from any thread; sets up nothing other users of libxml2 depend on.
    static std::once_flag initialized;
    std::call_once(initialized, [] { xmlInitParser(); });
    if (text.size() > static_cast<size_t>(INT_MAX) ||
        !NestingLimit::xmlWithin(text, RDSSD_QueryBrokerResponse::kMaxDocumentDepth)) {
        return nullptr;
    }
    return XmlDocPtr(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kXmlOptions));
}

}  // namespace

bool RDSSD_QueryBrokerResponse::isHoldingsType(int16_t type) {
    return std::find(std::begin(kHoldingsTypes), std::end(kHoldingsTypes), type) != std::end(kHoldingsTypes);
}

std::shared_ptr<RDSSD_QueryBrokerResponse> RDSSD_QueryBrokerResponse::objectWithData(ByteView frame) {
    if (frame.size() < kHeadSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSSD_QueryBrokerResponse>(frame);
    ByteReader reader(frame);
    reader.skip(kStockCodeOffset);
    reply->m_stockCode = reader.readOptionalFixedText(kStockCodeWidth, TextEncoding::UTF8);
    reply->m_brokerCode = reader.readOptionalFixedText(HistoryWire::kBrokerCodeSize, TextEncoding::GB18030);
    if (frame.size() > kHeadSize && isHoldingsType(reply->type())) {
        reply->m_holderArray = parseData(frame.subspan(kHeadSize), reply->type());
    }
    return reply;
}

RDSSD_QueryBrokerResponse::HolderArray RDSSD_QueryBrokerResponse::parseData(ByteView body, int16_t type) {
    HolderArray holders;
    const auto end = std::find(body.begin(), body.end(), uint8_t{0});
    const auto text =
        TextCodec::decode(body.first(static_cast<size_t>(end - body.begin())), TextEncoding::GB18030);
    if (!text) {
        return holders;
    }
    const XmlDocPtr doc = parseDocument(escapeAmpersands(*text));
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root || !xmlStrEqual(root->name, BAD_CAST "body")) {
        return holders;
    }
    for (const xmlNode* row = root->children; row; row = row->next) {
        if (row->type != XML_ELEMENT_NODE || !xmlStrEqual(row->name, BAD_CAST "row")) {
            continue;
        }
        auto holder = std::make_shared<VEZ_QueryBroker_BrokerHolder>();
        holder->setType(type);
        holder->setHolder(holderRecord(row, type));
        holders.push_back(std::move(holder));
    }
    return holders;
}

std::string RDSSD_QueryBrokerResponse::description() const {
    return fmt::format("{} {} {} rows {}", type(), m_stockCode.value_or(std::string()),
                       m_brokerCode.value_or(std::string()),
                       m_holderArray ? fmt::format("{}", m_holderArray->size()) : std::string("-"));
}

}  // namespace kq
