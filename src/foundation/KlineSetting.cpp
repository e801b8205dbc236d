/*
 * Writes the chart choices to a keyed archive and reads them back. Both directions must use the
 * same key strings, since a renamed key makes stored choices unreadable. Reading ends with repairs
 * that turn absent or zero values into usable ones.
 */
#include "foundation/KlineSetting.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

void KlineSetting::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_selectTab, "selectTab");
    coder.encodeInt32(m_klineTag, "klineTag");
    coder.encodeInt64(m_fuquanType, "fuquanType");
    coder.encodeBool(m_symmetricFigure, "symmetricFigure");
    coder.encodeInt64(m_klineJSZBType, "klineJSZBType");
    coder.encodeInt64(m_klineZBType, "klineZBType");
    coder.encodeInt64(m_tickJSZBType, "tickJSZBType");
    coder.encodeInt64(m_tickZBType, "tickZBType");
    coder.encodeInt64(m_fsJSZBType, "fsJSZBType");
    coder.encodeInt64(m_fsZBType, "fsZBType");
    coder.encodeInt32(m_lztuType, "lztuType");
    coder.encodeBool(m_mutipJSZB, "mutipJSZB");
    // A setting whose marker was cleared is written without the key, and the next decoding then
    // resets its time-sharing overlay.
    if (m_strFSZBType) {
        coder.encodeString(*m_strFSZBType, "strFSZBType");
    }
}

bool KlineSetting::initWithCoder(const KeyedUnarchiver& coder) {
    // Decoding starts from zeros, not from the defaults: a missing key reads 0 and the rules below mend it.
    m_selectTab = static_cast<int16_t>(coder.decodeInt64("selectTab"));
    m_klineTag = static_cast<int16_t>(coder.decodeInt64("klineTag"));
    m_fuquanType = coder.decodeInt64("fuquanType");
    m_symmetricFigure = coder.decodeBool("symmetricFigure");
    m_klineJSZBType = coder.decodeInt64("klineJSZBType");
    m_klineZBType = coder.decodeInt64("klineZBType");
    m_tickJSZBType = coder.decodeInt64("tickJSZBType");
    m_tickZBType = coder.decodeInt64("tickZBType");
    m_fsJSZBType = coder.decodeInt64("fsJSZBType");
    m_fsZBType = coder.decodeInt64("fsZBType");
    m_lztuType = static_cast<int16_t>(coder.decodeInt32("lztuType"));
    m_mutipJSZB = coder.decodeBool("mutipJSZB");
    m_strFSZBType = coder.decodeString("strFSZBType");
    // Without the marker the overlay just decoded is not trusted, whatever its value: it becomes
    // none, and the marker is set so that the next save keeps later choices.
    if (!m_strFSZBType) {
        m_fsZBType = kNoOverlay;
        m_strFSZBType = std::string(kMarker);
    }
    // Zero would mean no sub-chart bit at all, so volume is put back. The candle overlay needs no
    // such repair, as 0 is its default.
    if (m_klineJSZBType == 0) {
        m_klineJSZBType = kVolumeBit;
    }
    if (m_fsJSZBType == 0) {
        m_fsJSZBType = kVolumeBit;
    }
    if (m_tickJSZBType == 0) {
        m_tickJSZBType = kVolumeBit;
        // The overlay goes back to its default together with the sub-charts, because a missing key
        // reads 0 and none is 1000.
        m_tickZBType = kNoOverlay;
    }
    return true;
}

}  // namespace kq
