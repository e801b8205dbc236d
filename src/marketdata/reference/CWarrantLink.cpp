/*
 * Reads a link's fixed head, then a list whose length follows from the head's count and the basket
 * flag, and sorts the listed codes into CBBCs and warrants. readFile() does not work out the flag:
 * set it with setM_bBasketWarrant() before reading, since it decides the entry width here and in
 * later look-ups. A read that fails clears the flag, so set it again before a retry. The code
 * look-ups return views into the list buffer, which do not outlive its replacement or reInit().
 */
#include "marketdata/reference/CWarrantLink.h"

#include "marketdata/reference/ReferenceFile.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>

namespace kq {

namespace {

constexpr size_t kNumberOffset = 8;
constexpr size_t kWarrantCodeBytes = 7;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

uint16_t CWarrantLink::iNumber() const {
    return ReferenceFile::load<uint16_t>(m_warrantLink, kNumberOffset);
}

bool CWarrantLink::readFile(ByteView buffer, int64_t position) {
    m_warrantLink.fill(0);
    if (position < 0 || static_cast<uint64_t>(position) + kHeadSize >= buffer.size()) {
        reInit(true);
        return false;
    }
    std::copy_n(buffer.begin() + position, kHeadSize, m_warrantLink.begin());
    position += kHeadSize;
    const int32_t count = iNumber();
    if (count > 0) {
        // The list must fit before anything is allocated for it: the count comes from the file.
        const uint64_t size =
            static_cast<uint64_t>(count) * (m_basketWarrant ? kBasketEntrySize : kEntrySize);
        // Three ordinary entries take 24 bytes, three basket entries 48. createBuf() stands last
        // so that it runs only once the list is known to fit.
        if (static_cast<uint64_t>(position) + size >= buffer.size() || !createBuf(count)) {
            reInit(true);
            return false;
        }
        std::copy_n(buffer.begin() + position, size, m_pBuf->begin());
        // Ends the text that stockCodeFromBuffer() scans. It overwrites the list's last byte
        // instead of adding one, so the last entry's final byte is 0 whatever the file holds.
        m_pBuf->back() = 0;
    }
    stockCodeFromBuffer();
    return true;
}

void CWarrantLink::reInit(bool full) {
    m_pBuf.reset();
    m_bindFundAddr = -1;
    if (full) {
        m_warrantLink.fill(0);
        m_basketWarrant = false;
    }
}

bool CWarrantLink::createBuf(int32_t count) {
    // The old buffer goes first, so a false answer leaves none.
    m_pBuf.reset();
    if (count <= 0) {
        return false;
    }
    m_pBuf.emplace(static_cast<size_t>(count) * (m_basketWarrant ? kBasketEntrySize : kEntrySize), 0);
    return true;
}

int32_t CWarrantLink::getBufSize() const {
    if (iNumber() == 0 || !m_pBuf) {
        return 0;
    }
    return iNumber() * (m_basketWarrant ? kBasketEntrySize : kEntrySize);
}

ByteView CWarrantLink::entry(int32_t index, bool basket) const {
    if (basket != m_basketWarrant || !m_pBuf || index < 0 || index >= iNumber()) {
        return {};
    }
    const size_t width = basket ? kBasketEntrySize : kEntrySize;
    // The head and the flag can be changed after the read, so the buffer's real size is checked
    // too: on a 24-byte list, basket entry 1 would need 32 bytes.
    if ((static_cast<size_t>(index) + 1) * width > m_pBuf->size()) {
        return {};
    }
    return ByteView(*m_pBuf).subspan(static_cast<size_t>(index) * width, width);
}

ByteView CWarrantLink::GetWarrantCode(int32_t index) const {
    const ByteView found = entry(index, false);
    return found.empty() ? found : found.first(8);
}

ByteView CWarrantLink::GetStockCode(int32_t index) const {
    const ByteView found = entry(index, true);
    return found.empty() ? found : found.first(8);
}

float CWarrantLink::GetSubUnit(int32_t index) const {
    const ByteView found = entry(index, true);
    return found.empty() ? 0.0f : ReferenceFile::load<float>(found, 8);
}

void CWarrantLink::stockCodeFromBuffer() {
    if (!m_pBuf) {
        return;
    }
    const auto zero = std::find(m_pBuf->begin(), m_pBuf->end(), uint8_t{0});
    const auto text = TextCodec::decode(ByteView(m_pBuf->data(), static_cast<size_t>(zero - m_pBuf->begin())),
                                        TextEncoding::UTF8);
    if (!text) {
        return;
    }
    std::vector<std::string> bullBear;
    std::vector<std::string> warrants;
    // A five-digit code and three spaces fill one 8-byte entry, so the spaces part the entries:
    // "12345   60001  " gives E12345 as a warrant and E60001 as a CBBC.
    for (const auto& piece : ReferenceFile::split(*text, "   ")) {
        const std::string_view code = ReferenceFile::trim(piece);
        if (code.empty() || !isDigit(code.front())) {
            continue;
        }
        // CBBC codes are the 6xxxx range.
        (code.front() == '6' ? bullBear : warrants).push_back("E" + std::string(code));
    }
    if (!bullBear.empty()) {
        m_bullBearStockCodes = std::move(bullBear);
    }
    if (!warrants.empty()) {
        m_warrantStockCodes = std::move(warrants);
    }
}

// Works from the head at each call, unlike CorrStockCode(), which returns the stored string. An
// empty or undecodable code gives the bare "E".
std::string CWarrantLink::getCorrStockCode() const {
    const auto codeBytes = ByteView(m_warrantLink).first(kWarrantCodeBytes);
    const auto zero = std::find(codeBytes.begin(), codeBytes.end(), uint8_t{0});
    auto text =
        TextCodec::decode(codeBytes.first(static_cast<size_t>(zero - codeBytes.begin())), TextEncoding::UTF8)
            .value_or("");
    if (const size_t space = text.find(' '); space != std::string::npos) {
        text.resize(space);
    }
    return "E" + std::string(ReferenceFile::trim(text));
}

void CWarrantLink::RepaireItemCode(CodeField code) {
    if (!isDigit(static_cast<char>(code[0]))) {
        return;
    }
    long long value = 0;
    // At most eight digits are read, so neither the value nor text[] can overflow. "700" becomes
    // 700, then "00700" and three spaces; whatever followed the digits is dropped.
    for (size_t i = 0; i < code.size() && isDigit(static_cast<char>(code[i])); ++i) {
        value = value * 10 + (code[i] - '0');
    }
    char text[16];
    // Five is a minimum width: 123456 keeps its six digits.
    const int length = std::snprintf(text, sizeof(text), "%0*lld", 5, value);
    std::fill(code.begin(), code.end(), uint8_t{' '});
    std::copy_n(text, std::min<size_t>(static_cast<size_t>(length), code.size()), code.begin());
}

}  // namespace kq
