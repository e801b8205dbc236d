/*
 * Reads reference files, parses their text, and judges by file name whether their content is
 * complete and how large they may be. The content check lowers the name, picks the matching layout
 * and returns a reason for refusal, or nothing when it finds none. Binary layouts are walked by
 * their own counts, text layouts are tested for a proper end and the entries they need. The
 * archive bounds use the same lowered names to decide which entries are accepted. Nothing here
 * keeps state between calls.
 */
#include "marketdata/reference/ReferenceFile.h"

#include "foundation/StringUtils.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "marketdata/reference/CBlockLayer.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CDirFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CRCLFile.h"
#include "platform/ByteReader.h"
#include "platform/NestingLimit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kq {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<Bytes> ReferenceFile::readAll(const std::filesystem::path& path) {
    std::error_code error;
    // A folder or a missing path ends here. The form with an error code reports trouble as false
    // instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

// A failed read is described here, a failed decoding by the codec, which gets the same error
// pointer. That pointer may be null.
std::optional<std::string> ReferenceFile::readText(const std::filesystem::path& path, TextEncoding encoding,
                                                   Error* error) {
    const auto bytes = readAll(path);
    if (!bytes) {
        if (error) {
            error->description = "cannot read or empty: " + path.string();
        }
        return std::nullopt;
    }
    return TextCodec::decode(*bytes, encoding, error);
}

std::vector<std::string> ReferenceFile::splitLines(std::string_view text) {
    return split(text, "\r\n");
}

// Yields one piece more than there are separators: "a,b," split at "," gives "a", "b" and an empty
// piece, and empty text gives one empty piece. The separator must not be empty, because the start
// would then never advance and the loop would not end.
std::vector<std::string> ReferenceFile::split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::string_view ReferenceFile::trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int32_t ReferenceFile::leadingInt(std::string_view text) {
    text = trim(text);
    // std::from_chars takes a minus sign but no plus sign, so a plus is removed first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves the value untouched, so the sign of the text has to choose the
    // limit. The text cannot be empty here, since digits were matched.
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? INT32_MIN : INT32_MAX;
    }
    if (error != std::errc()) {
        return 0;
    }
    // Numbers that fit 64 bits but not 32 are limited here: "3000000000" gives 2147483647, while
    // "12abc" simply gives 12.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

double ReferenceFile::leadingDouble(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A number out of range for a double gives 0 as well, unlike the integer reader, which goes to
    // its limit.
    return error == std::errc() ? value : 0.0;
}

std::optional<std::string> ReferenceFile::plainRelativePath(std::string_view name) {
    std::string path(name);
    // Must come before the tests below, so that "\dir" and "a\..\b" are caught in their slash
    // form.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos ||
        (path.size() >= 2 && path[1] == ':')) {
        return std::nullopt;
    }
    for (const auto& part : split(path, "/")) {
        // An empty part means a doubled or trailing slash, so "a//b" and "a/" are refused too.
        if (part == "." || part == ".." || part.empty()) {
            return std::nullopt;
        }
    }
    return path;
}

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 are where char is signed.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A file of the header alone passes with no records. With a 64-byte header and 53-byte records,
// 170 bytes hold exactly two records, while 180 bytes end 10 bytes into a third.
std::optional<std::string> recordsWhole(ByteView content, size_t header, size_t record) {
    if (content.size() < header) {
        return "shorter than its " + std::to_string(header) + "-byte header (" +
               std::to_string(content.size()) + " bytes)";
    }
    // The subtraction cannot wrap, because the header's length was checked above.
    if (const size_t rest = (content.size() - header) % record; rest != 0) {
        return std::to_string(content.size()) + " bytes end " + std::to_string(rest) + " bytes into a " +
               std::to_string(record) + "-byte record";
    }
    return std::nullopt;
}

