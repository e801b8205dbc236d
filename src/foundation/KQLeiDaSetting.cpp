/*
 * Archives the radar settings under fixed keys and reads them back, telling an archive with none
 * of those keys from one that lacks only some.
 */
#include "foundation/KQLeiDaSetting.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kq {

namespace {

// Has to name the same keys as encodeWithCoder and initWithCoder; they serve only to detect an
// archive that holds no settings.
constexpr std::array<std::string_view, 7> kLeiDaKeys = {"Jiben",      "Stock",       "Qihuo",      "Ziqidong",
                                                        "NumberOfBi", "filterIndex", "IsHaveSound"};

}  // namespace

void KQLeiDaSetting::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeBool(m_Jiben, "Jiben");
    coder.encodeBool(m_Stock, "Stock");
    coder.encodeBool(m_Qihuo, "Qihuo");
    coder.encodeBool(m_Ziqidong, "Ziqidong");
    coder.encodeInt32(m_NumberOfBi, "NumberOfBi");
    coder.encodeInt32(static_cast<int32_t>(m_filterIndex), "filterIndex");
    coder.encodeBool(m_IsHaveSound, "IsHaveSound");
}

bool KQLeiDaSetting::initWithCoder(const KeyedUnarchiver& coder) {
    const bool holdsAny = std::any_of(kLeiDaKeys.begin(), kLeiDaKeys.end(),
                                      [&](std::string_view key) { return coder.containsKey(key); });
    // Without this case the decodes below would switch everything off instead of giving the
    // defaults.
    if (!holdsAny) {
        *this = KQLeiDaSetting();
        return true;
    }
    m_Jiben = coder.decodeBool("Jiben");
    m_Stock = coder.decodeBool("Stock");
    m_Qihuo = coder.decodeBool("Qihuo");
    m_Ziqidong = coder.decodeBool("Ziqidong");
    m_NumberOfBi = coder.decodeInt32("NumberOfBi");
    // Keeps the low 16 bits of whatever was stored: 15 stays 15, 65551 (65536 + 15) also gives 15,
    // and -1 gives 65535.
    m_filterIndex = static_cast<uint16_t>(static_cast<uint32_t>(coder.decodeInt32("filterIndex")) & 0xFFFFu);
    m_IsHaveSound = coder.decodeBool("IsHaveSound");
    return true;
}

}  // namespace kq
