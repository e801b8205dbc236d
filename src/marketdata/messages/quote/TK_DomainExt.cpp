/*
 * Packs a property list into one length-prefixed block and parses such a block back. The add
 * methods append a key and its value together, so the two share an index, and the key form decides
 * which key list takes part. Packing writes the head with a provisional length, then the entries
 * and the closing zero, and fills in the length last. Unpacking collects everything in local lists
 * and moves them into the object only after the last entry has been read.
 */
#include "marketdata/messages/quote/TK_DomainExt.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace kq {
namespace {

// 4 bytes of length, 1 of key form, 1 of block kind and 4 of entry count; the first entry starts
// at this offset.
constexpr size_t kBlockHeadSize = 10;
constexpr size_t kLengthSize = 4;
constexpr int32_t kMaxEntryCount = std::numeric_limits<int32_t>::max();

// The text from `position` up to its zero byte, which must lie inside `block`; `position` moves past
// the zero. Nothing when the block ends first.
std::optional<ByteView> readZeroTerminated(ByteView block, size_t& position) {
    // `position` must not exceed the block's size. When it equals the size, the range is empty and
    // the search ends in the no-terminator case.
    const auto begin = block.begin() + static_cast<std::ptrdiff_t>(position);
    const auto zero = std::find(begin, block.end(), uint8_t{0});
    if (zero == block.end()) {
        return std::nullopt;
    }
    const size_t length = static_cast<size_t>(zero - begin);
    const ByteView text = block.subspan(position, length);
    // One more than the text length, to step over the zero: "AB" and its zero at position 10 leave
    // `position` at 13.
    position += length + 1;
    return text;
}

// `text` must hold no zero byte itself, or a reader would end it early and take the rest for the
// next field.
void writeZeroTerminated(ByteWriter& writer, std::string_view text) {
    writer.writeBytes(asBytes(text));
    writer.writeUInt8(0);
}

}  // namespace

TK_DomainExt::TK_DomainExt(uint8_t propNameType) : m_propNameType(propNameType) {
    m_propsID.reserve(8);
    m_propsName.reserve(8);
    m_propsVal.reserve(8);
}

bool TK_DomainExt::addPropWithPropsID(uint16_t propID, int32_t val) {
    if (m_propNameType != kPropNameTypeID) {
        return false;
    }
    // The key form is checked before either list is touched, so a refused call leaves keys and
    // values in step.
    m_propsID.push_back(propID);
    // "%.d": precision 0 prints no digit at all for 0.
    m_propsVal.push_back(val == 0 ? std::string() : std::to_string(val));
    return true;
}

bool TK_DomainExt::addPropWithPropsID(uint16_t propID, double val, int32_t digitNumb) {
    if (m_propNameType != kPropNameTypeID) {
        return false;
    }
    m_propsID.push_back(propID);
    m_propsVal.push_back(formatValue(val, digitNumb));
    return true;
}

bool TK_DomainExt::addPropWithPorpsName(std::string_view propName, double val, int32_t digitNumb) {
    if (m_propNameType != kPropNameTypeName || propName.empty() ||
        propName.find('\0') != std::string_view::npos) {
        return false;
    }
    // The view is copied into an owned string, so the caller's buffer need not outlive the call.
    m_propsName.emplace_back(propName);
    m_propsVal.push_back(formatValue(val, digitNumb));
    return true;
}

size_t TK_DomainExt::getPropsNameSize() const {
    switch (m_propNameType) {
    case kPropNameTypeID:
        return m_propsID.size();
    case kPropNameTypeName:
        return m_propsName.size();
    default:
        return 0;
    }
}

size_t TK_DomainExt::getPropsSize() const {
    // The smaller count bounds the index for both lists: 3 keys and 2 values give 2.
    return std::min(getPropsNameSize(), m_propsVal.size());
}