// An ex-rights file: "ZWPD", int32 stock count, then per stock a letter, uint32 number, int32 record count
// and that many 20-byte records.
std::optional<std::string> exRightsWhole(ByteView content) {
    constexpr std::string_view kMagic = "ZWPD";
    if (content.size() < kMagic.size() + 4 || asText(content.first(kMagic.size())) != kMagic) {
        return std::string("no ex-rights header");
    }
    ByteReader reader(content.subspan(kMagic.size()));
    const int32_t stocks = reader.readInt32();
    // A count of zero or less skips the loop and passes. Bytes left after the last stock are not
    // reported.
    for (int32_t stock = 0; stock < stocks; ++stock) {
        reader.skip(1 + 4);
        const int32_t records = reader.readInt32();
        // The reader is asked once for all the reads of this stock. The sign is tested before the
        // cast, which would turn a negative count into a huge one. Dividing the remaining bytes
        // avoids multiplying an unchecked count: with 59 bytes left only two 20-byte records fit,
        // so a count of 3 is refused.
        if (!reader.ok() || records < 0 ||
            static_cast<uint64_t>(records) > reader.remaining() / VQPowerDataClass::kSize) {
            return "stock " + std::to_string(stock + 1) + " of " + std::to_string(stocks) +
                   " reaches past the file's " + std::to_string(content.size()) + " bytes";
        }
        reader.skip(static_cast<size_t>(records) * VQPowerDataClass::kSize);
    }
    return std::nullopt;
}

// The US ex-rights file: "ZWPD", int32 symbol count, then per symbol a uint16 record count, the 5-byte
// symbol and that many 6-byte records.
std::optional<std::string> usExRightsWhole(ByteView content) {
    constexpr std::string_view kMagic = "ZWPD";
    constexpr size_t kSymbolSize = 5;
    constexpr size_t kRecordSize = 6;
    if (content.size() < kMagic.size() + 4 || asText(content.first(kMagic.size())) != kMagic) {
        return std::string("no ex-rights header");
    }
    ByteReader reader(content.subspan(kMagic.size()));
    const int32_t symbols = reader.readInt32();
    for (int32_t symbol = 0; symbol < symbols; ++symbol) {
        const uint16_t records = reader.readUInt16();
        reader.skip(kSymbolSize);
        // The count is unsigned here, so it needs no sign test. It stands before the symbol, so
        // the skip above puts the reader at the first record.
        if (!reader.ok() || records > reader.remaining() / kRecordSize) {
            return "symbol " + std::to_string(symbol + 1) + " of " + std::to_string(symbols) +
                   " reaches past the file's " + std::to_string(content.size()) + " bytes";
        }
        // Cannot run past the end, as the count was just compared with what remains.
        reader.skip(size_t{records} * kRecordSize);
    }
    return std::nullopt;
}

// The A+H pairs: every line ended, and the exchange rate that closes the file there.
std::optional<std::string> pairsWhole(ByteView content) {
    const std::string_view text = asText(content);
    if (text.empty() || text.back() != '\n') {
        return std::string("the last line is cut");
    }
    bool inExchange = false;
    // Splitting at LF alone serves both line endings, since the trim below removes a CR left at
    // the end.
    for (const auto& line : ReferenceFile::split(text, "\n")) {
        const std::string_view trimmed = ReferenceFile::trim(line);
        if (trimmed.starts_with('[')) {
            // Each section header sets the state anew, so an HKD line in another section does not
            // count. The first one inside the right section ends the search.
            inExchange = lowered(trimmed) == "[exchange]";
        } else if (inExchange && lowered(trimmed.substr(0, 4)) == "hkd=") {
            return std::nullopt;
        }
    }
    return std::string("no HKD rate in its EXCHANGE section");
}

// A text file of lines: not empty and its last line ended, so no cut fell inside a line.
std::optional<std::string> linesWhole(ByteView content) {
    if (content.empty()) return std::string("empty");
    if (content.back() != '\n') return std::string("the last line is cut");
    return std::nullopt;
}

