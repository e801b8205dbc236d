/*
 * Turns the image of the broker-number file into look-up tables and answers name and number
 * queries from them. A load runs readBnFile for the raw arrays, then buildMaps for the derived
 * maps, publishes the result through m_tables, and last starts the initials map, which may be
 * built on another queue. Each query loads one snapshot and keeps it until it returns, so a reload
 * in between does not mix old and new data. The interface language matters twice: at load time for
 * the stored script and the map keys, and again at query time for the name returned.
 */
#include "marketdata/reference/CBnFile.h"

#include "foundation/AppSetting.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/OBCConvertor.h"
#include "foundation/StringUtils.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/reference/ReferenceFile.h"
#include "platform/DispatchQueue.h"

#include <fmt/format.h>

namespace kq {

namespace {

constexpr size_t kRangeCountOffset = 3;
constexpr size_t kNameCountOffset = 5;

// Strips spaces at both ends by narrowing the view, so the result still points into the caller's
// text; a text of spaces alone becomes empty.
std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// One name section: `count` fields of `width` bytes at `offset`, cut on character boundaries.
bool readNames(ByteView data, size_t& offset, size_t count, size_t width, TextEncoding encoding,
               bool simplified, std::vector<std::string>& names) {
    // On failure neither `offset` nor `names` has been touched. On success `offset` ends up just
    // past the section, which is where the next one starts.
    if (!ReferenceFile::fits(static_cast<int64_t>(offset), static_cast<int64_t>(count * width),
                             data.size())) {
        return false;
    }
    names.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto text = PackedRecord::fixedText(data.subspan(offset + i * width, width), encoding);
        if (!text) {
            // The placeholder keeps the index in step: the three name arrays are addressed by the
            // same inameidx, so dropping one field would shift every later name.
            names.emplace_back(CBnFile::kUndecodableName);
            continue;
        }
        std::string name(trimSpaces(*text));
        names.push_back(simplified ? OBCConvertor::getInstance().t2s(name) : std::move(name));
    }
    offset += count * width;
    return true;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix simply compares
    // unequal. An empty prefix matches every text.
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

uint64_t interfaceLanguage() {
    return AppSetting::defaultSetting().lang();
}

}  // namespace

// Reads only the first six bytes of the 8-byte record, so a longer view is fine but a shorter one
// is not.
BrokerNumberRange BrokerNumberRange::objectWithBROKERNUMBERRANGE(ByteView record) {
    BrokerNumberRange range;
    range.istart = ReferenceFile::load<uint16_t>(record, 0);
    range.iend = ReferenceFile::load<uint16_t>(record, 2);
    range.inameidx = ReferenceFile::load<uint16_t>(record, 4);
    return range;
}

std::string BrokerNumberRange::description() const {
    return fmt::format("{} {} {}", istart, iend, inameidx);
}

CBnFile::CBnFile() : m_jianPinQueue(DispatchQueue::global()) {
    // Empty tables and an empty initials map go in before the observer is registered, so queries
    // and the handler find a snapshot to load even when no file was read yet.
    m_tables.store(std::make_shared<const Tables>());
    m_jianPin->map.store(std::make_shared<const JianPinMap>());
    m_fileChangedToken = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationFileHasChanged), [this](const Notification& notification) {
            const auto found = notification.userInfo.find("fileName");
            if (found != notification.userInfo.end() && found->is_string()) {
                fileHasChanged(found->get<std::string>());
            }
        });
}

// The key form shared by m_CodeNameMap and the grey-market map: 12 becomes "0012", while a
// five-digit number such as 12345 stays as it is.
std::string CBnFile::codeText(int64_t code) {
    return fmt::format("{:04d}", code);
}

bool CBnFile::initBrkName() {
    const auto bn2 = FileManager::filePathWithName(kDataFileHKStockBN2);
    const auto bn3 = FileManager::filePathWithName(kDataFileHKBN3);
    return initBrkNameWithPaths(bn2.value_or(""), bn3.value_or(""));
}

