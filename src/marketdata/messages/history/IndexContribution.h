#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// One member of an index and how much it moves the index: 19 bytes on the wire, char[11] UTF-8 code,
// float32 contribution, float32 change, both as sent.
class IndexContribution {
public:
    static constexpr size_t kRecordSize = 19;

    static std::shared_ptr<IndexContribution> objectWithItemCode(std::optional<std::string> itemCode,
                                                                 float fCtrib, float fChg);

    // Absent when the code field is not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    float fCtrib() const { return m_fCtrib; }
    void setFCtrib(float fCtrib) { m_fCtrib = fCtrib; }
    float fChg() const { return m_fChg; }
    void setFChg(float fChg) { m_fChg = fChg; }

private:
    std::optional<std::string> m_itemCode;
    float m_fCtrib = 0;
    float m_fChg = 0;
};

}  // namespace kq
