/*
 * Collects grey-market short names from CSV text through the reader's callbacks. readCSVWithPath
 * copies the current map, lets the callbacks add to the copy line by line, and then publishes it,
 * so look-ups keep using the previous map until the reading is complete.
 */
#include "marketdata/reference/CBnFile3.h"

#include "foundation/AppSetting.h"
#include "foundation/FileManager.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/reference/ReferenceFile.h"
#include "platform/Log.h"

#include <fmt/format.h>

namespace kq {

CBnFile3::CBnFile3() {
    m_codeMap.store(std::make_shared<const CodeMap>());
}

void CBnFile3::readCSV() {
    if (const auto path = FileManager::filePathWithName(kDataFileHKBN3)) {
        readCSVWithPath(*path);
    }
}

void CBnFile3::readCSVWithPath(const std::filesystem::path& path) {
    Error error;
    const auto text = ReferenceFile::readText(path, TextEncoding::Big5HKSCS, &error);
    if (!text) {
        KQ_LOG_ERROR(fmt::runtime(kReadFailedMessage), error.description);
        return;
    }
    // Taken only after the text is loaded, so file access does not hold up another reading. It
    // covers the copy, the callbacks and the publishing, so two readings cannot lose each other's
    // entries.
    std::lock_guard lock(m_readMutex);
    m_reading = std::make_shared<CodeMap>(*m_codeMap.load());
    CsvReader::read(*text, *this);
    m_codeMap.store(std::move(m_reading));
    // Outside a reading the pointer is null, and didEndLine then stores nothing.
    m_reading.reset();
}

std::optional<std::string> CBnFile3::shortNameOfCode(const std::string& code) const {
    const auto map = m_codeMap.load();
    const auto found = map->find(code);
    return found == map->end() ? std::nullopt : std::optional<std::string>(found->second);
}

void CBnFile3::didBeginLine(std::size_t) {
    // Without this, a line with too few fields would inherit the number or name of the line
    // before.
    m_code.reset();
    m_shortName.reset();
}

void CBnFile3::didReadField(std::string_view field, std::size_t index) {
    if (index == 0) {
        // Padded like CBnFile::codeText, so 12 is stored as "0012" and the look-ups by number find
        // it.
        m_code = fmt::format("{:04d}", ReferenceFile::leadingInt(field));
    } else if (index == 3) {
        m_shortName = AppSetting::defaultSetting().lang() == AppSetting::kLangSimplifiedChinese
                          ? OBCConvertor::getInstance().t2s(field)
                          : std::string(field);
    }
}

void CBnFile3::didEndLine(std::size_t) {
    if (m_code && m_shortName && m_reading) {
        (*m_reading)[*m_code] = *m_shortName;
    }
}

}  // namespace kq
