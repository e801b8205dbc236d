/*
 * Turns two INI files into board data: one product model per numbered section, and the begin and
 * end of a night session. Both readers give nullopt when the parser reports failure, which keeps
 * an unreadable file apart from a readable one without entries. The session read here is what
 * tradesAtNight compares with a contract's own sessions, so both sides have to count time as
 * HHMMSS.
 */
#include "features/boards/core/FuturesListFile.h"

#include "foundation/INIParser.h"
#include "foundation/INISection.h"
#include "foundation/OBCConvertor.h"
#include "platform/Bundle.h"

#include <set>

namespace kq {

namespace {

constexpr uint64_t kLangTraditional = 2;
constexpr uint64_t kLangEnglish = 3;

std::string titleOf(const std::string& name, uint64_t lang) {
    if (lang == kLangTraditional) return OBCConvertor::getInstance().s2t(name);
    if (lang == kLangEnglish) return name == "恒指期货" ? std::string("HSI") : Bundle::localizedString(name);
    return name;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<KQQiZhiModel>>> FuturesListFile::readProducts(
    const std::string& path, uint64_t lang) {
    INIParser parser;
    if (parser.parse(path) != 0) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<KQQiZhiModel>> products;
    for (int n = 1; n <= kMaxProducts; ++n) {
        const std::string name = "Item" + std::to_string(n);
        const auto section = parser.getSection(name);
        if (!section) break;
        std::vector<KQQiZhiStockCodeDate> months;
        std::set<std::string> seen;
        for (const std::string& key : section->allKeys()) {
            const std::string upper = INIParser::upperCased(key);
            // A repeated key holds its last value once, where it first stood.
            if (upper == "NAME_GB" || upper == "MAINITEM" || !seen.insert(upper).second) continue;
            const auto value = section->retrieve(upper);
            if (!value) continue;
            // Tested before the push and after the value check, so 48 months fit and keys without
            // a value take up no place.
            if (months.size() == kMaxMonths) break;
            months.push_back(KQQiZhiStockCodeDate::objectWithString(*value));
        }
        auto product = KQQiZhiModel::create();
        // A section without a name still yields a product, with an empty title.
        product->setTitle(titleOf(parser.get("Name_GB", name).value_or(""), lang));
        product->setStockCode(parser.get("MainItem", name).value_or(""));
        product->setCodeDate(std::move(months));
        products.push_back(std::move(product));
    }
    return products;
}

std::optional<FuturesListFile::NightSession> FuturesListFile::readNightSession(const std::string& path) {
    INIParser parser;
    if (parser.parse(path) != 0) {
        return std::nullopt;
    }
    // HHMM to HHMMSS; a value no clock shows stays out of int32 trouble and matches no session.
    const auto seconds = [&parser](std::string_view key) {
        // Widened to 64 bits before the multiplication, which could overflow a 32-bit int; 1715
        // becomes 171500.
        const int64_t value = static_cast<int64_t>(parser.getInt(key, "AFHT")) * 100;
        // 2400 gives 240000, the largest value kept; 2401 gives 240100 and turns into 0.
        return value > 0 && value <= 240000 ? static_cast<int32_t>(value) : 0;
    };
    return NightSession{seconds("BEGIN"), seconds("END")};
}

bool FuturesListFile::tradesAtNight(const std::vector<std::pair<int32_t, int32_t>>& sessions,
                                    const NightSession& night) {
    // The size test has to come first, since back() on an empty vector is undefined.
    return sessions.size() >= 2 && sessions.back().first == night.begin &&
           sessions.back().second == night.end;
}

}  // namespace kq
