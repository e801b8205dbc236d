#pragma once

#include "marketdata/reference/CBnFile3.h"
#include "marketdata/reference/SnapshotSlot.h"
#include "platform/Bytes.h"
#include "platform/NotificationCenter.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

class DispatchQueue;

// The download flow posts this when a reference file was replaced; "fileName" names the file.
inline constexpr std::string_view kNotificationFileHasChanged = "kNotificationFileHasChanged";

// One range of broker numbers sharing a name.
struct BrokerNumberRange {
    static constexpr size_t kSize = 8;
    uint16_t istart = 0;
    uint16_t iend = 0;
    uint16_t inameidx = 0;

    static BrokerNumberRange objectWithBROKERNUMBERRANGE(ByteView record);
    std::string description() const;
};

// The table of Hong Kong broker numbers and names ("HKSTOCK.BN2" and the grey-market names of
// "HKBN3.CSV"): names of a number, numbers of a name, Chinese-English conversions and the search-box
// look-ups by initials, Chinese text or English prefix.
//
// Loads build fresh tables aside and publish them as one immutable snapshot, so look-ups from the screens
// and the stock objects never meet a table being emptied or filled.
class CBnFile {
public:
    struct BrokerNames {
        std::string name;       // full Chinese name
        std::string shortName;  // short Chinese name
        std::string EnName;     // English name
    };
    struct Tables {
        std::vector<std::string> m_cArrayCode;
        std::vector<std::string> m_ArrayEName;
        std::vector<std::string> m_ArrayCName;
        std::vector<std::string> m_ArrayCNShortName;
        std::vector<BrokerNumberRange> m_ArrayNumRange;
        // Broker number (four digits) → its names.
        std::unordered_map<std::string, BrokerNames> m_CodeNameMap;
        // Short name (English name in an English interface) → its numbers, in range order.
        std::unordered_map<std::string, std::vector<std::string>> brokerCodeMap;
        std::unordered_map<std::string, std::string> cn2enNameMap;
        std::unordered_map<std::string, std::string> en2cnNameMap;
    };
    using JianPinMap = std::unordered_map<std::string, std::string>;

    static constexpr size_t kHeaderSize = 32;
    static constexpr size_t kEnglishNameSize = 30;
    static constexpr size_t kChineseNameSize = 20;
    static constexpr size_t kShortNameSize = 8;
    // Stored for a name field that does not decode.
    static constexpr std::string_view kUndecodableName = "null";

    CBnFile();
    CBnFile(const CBnFile&) = delete;
    CBnFile& operator=(const CBnFile&) = delete;

    // Reads both files of the bin folder and builds every table; false when the broker-number file is
    // missing or shorter than its counts (its sections read so far are kept).
    bool initBrkName();
    bool initBrkNameWithPaths(const std::filesystem::path& bn2Path, const std::filesystem::path& bn3Path);
    // The range and name arrays of a broker-number file image; false when a section does not fit.
    static bool readBnFile(ByteView data, Tables& tables);
    // Why a broker-number file image cannot be whole: shorter than its header and the ranges and names its
    // counts give. Nothing for a whole one.
    static std::optional<std::string> whyNotWhole(ByteView data);
    // Empties every table except the grey-market names.
    void clean();
    // Reloads when `fileName` is the broker-number file's.
    void fileHasChanged(std::string_view fileName);

    // Short name (English in an English interface) of a number; nothing when it has no entry.
    std::optional<std::string> brokerNameOfCode(int32_t code) const;
    // With anpan, the grey-market short name only.
    std::optional<std::string> brokerNameOfCode(int32_t code, bool anpan) const;
    std::optional<std::string> brokerNameOfJianPin(std::string_view text) const;
    std::optional<std::string> brokerNameOfChinese(std::optional<std::string_view> text) const;
    std::optional<std::vector<std::string>> brokerNoArrayOfBrokerShortName(std::string_view name) const;
    std::optional<std::string> brokerEnNameOfCnName(std::optional<std::string_view> name) const;
    std::optional<std::string> brokerCnNameOfEnName(std::optional<std::string_view> name) const;

    std::shared_ptr<const Tables> tables() const { return m_tables.load(); }
    std::shared_ptr<const JianPinMap> jianPinShortNameMap() const { return m_jianPin->map.load(); }
    CBnFile3& bn3() { return m_bn3; }
    const CBnFile3& bn3() const { return m_bn3; }

    // Where the initials map is built; null builds it on the loading thread (tests).
    void setJianPinQueue(std::shared_ptr<DispatchQueue> queue) { m_jianPinQueue = std::move(queue); }

    static std::string codeText(int64_t code);

private:
    static void buildMaps(Tables& tables, bool english);
    void makeUpJianPinJianChengMap(std::shared_ptr<const Tables> tables);

    // The initials map, shared with the background build so that the build may outlive this object.
    struct JianPinState {
        SnapshotSlot<JianPinMap> map;
        // Each build carries the generation it was started for; an older one never replaces a newer one.
        std::atomic<uint64_t> generation{0};
    };

    SnapshotSlot<Tables> m_tables;
    std::shared_ptr<JianPinState> m_jianPin = std::make_shared<JianPinState>();
    std::shared_ptr<DispatchQueue> m_jianPinQueue;
    CBnFile3 m_bn3;
    ObserverToken m_fileChangedToken;
};

}  // namespace kq
