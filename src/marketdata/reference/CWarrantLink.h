#pragma once

#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kq {

// One link record of the Hong Kong group file: an 18-byte head and a list of codes. The link of an
// underlying stock lists its warrants and CBBCs (8-byte entries); the link of a basket warrant lists the
// stocks of its basket (16-byte entries: code and sub-unit).
class CWarrantLink {
public:
    static constexpr int32_t kHeadSize = 18;
    static constexpr int32_t kEntrySize = 8;
    static constexpr int32_t kBasketEntrySize = 16;
    using Head = std::array<uint8_t, kHeadSize>;
    using CodeField = std::span<uint8_t, 8>;

    // Reads head and list at `position`; each must end strictly before the end of `buffer`. A link that
    // does not fit is reset in full and answers false.
    bool readFile(ByteView buffer, int64_t position);
    // Drops the list and the binding; `full` also clears the head and the basket flag.
    void reInit(bool full);
    // A zero-filled list buffer of `count` entries; false for a count <= 0.
    bool createBuf(int32_t count);
    int32_t getBufSize() const;
    int32_t getDataSize() const { return kHeadSize + getBufSize(); }

    // The 8-byte code of entry `index` of an ordinary link (GetWarrantCode) or of a basket (GetStockCode);
    // empty for the other kind, without a list or outside the entries.
    ByteView GetWarrantCode(int32_t index) const;
    ByteView GetStockCode(int32_t index) const;
    // The sub-unit of basket entry `index`; 0 out of range or for an ordinary link.
    float GetSubUnit(int32_t index) const;

    // Decodes the list into the warrant and CBBC code lists.
    void stockCodeFromBuffer();
    // "E" and the head's code, fixed when the link is read.
    const std::string& CorrStockCode() const { return m_corrStockCode; }
    void setCorrStockCode(std::string value) { m_corrStockCode = std::move(value); }
    // "E" and the head's code (bytes 0-6 up to the first zero, cut at a space, trimmed).
    std::string getCorrStockCode() const;
    // Rewrites a numeric code field as its value zero-padded to five digits and space-filled to 8 bytes.
    static void RepaireItemCode(CodeField code);

    const Head& getWarrantLink() const { return m_warrantLink; }
    Head& getWarrantLink() { return m_warrantLink; }
    uint16_t iNumber() const;

    bool m_bBasketWarrant() const { return m_basketWarrant; }
    void setM_bBasketWarrant(bool value) { m_basketWarrant = value; }
    int32_t m_nBindFundAddr() const { return m_bindFundAddr; }
    void setM_nBindFundAddr(int32_t value) { m_bindFundAddr = value; }
    const std::optional<std::vector<std::string>>& bullBearStockCodes() const { return m_bullBearStockCodes; }
    const std::optional<std::vector<std::string>>& warrantStockCodes() const { return m_warrantStockCodes; }
    bool isBullBearCorrStock() const { return m_bullBearStockCodes && !m_bullBearStockCodes->empty(); }
    bool isWarrantCorrStock() const { return m_warrantStockCodes && !m_warrantStockCodes->empty(); }

private:
    ByteView entry(int32_t index, bool basket) const;

    std::optional<Bytes> m_pBuf;
    Head m_warrantLink{};
    bool m_basketWarrant = false;
    int32_t m_bindFundAddr = -1;
    std::optional<std::vector<std::string>> m_bullBearStockCodes;
    std::optional<std::vector<std::string>> m_warrantStockCodes;
    std::string m_corrStockCode;
};

}  // namespace kq