// A warrant's history of its outstanding quantity, "<code digits>.dat": a 16-byte head with the record
// count at 4, then that many 48-byte records.
bool isWarrantHistory(std::string_view file) {
    // The minimum keeps the subtraction from wrapping for names shorter than the extension.
    // "01234.dat" leaves "01234" and matches; ".dat" leaves nothing and does not.
    const std::string_view stem =
        file.substr(0, file.size() - std::min(file.size(), std::string_view(".dat").size()));
    return file.ends_with(".dat") && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> warrantHistoryWhole(ByteView content) {
    constexpr size_t kHead = 16;
    constexpr size_t kCountAt = 4;
    constexpr size_t kRecord = 48;
    // Has to precede the load of the count, which does no bounds check of its own.
    if (content.size() < kHead) {
        return "shorter than its " + std::to_string(kHead) + "-byte head";
    }
    const auto count = ReferenceFile::load<int32_t>(content, kCountAt);
    // Only too few bytes are an error: 112 bytes hold the head and two records, so counts 0 to 2
    // pass and 3 fails.
    if (count < 0 || static_cast<uint64_t>(count) > (content.size() - kHead) / kRecord) {
        return "its " + std::to_string(count) + " records do not fit its " + std::to_string(content.size()) +
               " bytes";
    }
    return std::nullopt;
}

// The text files read line by line, by file name.
constexpr std::string_view kLineFiles[] = {
    "hkclassify.txt",  "hkbn3.csv",    "twbaseinfo.csv", "batscode.txt", "groupsmng.ext",
    "futureslist.txt", "embedweb.ini", "class.ini",      "block.ini",
};

// The market groups: whole lines, and a code in every group its count gives, as the reader takes them.
std::optional<std::string> groupsWhole(ByteView content) {
    if (auto cut = linesWhole(content)) return cut;
    const std::string_view text = asText(content);
    // Text without a leading number reads as 0, and then no group is asked for a code.
    const int32_t groups =
        ReferenceFile::leadingInt(StringUtils::valueForSection(text, "Groups", "NumOfGroups"));
    const auto codes = StringUtils::valuesForKey(text, "Code");
    // Groups are numbered from 1, so a count of 2 requires codes for "Group_1" and "Group_2".
    for (int32_t group = 1; group <= groups; ++group) {
        const auto code = codes.find("Group_" + std::to_string(group));
        if (code == codes.end() || code->second.empty()) {
            return "group " + std::to_string(group) + " of " + std::to_string(groups) + " has no code";
        }
    }
    return std::nullopt;
}

// The grey-market settings: whole lines and the day they are for, which the reader cannot do without.
std::optional<std::string> darkPoolWhole(ByteView content) {
    if (auto cut = linesWhole(content)) return cut;
    // Section and key in any letter case, as the reader takes them.
    if (StringUtils::valueForSection(lowered(asText(content)), "darkpool", "date").empty()) {
        return std::string("no DATE in its DARKPOOL section");
    }
    return std::nullopt;
}

// The radar terms: a document whose root element "terms" is closed at its end.
std::optional<std::string> termsWhole(ByteView content) {
    // White space after the closing tag is allowed. Only the end of the text is looked at, and the
    // tag's letter case matters.
    if (!ReferenceFile::trim(asText(content)).ends_with("</terms>")) {
        return std::string("its root element is not closed");
    }
    return std::nullopt;
}

}  // namespace

uint64_t ReferenceFile::largestSize(std::string_view name) {
    // Folders in front of the name are dropped, so a path and a bare file name get the same bound.
    const std::string file = lowered(std::filesystem::path(std::string(name)).filename().string());
    // One record or line per listed security (or per ex-rights event of one): the largest files there are.
    constexpr std::string_view kTables[] = {
        "hkstock.igp",  "twbaseinfo.csv", "gfsecurity.def", "blockindex.def",
        "batscode.txt", "power.dat",      "usweight.dat",
    };
    // These two are matched by their endings, so names with a market prefix are covered too.
    if (file.ends_with("baseinfo.dat") || file.ends_with("codetable.json") ||
        std::find(std::begin(kTables), std::end(kTables), file) != std::end(kTables)) {
        return kMaxTableSize;
    }
    return kMaxFileSize;
}

