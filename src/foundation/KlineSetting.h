#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// The user's chart choices, kept in the per-user preferences under "klineSetting": the price adjustment, the
// candle style, the time-sharing figure, the last minute period, and per chart kind the overlay on the price
// pane and the sub-charts below it. A fresh record holds the chart defaults; the screens save the preference
// archive after each change.
class KlineSetting : public KeyedCoding {
public:
    // Overlay value meaning none.
    static constexpr int64_t kNoOverlay = 1000;
    // Sub-chart bit of the volume chart, the default of every kind.
    static constexpr int64_t kVolumeBit = 1;
    // Candle styles (`lztuType`).
    static constexpr int16_t kHollowRising = 0;
    static constexpr int16_t kHollowFalling = 1;
    static constexpr int16_t kAllSolid = 2;
    // Written by every encoding, so that a decoded archive without it is known to predate the time-sharing
    // overlay choice.
    static constexpr std::string_view kMarker = "YES";

    std::string classNameForCoder() const override { return "KlineSetting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    int16_t selectTab() const { return m_selectTab; }
    void setSelectTab(int16_t value) { m_selectTab = value; }
    int16_t klineTag() const { return m_klineTag; }
    void setKlineTag(int16_t value) { m_klineTag = value; }
    int64_t fuquanType() const { return m_fuquanType; }
    void setFuquanType(int64_t value) { m_fuquanType = value; }
    bool symmetricFigure() const { return m_symmetricFigure; }
    void setSymmetricFigure(bool value) { m_symmetricFigure = value; }
    int64_t klineJSZBType() const { return m_klineJSZBType; }
    void setKlineJSZBType(int64_t value) { m_klineJSZBType = value; }
    int64_t klineZBType() const { return m_klineZBType; }
    void setKlineZBType(int64_t value) { m_klineZBType = value; }
    int64_t tickJSZBType() const { return m_tickJSZBType; }
    void setTickJSZBType(int64_t value) { m_tickJSZBType = value; }
    int64_t tickZBType() const { return m_tickZBType; }
    void setTickZBType(int64_t value) { m_tickZBType = value; }
    int64_t fsJSZBType() const { return m_fsJSZBType; }
    void setFsJSZBType(int64_t value) { m_fsJSZBType = value; }
    int64_t fsZBType() const { return m_fsZBType; }
    void setFsZBType(int64_t value) { m_fsZBType = value; }
    int16_t lztuType() const { return m_lztuType; }
    void setLztuType(int16_t value) { m_lztuType = value; }
    bool mutipJSZB() const { return m_mutipJSZB; }
    void setMutipJSZB(bool value) { m_mutipJSZB = value; }
    const std::optional<std::string>& strFSZBType() const { return m_strFSZBType; }
    void setStrFSZBType(std::optional<std::string> value) { m_strFSZBType = std::move(value); }

private:
    int16_t m_selectTab = 0;
    int16_t m_klineTag = 0;
    int64_t m_fuquanType = 0;
    bool m_symmetricFigure = false;
    int64_t m_klineJSZBType = kVolumeBit;
    int64_t m_klineZBType = 0;
    int64_t m_tickJSZBType = kVolumeBit;
    int64_t m_tickZBType = kNoOverlay;
    int64_t m_fsJSZBType = kVolumeBit;
    int64_t m_fsZBType = kNoOverlay;
    int16_t m_lztuType = kHollowRising;
    bool m_mutipJSZB = false;
    // A fresh setting already carries the marker: written without it, the user's time-sharing overlay choice
    // would be dropped at the next load.
    std::optional<std::string> m_strFSZBType = std::string(kMarker);
};

}  // namespace kq