bool CBnFile::initBrkNameWithPaths(const std::filesystem::path& bn2Path,
                                   const std::filesystem::path& bn3Path) {
    // Independent of the broker-number file: the grey-market names are read first and their
    // outcome does not affect the return value.
    m_bn3.readCSVWithPath(bn3Path);
    auto tables = std::make_shared<Tables>();
    const auto data = ReferenceFile::readAll(bn2Path);
    const bool ok = data && readBnFile(*data, *tables);
    if (ok) {
        buildMaps(*tables, interfaceLanguage() == AppSetting::kLangEnglish);
    }
    // From here on the tables are const and shared with readers, so every change to them has to
    // happen above this line. They are published on failure too, but then without the maps that
    // buildMaps fills.
    std::shared_ptr<const Tables> published = std::move(tables);
    m_tables.store(published);
    // Outdates a build still running for the previous tables, so that its check of the generation
    // fails. The old initials are then emptied, as they belong to names no longer published.
    ++m_jianPin->generation;
    m_jianPin->map.store(std::make_shared<const JianPinMap>());
    if (ok) {
        makeUpJianPinJianChengMap(std::move(published));
    }
    return ok;
}

std::optional<std::string> CBnFile::whyNotWhole(ByteView data) {
    if (data.size() < kHeaderSize) {
        return "shorter than its " + std::to_string(kHeaderSize) + "-byte header";
    }
    const size_t rangeCount = ReferenceFile::load<uint16_t>(data, kRangeCountOffset);
    const size_t nameCount = ReferenceFile::load<uint16_t>(data, kNameCountOffset);
    // Both counts are 16 bits: the sum cannot wrap.
    const size_t needed = kHeaderSize + rangeCount * BrokerNumberRange::kSize +
                          nameCount * (kEnglishNameSize + kChineseNameSize + kShortNameSize);
    // With 2 ranges and 3 names, needed is 32 + 2 * 8 + 3 * 58 = 222 bytes. A longer image passes,
    // since only a shortage is reported.
    if (data.size() < needed) {
        return std::to_string(rangeCount) + " ranges and " + std::to_string(nameCount) + " names need " +
               std::to_string(needed) + " bytes, it has " + std::to_string(data.size());
    }
    return std::nullopt;
}

bool CBnFile::readBnFile(ByteView data, Tables& tables) {
    if (data.size() < kHeaderSize) {
        return false;
    }
    const size_t rangeCount = ReferenceFile::load<uint16_t>(data, kRangeCountOffset);
    const size_t nameCount = ReferenceFile::load<uint16_t>(data, kNameCountOffset);
    size_t offset = kHeaderSize;
    if (!ReferenceFile::fits(static_cast<int64_t>(offset),
                             static_cast<int64_t>(rangeCount * BrokerNumberRange::kSize), data.size())) {
        return false;
    }
    tables.m_ArrayNumRange.reserve(rangeCount);
    for (size_t i = 0; i < rangeCount; ++i) {
        // The view runs to the end of the data rather than to the end of the record; the range
        // reader takes just its leading bytes.
        tables.m_ArrayNumRange.push_back(BrokerNumberRange::objectWithBROKERNUMBERRANGE(
            data.subspan(offset + i * BrokerNumberRange::kSize)));
    }
    offset += rangeCount * BrokerNumberRange::kSize;
    const bool simplified = interfaceLanguage() == AppSetting::kLangSimplifiedChinese;
    // The order is the file's layout, as each call moves `offset` on for the next, and && stops at
    // the first section that does not fit. With 2 ranges and 3 names, English names start at 48,
    // full Chinese names at 138 and short names at 198, ending at 222.
    return readNames(data, offset, nameCount, kEnglishNameSize, TextEncoding::UTF8, false,
                     tables.m_ArrayEName) &&
           readNames(data, offset, nameCount, kChineseNameSize, TextEncoding::Big5HKSCS, simplified,
                     tables.m_ArrayCName) &&
           readNames(data, offset, nameCount, kShortNameSize, TextEncoding::Big5HKSCS, simplified,
                     tables.m_ArrayCNShortName);
}