ArchiveBounds ReferenceFile::archiveBounds(DataFileKind kind) {
    ArchiveBounds bounds;
    if (kind == kDataFileUSGroup) {
        bounds.maxEntries = kMaxSectorEntries;
        bounds.maxDepth = kMaxSectorDepth;
        // Member files, and each family folder's name and hierarchy files, without which the sector tree
        // reads none of the folder's sectors.
        bounds.knows = [](const std::string& entry) {
            // The whole path is lowered for the folder test, while the two fixed names are
            // compared with its last part alone. "USGroup/usgroup/x/A.BLK" is accepted; the same
            // file outside "USGroup/" is not.
            const std::string name = lowered(entry);
            const std::string file = std::filesystem::path(name).filename().string();
            return name.starts_with("usgroup/") &&
                   (name.ends_with(".blk") || file == "block.ini" || file == "blocklayer.ini");
        };
        return bounds;
    }
    bounds.maxEntries = kMaxSingleFileEntries;
    bounds.maxDepth = kMaxSingleFileDepth;
    const auto unpacked = FileManager::getUnZipFilePathWithFileName(kind);
    const std::string file = unpacked ? lowered(std::filesystem::path(*unpacked).filename().string()) : "";
    // The name is captured by value because the function outlives this call. The entry is compared
    // as a whole path, so the right file inside a folder does not match. A kind without an
    // unpacked name accepts no entry.
    bounds.knows = [file](const std::string& entry) { return !file.empty() && lowered(entry) == file; };
    return bounds;
}

// The tests run from top to bottom and most return at once, so a special name must stand before a
// broader pattern that would take it. A name that matches none passes unchecked, so nothing
// returned does not prove that the content was examined.
std::optional<std::string> ReferenceFile::whyNotWhole(std::string_view name, ByteView content) {
    const std::string file = lowered(std::filesystem::path(std::string(name)).filename().string());
    constexpr size_t kHeader = 64;
    // The Taiwan name shares the ending but is kept out of this layout, and no later test matches
    // it.
    if (file.ends_with("baseinfo.dat") && file != "twbaseinfo.dat") {
        return recordsWhole(content, kHeader, 53);
    }
    if (file == "blockindex.def") {
        return recordsWhole(content, kHeader, 141);
    }
    if (file == "hkstock.igp") {
        return CGroupFile::whyNotWhole(content);
    }
    if (file == "power.dat") {
        return exRightsWhole(content);
    }
    if (file == "usweight.dat") {
        return usExRightsWhole(content);
    }
    if (file == "a_h.ini") {
        return pairsWhole(content);
    }
    if (file == "hkstock.rcl") {
        return CRCLFile::whyNotWhole(content);
    }
    if (file == "hkstock.bn2") {
        return CBnFile::whyNotWhole(content);
    }
    if (file == "blocks.dir") {
        return CDirFile::whyNotWhole(content);
    }
    if (file.ends_with(".blk")) {
        return CBlockLayer::whyNotWhole(content);
    }
    if (file.ends_with("codetable.json")) {
        // The depth is measured on the raw text, before a document is built from it.
        if (!NestingLimit::jsonWithin(asText(content))) {
            return "nested deeper than " + std::to_string(NestingLimit::kMaxJsonDepth) + " levels";
        }
        // With the last argument false, a syntax error gives a discarded value instead of an
        // exception.
        const auto json = nlohmann::json::parse(content.begin(), content.end(), nullptr, false);
        if (json.is_discarded() || !json.is_object()) return std::string("not a JSON object");
        const auto list = json.find("list");
        if (list == json.end() || !list->is_array()) return std::string("no \"list\" array");
    }
    if (std::find(std::begin(kLineFiles), std::end(kLineFiles), file) != std::end(kLineFiles)) {
        return linesWhole(content);
    }
    if (file == "groupsmng.ini") {
        return groupsWhole(content);
    }
    if (file == "darkpool.ini") {
        return darkPoolWhole(content);
    }
    if (file == "radaralert.xml") {
        return termsWhole(content);
    }
    // The stem must be all digits, so "power.dat" and the base-information files cannot be taken
    // for a history.
    if (isWarrantHistory(file)) {
        return warrantHistoryWhole(content);
    }
    return std::nullopt;
}

}  // namespace kq