std::optional<Bytes> TK_DomainExt::packageWithPkgType(uint8_t pkgType) const {
    if (pkgType != kPackageRequest && pkgType != kPackageAll) {
        return std::nullopt;
    }
    const bool full = pkgType == kPackageAll;
    // A keys-only block counts keys and ignores values. For a full block the count is the smaller
    // of the two, so the test below fails just when values outnumber keys: 2 keys and 3 values are
    // refused, while 3 keys and 2 values pack 2 entries.
    const size_t count = full ? getPropsSize() : getPropsNameSize();
    if (full && count != m_propsVal.size()) {
        return std::nullopt;
    }
    if (m_propNameType != kPropNameTypeID && m_propNameType != kPropNameTypeName) {
        return std::nullopt;
    }
    if (count >= static_cast<size_t>(kMaxEntryCount)) {
        return std::nullopt;
    }
    ByteWriter writer(64);
    // Holds the place of the total length, which is unknown until the variable-length entries are
    // written.
    writer.writeInt32(0);
    writer.writeUInt8(m_propNameType);
    writer.writeUInt8(pkgType);
    writer.writeInt32(static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        if (m_propNameType == kPropNameTypeID) {
            // Unpacked numbers may be negative, and the mask restores their 16 wire bits: -1 goes
            // out as 0xFFFF.
            writer.writeUInt16(static_cast<uint16_t>(m_propsID[i] & 0xFFFF));
        } else {
            writeZeroTerminated(writer, m_propsName[i]);
        }
        if (full) {
            writeZeroTerminated(writer, m_propsVal[i]);
        }
    }
    // Written before the length is patched, because the total includes it; a block without entries
    // is 10 + 1 = 11 bytes.
    writer.writeUInt8(0);
    if (writer.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    writer.patchInt32At(0, static_cast<int32_t>(writer.size()));
    return writer.take();
}

bool TK_DomainExt::dePackage(ByteView data) {
    if (data.size() < kLengthSize) {
        return false;
    }
    ByteReader head(data);
    // Signed, so a negative length fails the minimum test below before it is converted to size_t
    // for the comparison with the data size.
    const int32_t totalLength = head.readInt32();
    // The head must lie inside the block it describes; everything after it is read within the block only.
    if (totalLength < static_cast<int32_t>(kBlockHeadSize) ||
        data.size() < static_cast<size_t>(totalLength)) {
        return false;
    }
    const ByteView block = data.first(static_cast<size_t>(totalLength));
    const uint8_t keyForm = block[4];
    // A kind other than 1 is read as keys only; it is not rejected.
    const bool full = block[5] == kPackageAll;
    ByteReader countReader(block.subspan(6, 4));
    const int32_t count = countReader.readInt32();
    if ((keyForm != kPropNameTypeID && keyForm != kPropNameTypeName) || count >= kMaxEntryCount) {
        return false;
    }

    std::vector<int32_t> ids;
    std::vector<std::string> names;
    std::vector<std::string> values;
    size_t position = kBlockHeadSize;
    // A count of 0 or below runs no pass: the lists end up empty and the call succeeds.
    for (int32_t i = 0; i < count; ++i) {
        if (keyForm == kPropNameTypeID) {
            // `position` never passes the block's end, since both kinds of read check before they
            // advance, so this unsigned subtraction cannot wrap.
            if (block.size() - position < sizeof(int16_t)) {
                return false;
            }
            ByteReader key(block.subspan(position, sizeof(int16_t)));
            // Sign-extended into the int32 list: a key packed as 40000 comes back as -25536.
            ids.push_back(key.readInt16());
            position += sizeof(int16_t);
        } else {
            const auto name = readZeroTerminated(block, position);
            if (!name) {
                return false;
            }
            if (auto text = TextCodec::decode(*name, TextEncoding::UTF8)) {
                names.push_back(std::move(*text));
            }
        }
        if (full) {
            const auto value = readZeroTerminated(block, position);
            if (!value) {
                return false;
            }
            if (auto text = TextCodec::decode(*value, TextEncoding::UTF8)) {
                values.push_back(std::move(*text));
            }
        }
    }
    // All failure returns lie above this point, which is what keeps the old lists intact when a
    // block is bad.
    m_propsID = std::move(ids);
    m_propsName = std::move(names);
    m_propsVal = std::move(values);
    return true;
}

void TK_DomainExt::reInit() {
    m_propNameType = kPropNameTypeID;
    m_propsID.clear();
    m_propsName.clear();
    m_propsVal.clear();
}

std::string TK_DomainExt::formatValue(double val, int32_t digitNumb) {
    // A negative digit count becomes 0 and 25 becomes 10.
    const int decimals = std::clamp(digitNumb, 0, kMaxDigitNumb);
    // The first call only measures; its result excludes the terminator. For 3.14159 with 2
    // decimals it is 4, the buffer gets 5 bytes, and the resize below drops the terminator to
    // leave "3.14".
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, val);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, val);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace kq