// Expands the ranges into one entry per broker number. `english` fixes the keys of brokerCodeMap
// for the life of these tables, so a language change reaches them only with another load.
void CBnFile::buildMaps(Tables& tables, bool english) {
    for (const auto& range : tables.m_ArrayNumRange) {
        const size_t index = range.inameidx;
        const std::string* shortName =
            index < tables.m_ArrayCNShortName.size() ? &tables.m_ArrayCNShortName[index] : nullptr;
        const std::string* fullName =
            index < tables.m_ArrayCName.size() ? &tables.m_ArrayCName[index] : nullptr;
        const std::string* enName =
            index < tables.m_ArrayEName.size() ? &tables.m_ArrayEName[index] : nullptr;
        // When several ranges carry the same name, the later one overwrites the pair here, whereas
        // brokerCodeMap collects the numbers of all of them under one key.
        if (shortName && enName) {
            tables.en2cnNameMap[*enName] = *shortName;
            tables.cn2enNameMap[*shortName] = *enName;
        }
        const bool named = shortName && fullName && enName;
        std::vector<std::string>* numbers = nullptr;
        if (named) {
            // The pointer stays valid through the loop below because nothing is inserted into
            // brokerCodeMap there. A range whose start lies above its end still creates the key,
            // with no numbers added.
            numbers = &tables.brokerCodeMap[english ? *enName : *shortName];
        }
        // Counted in a wide integer so that a range ending at 65535 ends.
        for (int64_t n = range.istart; n <= static_cast<int64_t>(range.iend); ++n) {
            std::string code = codeText(n);
            if (named) {
                // Where ranges overlap, the later one decides the name of a number. A range from 5
                // to 7 writes "0005", "0006" and "0007".
                tables.m_CodeNameMap[code] = BrokerNames{*fullName, *shortName, *enName};
                numbers->push_back(code);
            }
            // Numbers without a usable name index are listed here as well, so this array can hold
            // codes that m_CodeNameMap lacks. It must come last, as it moves `code` away.
            tables.m_cArrayCode.push_back(std::move(code));
        }
    }
}

void CBnFile::makeUpJianPinJianChengMap(std::shared_ptr<const Tables> tables) {
    const uint64_t generation = ++m_jianPin->generation;
    // Captures the shared state and the snapshot instead of `this`, so the work does not depend on
    // the object still existing.
    auto build = [state = m_jianPin, tables = std::move(tables), generation] {
        auto map = std::make_shared<JianPinMap>();
        for (const auto& shortName : tables->m_ArrayCNShortName) {
            if (auto initials = StringUtils::firstCharactor(shortName)) {
                // Two names with the same initials: the later one wins.
                (*map)[*initials] = shortName;
            }
        }
        // A later load or clean() has raised the generation in the meantime if the numbers differ;
        // this map then describes outdated names and is dropped.
        if (state->generation.load() == generation) {
            state->map.store(std::move(map));
        }
    };
    if (m_jianPinQueue) {
        m_jianPinQueue->async(std::move(build));
    } else {
        build();
    }
}

void CBnFile::clean() {
    ++m_jianPin->generation;
    m_tables.store(std::make_shared<const Tables>());
    m_jianPin->map.store(std::make_shared<const JianPinMap>());
}

void CBnFile::fileHasChanged(std::string_view fileName) {
    const auto path = FileManager::filePathWithName(kDataFileHKStockBN2);
    // Compares the bare file name, without its folder. A match reloads both files, but a change of
    // the grey-market file alone does not trigger a reload.
    if (path && std::filesystem::path(*path).filename() == fileName) {
        initBrkName();
    }
}

