#pragma once

#include "marketdata/reference/SnapshotSlot.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Translates the exchange's English free-text messages for the interface language by the phrase table
// shipped with the application (resource "Translate.txt", GB 18030, "key=value" lines in the order they
// apply), then into traditional characters for a traditional-Chinese interface.
//
// Translations run on the receive threads while the start-up and reset paths replace the table: each
// translation takes the whole table once at its start, so a replacement meanwhile does not touch it.
class KQFreeTextTranslator {
public:
    using Table = std::vector<std::string>;
    static constexpr std::string_view kResourceName = "Translate";
    static constexpr std::string_view kResourceType = "txt";

    KQFreeTextTranslator() = default;
    KQFreeTextTranslator(const KQFreeTextTranslator&) = delete;
    KQFreeTextTranslator& operator=(const KQFreeTextTranslator&) = delete;

    // Reads the table from the application's resources; a missing or undecodable file leaves no table.
    void readFile();
    void readFileWithPath(const std::filesystem::path& path);
    void clean();

    // Nothing for empty text; the text unchanged in an English interface.
    std::optional<std::string> translateWithStringValue(std::string_view text) const;

    std::shared_ptr<const Table> dataArray() const { return m_dataArray.load(); }
    void setDataArray(std::shared_ptr<const Table> table) { m_dataArray.store(std::move(table)); }

private:
    SnapshotSlot<Table> m_dataArray;
};

}  // namespace kq
