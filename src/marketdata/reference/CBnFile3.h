#pragma once

#include "platform/CsvReader.h"
#include "marketdata/reference/SnapshotSlot.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kq {

// Reader and holder of the grey-market broker short names ("HKBN3.CSV", Big5-HKSCS): field 0 the broker
// number, field 3 the short name. Entries are only ever added or replaced; each reading publishes a new map.
class CBnFile3 : public CsvReader::Delegate {
public:
    using CodeMap = std::unordered_map<std::string, std::string>;
    static constexpr std::string_view kReadFailedMessage = "读取bn3.csv失败：{}";

    CBnFile3();

    // Reads the file of the bin folder; a file that cannot be read is logged and changes nothing.
    void readCSV();
    void readCSVWithPath(const std::filesystem::path& path);

    // The grey-market short name of a four-digit number.
    std::optional<std::string> shortNameOfCode(const std::string& code) const;
    std::shared_ptr<const CodeMap> codeMap() const { return m_codeMap.load(); }

    void didBeginLine(std::size_t lineNumber) override;
    void didReadField(std::string_view field, std::size_t index) override;
    void didEndLine(std::size_t lineNumber) override;

private:
    SnapshotSlot<CodeMap> m_codeMap;
    // One reading at a time: a reload on the main thread may meet the start-up load.
    std::mutex m_readMutex;
    // The map and line being read; guarded by m_readMutex.
    std::shared_ptr<CodeMap> m_reading;
    std::optional<std::string> m_code;
    std::optional<std::string> m_shortName;
};

}  // namespace kq