std::optional<std::string> CBnFile::brokerNameOfCode(int32_t code) const {
    const auto tables = m_tables.load();
    const auto found = tables->m_CodeNameMap.find(codeText(code));
    if (found == tables->m_CodeNameMap.end()) {
        return std::nullopt;
    }
    return interfaceLanguage() == AppSetting::kLangEnglish ? found->second.EnName : found->second.shortName;
}

std::optional<std::string> CBnFile::brokerNameOfCode(int32_t code, bool anpan) const {
    return anpan ? m_bn3.shortNameOfCode(codeText(code)) : brokerNameOfCode(code);
}

// In an English interface, gives the first English name in file order that starts with the text,
// ignoring case. Otherwise tries the text as complete initials and, failing that, as part of a
// short name.
std::optional<std::string> CBnFile::brokerNameOfJianPin(std::string_view text) const {
    const std::string upper = INIParser::upperCased(text);
    if (interfaceLanguage() == AppSetting::kLangEnglish) {
        const auto tables = m_tables.load();
        for (const auto& name : tables->m_ArrayEName) {
            if (startsWith(INIParser::upperCased(name), upper)) {
                return name;
            }
        }
        return std::nullopt;
    }
    const auto map = m_jianPin->map.load();
    if (const auto found = map->find(upper); found != map->end()) {
        return found->second;
    }
    return brokerNameOfChinese(upper);
}

std::optional<std::string> CBnFile::brokerNameOfChinese(std::optional<std::string_view> text) const {
    if (!text) {
        return std::nullopt;
    }
    const uint64_t lang = interfaceLanguage();
    const auto& convertor = OBCConvertor::getInstance();
    // Brings the text into the script the short names were stored in: simplified under that
    // language, traditional otherwise.
    const std::string converted =
        lang == AppSetting::kLangSimplifiedChinese ? convertor.t2s(*text) : convertor.s2t(*text);
    const std::string upper = INIParser::upperCased(*text);
    const auto tables = m_tables.load();
    const auto& shortNames = tables->m_ArrayCNShortName;
    // Arrays share their index, so a hit among the short names can be answered with the English
    // name at the same place.
    const auto answer = [&](size_t index) -> std::string {
        if (lang == AppSetting::kLangEnglish && index < tables->m_ArrayEName.size()) {
            return tables->m_ArrayEName[index];
        }
        return shortNames[index];
    };
    // Two full passes make a prefix match beat an inner match wherever it stands: for "B" among
    // "AB" and "BC", the answer is "BC" although "AB" comes first.
    for (size_t i = 0; i < shortNames.size(); ++i) {
        if (startsWith(shortNames[i], converted) || startsWith(INIParser::upperCased(shortNames[i]), upper)) {
            return answer(i);
        }
    }
    for (size_t i = 0; i < shortNames.size(); ++i) {
        if (contains(shortNames[i], converted) || contains(INIParser::upperCased(shortNames[i]), upper)) {
            return answer(i);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> CBnFile::brokerNoArrayOfBrokerShortName(std::string_view name) const {
    if (name.empty()) {
        return std::nullopt;
    }
    const auto tables = m_tables.load();
    // Matches the whole name exactly, against the English or short name according to the language
    // at load time.
    const auto found = tables->brokerCodeMap.find(std::string(name));
    if (found == tables->brokerCodeMap.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> CBnFile::brokerEnNameOfCnName(std::optional<std::string_view> name) const {
    if (!name) {
        return std::nullopt;
    }
    const auto tables = m_tables.load();
    const auto found = tables->cn2enNameMap.find(OBCConvertor::getInstance().s2t(*name));
    return found == tables->cn2enNameMap.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> CBnFile::brokerCnNameOfEnName(std::optional<std::string_view> name) const {
    if (!name) {
        return std::nullopt;
    }
    const auto tables = m_tables.load();
    // Exact and case-sensitive, unlike the search look-ups above.
    const auto found = tables->en2cnNameMap.find(std::string(*name));
    return found == tables->en2cnNameMap.end() ? std::nullopt : std::optional<std::string>(found->second);
}

}  // namespace kq
