/*
 * Turns a request's fields into a framed XML document and logs it on the way out. A request's tree
 * is built with rootElement, addElements and extraElement and handed to finish, which serializes
 * it, logs it through packageData and puts the inner frame round it. The rest prepares text for
 * the log: secrets and chosen attribute values are replaced in copies, so the framed bytes keep
 * the real values.
 */
#include "trade/messages/BaseReq.h"

#include "platform/ByteWriter.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeXml.h"

#include <string>

namespace kq {
namespace {

// An empty `what` would be found again at every position and the loop would not end. The search
// goes on behind the inserted text, so a secret made of asterisks isn't found again inside its own
// mask.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) {
        return;
    }
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

Bytes BaseReq::toData() const {
    return {};
}

TradeXmlElement BaseReq::elementWithName(std::string_view name, const std::optional<std::string>& value) {
    return TradeXmlElement(std::string(name), value.value_or(std::string()));
}

TradeXmlElement BaseReq::elementWithName(std::string_view name) {
    return TradeXmlElement(std::string(name));
}

std::string BaseReq::documentWithrootElement(const TradeXmlElement& root) {
    return TradeXml::serialize(root);
}

std::string BaseReq::maskSecret(std::string text, const std::optional<std::string>& secret) {
    if (!secret || secret->empty()) {
        return text;
    }
    // The document form first: the escaped text contains the typed one only where nothing was escaped.
    const std::string clean = TradeXml::removeIllegalCharacters(*secret);
    replaceAll(text, TradeXml::escaped(clean, false), kMask);
    replaceAll(text, TradeXml::escaped(clean, true), kMask);
    replaceAll(text, clean, kMask);
    // Finds something new only when the typed secret held characters that were removed from
    // `clean`.
    replaceAll(text, *secret, kMask);
    return text;
}

std::string BaseReq::maskAttribute(std::string text, std::string_view name, std::string_view replacement) {
    return replaceAttributeValues(std::move(text), name, [&](size_t) { return std::string(replacement); });
}

std::string BaseReq::base64LengthOnly(std::string text, std::string_view name) {
    return replaceAttributeValues(std::move(text), name, [](size_t length) {
        if (length == 0) {
            return std::string();
        }
        std::string digits = std::to_string(length);
        // Works from the right, so an inserted comma doesn't shift the places still to come:
        // 1234567 becomes 1234,567 and then 1,234,567, while 999 gets none.
        for (size_t mark = digits.size(); mark > 3; mark -= 3) {
            digits.insert(mark - 3, ",");
        }
        return "[Base64, " + digits + " bytes]";
    });
}

std::string BaseReq::replaceAttributeValues(std::string text, std::string_view name,
                                            const std::function<std::string(size_t length)>& shown) {
    // The leading space makes the whole name count: looking for `id` doesn't hit `user_id`.
    const std::string opening = " " + std::string(name) + "=\"";
    // A value is written escaped, so its closing quote is the first one after the opening.
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        const size_t begin = at + opening.size();
        const size_t end = text.find('"', begin);
        if (end == std::string::npos) {
            break;
        }
        const std::string value = shown(end - begin);
        text.replace(begin, end - begin, value);
        // Steps past the closing quote, so the replacement itself is not searched.
        at = begin + value.size() + 1;
    }
    return text;
}

std::string BaseReq::maskedForLog(std::string text) const {
    // A request carries the session as a reply does, and is masked the same way.
    return BaseRes::maskedForLog(maskSecret(std::move(text), m_password));
}

std::string BaseReq::sessionForLog() const {
    if (!m_session || m_session->empty()) {
        return "-";
    }
    return Crypto::sha256Hex(asBytes(*m_session)).substr(0, kSessionDigestLength);
}

void BaseReq::logPasswordDesensitization(const std::string& text) const {
    KQ_LOG_INFO("交易req:{} msgnum {} of {} bytes, session {}", BaseRes::rootNameForLog(text), m_msgnum,
                text.size(), sessionForLog());
    KQ_LOG_DEBUG("交易req:\n{}", maskedForLog(text));
}

// The first number counts the whole frame, itself included, and the second only the document: 100
// bytes of XML give 110, the type, 100 and then the text. Both are byte counts, not characters,
// and have to fit an int32.
Bytes BaseReq::innerFrame(uint16_t type, std::string_view document) {
    ByteWriter writer(kInnerHeadSize + document.size());
    writer.writeInt32(static_cast<int32_t>(document.size() + kInnerHeadSize));
    writer.writeUInt16(type);
    writer.writeInt32(static_cast<int32_t>(document.size()));
    writer.writeBytes(asBytes(document));
    return writer.take();
}

Bytes BaseReq::packageData(const std::string& text) const {
    logPasswordDesensitization(text);
    return innerFrame(kInnerTypeRequest, text);
}

// Reads the message number at once, so it has to be set before the document is built.
TradeXmlElement BaseReq::rootElement(std::string_view name) const {
    TradeXmlElement root{std::string(name)};
    root.addAttribute("msgnum", std::to_string(m_msgnum));
    return root;
}

// The pointers are followed without a test, so each has to point to a field that lives through the
// call; the field itself may be unset.
void BaseReq::addElements(TradeXmlElement& root, Fields fields) {
    for (const auto& [name, value] : fields) {
        root.addChild(elementWithName(name, *value));
    }
}

TradeXmlElement BaseReq::extraElement(Fields fields) {
    TradeXmlElement extra = elementWithName("extra");
    for (const auto& [name, value] : fields) {
        extra.addAttribute(std::string(name), value->value_or(std::string()));
    }
    return extra;
}

Bytes BaseReq::finish(const TradeXmlElement& root) const {
    return packageData(documentWithrootElement(root));
}

}  // namespace kq
