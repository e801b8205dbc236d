/*
 * Merges two-field lines into a string map and answers look-ups by a key built from a code and a
 * field name. A load copies the published map, adds to the copy and then stores it in one step.
 * The typed getters all go through value(), which works on the map current at that moment.
 */
#include "marketdata/reference/CExtDataFile.h"

#include "foundation/FileManager.h"
#include "marketdata/reference/ReferenceFile.h"

namespace kq {

void CExtDataFile::openFile() {
    if (const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileGroupsMngExt)) {
        openFileWithPath(*path);
    }
}

void CExtDataFile::openFileWithPath(const std::filesystem::path& path) {
    const auto text = ReferenceFile::readText(path, TextEncoding::GB18030);
    if (!text) {
        return;
    }
    const auto current = m_dataMap.load();
    // Readers may still hold the published map, so the new lines go into a copy; before the first
    // load there is nothing to copy.
    auto next = current ? std::make_shared<DataMap>(*current) : std::make_shared<DataMap>();
    for (const auto& line : ReferenceFile::splitLines(*text)) {
        auto fields = ReferenceFile::split(line, ",");
        // A line that does not split into exactly two fields is skipped; of two lines with one key
        // the later wins.
        if (fields.size() == 2) {
            (*next)[std::move(fields[0])] = std::move(fields[1]);
        }
    }
    m_dataMap.store(std::move(next));
}

void CExtDataFile::clean() {
    m_dataMap.store(std::make_shared<const DataMap>());
}

std::optional<std::string> CExtDataFile::value(std::string_view code, std::string_view field) const {
    const auto map = m_dataMap.load();
    if (!map) {
        return std::nullopt;
    }
    // Code 50001 with field LTD gives the key A50001.LTD.
    std::string key = "A";
    key.append(code).append(".").append(field);
    const auto found = map->find(key);
    return found == map->end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> CExtDataFile::LTDObjectForKey(std::string_view code) const {
    return value(code, "LTD");
}

std::optional<std::string> CExtDataFile::CBBC_TypeForKey(std::string_view code) const {
    return value(code, "CBBC_Type");
}

int32_t CExtDataFile::nCBBC_TypeForKey(std::string_view code) const {
    const auto type = CBBC_TypeForKey(code);
    // An absent type is unequal to both words and so ends as kNotCBBC too.
    if (type == "bull") {
        return kCBBCBull;
    }
    if (type == "bear") {
        return kCBBCBear;
    }
    return kNotCBBC;
}

float CExtDataFile::CallPriceForKey(std::string_view code) const {
    const auto text = value(code, "CallPrice");
    return text ? static_cast<float>(ReferenceFile::leadingDouble(*text)) : 0.0f;
}

double CExtDataFile::FinChargeForKey(std::string_view code) const {
    const auto text = value(code, "FinCharge");
    return text ? ReferenceFile::leadingDouble(*text) : 0.0;
}

}  // namespace kq
