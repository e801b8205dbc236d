#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace kq {

// The Hong Kong classification file ("HKClassify.txt"): which codes are ETFs, REITs, depositary receipts,
// debt, NASDAQ or investment-company securities, and which three-letter classes have stock futures. Made by
// the thread that loads the Hong Kong market, for one load.
class CHKClassifyExt {
public:
    // Reads the file (UTF-8, lines ending in CR LF); false, with both maps empty, when it cannot be read.
    bool loadWithPath(const std::filesystem::path& path);
    // The same from the file's text.
    void loadText(std::string_view text);

    // Growth-enterprise market: E08xxx, answered only once ordinary classes are loaded.
    bool isCYB(std::string_view code) const;
    // Codes with their market letter (E02800).
    bool isETF(std::string_view code) const { return isClass(code, "ETF"); }
    bool isREIT(std::string_view code) const { return isClass(code, "REIT"); }
    bool isHDR(std::string_view code) const { return isClass(code, "HDR"); }
    bool isDEBT(std::string_view code) const { return isClass(code, "DEBT"); }
    bool isNASDAQ(std::string_view code) const { return isClass(code, "NADQ"); }
    bool isInverstCompany(std::string_view code) const { return isClass(code, "IC"); }
    // Whether the code's first three characters are a class with stock futures; false below 4 characters.
    bool isStockFuture(std::string_view code) const;

    // Keys "E<code>.<CLASS>" of the ordinary classes; the classes of the stock-futures lines.
    const std::unordered_set<std::string>& m_mapClassify() const { return m_classify; }
    const std::unordered_set<std::string>& m_mapStockFuture() const { return m_stockFuture; }

private:
    bool isClass(std::string_view code, std::string_view kind) const;

    std::unordered_set<std::string> m_classify;
    std::unordered_set<std::string> m_stockFuture;
};

}  // namespace kq
