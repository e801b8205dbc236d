#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"

namespace kq {

// A keyed property list and its packed form, the extended domain block: keys are either 16-bit property
// numbers (key form 0) or names (key form 1), each with one value held as text. The item-properties
// exchange packs its keys into a request block and reads keys and values back from the reply's block.
//
// Block: int32 total length (itself and the closing zero included), uint8 key form, uint8 block kind
// (0 keys only, 1 keys and values), int32 entry count, the entries, one closing zero byte.
class TK_DomainExt {
public:
    static constexpr uint8_t kPropNameTypeID = 0;
    static constexpr uint8_t kPropNameTypeName = 1;
    static constexpr uint8_t kPackageRequest = 0;
    static constexpr uint8_t kPackageAll = 1;
    // Decimals a value may be formatted with.
    static constexpr int32_t kMaxDigitNumb = 10;

    explicit TK_DomainExt(uint8_t propNameType = kPropNameTypeID);

    uint8_t propNameType() const { return m_propNameType; }
    void setPropNameType(uint8_t propNameType) { m_propNameType = propNameType; }
    // Numbers as they were added, or as unpacked: the wire's 16 bits read as signed.
    const std::vector<int32_t>& propsID() const { return m_propsID; }
    const std::vector<std::string>& propsName() const { return m_propsName; }
    const std::vector<std::string>& propsVal() const { return m_propsVal; }

    // Key form 0 only. The value as a whole number, with 0 as the empty text (the "%.d" form).
    bool addPropWithPropsID(uint16_t propID, int32_t val);
    // Key form 0 only. The value with `digitNumb` decimals, clamped to 0..10.
    bool addPropWithPropsID(uint16_t propID, double val, int32_t digitNumb);
    // Key form 1 only, and only for a non-empty name without zero bytes (a zero would end it on the wire).
    bool addPropWithPorpsName(std::string_view propName, double val, int32_t digitNumb);

    // Keys of the object's key form; 0 for a form that is neither.
    size_t getPropsNameSize() const;
    // Entries that have both a key and a value.
    size_t getPropsSize() const;

    std::optional<Bytes> packageRequest() const { return packageWithPkgType(kPackageRequest); }
    std::optional<Bytes> packageAll() const { return packageWithPkgType(kPackageAll); }
    // Nothing for an unknown block kind or key form, and for a full block with more values than keys.
    std::optional<Bytes> packageWithPkgType(uint8_t pkgType) const;

    // Replaces the three lists with what `data` holds, read in the block's own key form; propNameType()
    // stays as it is. A value or name that is not valid UTF-8 is left out. False, with nothing changed,
    // when the block is shorter than its length field, names an unknown key form, or an entry would run
    // past the block's end.
    bool dePackage(ByteView data);

    // Key form 0 and every list emptied.
    void reInit();

private:
    static std::string formatValue(double val, int32_t digitNumb);

    uint8_t m_propNameType;
    std::vector<int32_t> m_propsID;
    std::vector<std::string> m_propsName;
    std::vector<std::string> m_propsVal;
};

}  // namespace kq
