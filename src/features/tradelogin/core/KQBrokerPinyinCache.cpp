/*
 * Answers each name's pinyin from a hash map that the constructor fills from an archive file,
 * deriving on demand what the file lacks. fullPinyin marks each name it serves as asked and sets
 * the dirty mark when it had to derive one. save uses both marks to decide whether to write, and
 * writes the asked names only. It should therefore run after the whole list has been looked up, or
 * names not yet asked for are lost.
 */
#include "features/tradelogin/core/KQBrokerPinyinCache.h"

#include "features/tradelogin/core/KQBrokerCerefListRecordModel.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"
#include "platform/Transliterator.h"

#include <system_error>
#include <vector>

namespace kq {
namespace {

// The names and their pinyin as two lists of one length: a dictionary's keys are found one by one on reading,
// which for thousands of names costs more than it saves.
class PinyinArchive : public KeyedCoding {
public:
    static constexpr std::string_view kKeyVersion = "version";
    static constexpr std::string_view kKeyNames = "names";
    static constexpr std::string_view kKeyPinyin = "pinyin";
    std::string version;
    std::vector<std::string> names;
    std::vector<std::string> pinyin;
    std::string classNameForCoder() const override { return "CerefPinyinCache"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeString(version, kKeyVersion);
        coder.encodeStringArray(names, kKeyNames);
        coder.encodeStringArray(pinyin, kKeyPinyin);
    }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        auto decodedVersion = coder.decodeString(kKeyVersion);
        auto decodedNames = coder.decodeStringArray(kKeyNames);
        auto decodedPinyin = coder.decodeStringArray(kKeyPinyin);
        // Names and pinyin pair up by index, so lists of different lengths make the archive
        // useless. The members are assigned only after every check, so a refused archive leaves
        // them untouched.
        if (!decodedVersion || !decodedNames || !decodedPinyin ||
            decodedNames->size() != decodedPinyin->size()) {
            return false;
        }
        version = std::move(*decodedVersion);
        names = std::move(*decodedNames);
        pinyin = std::move(*decodedPinyin);
        return true;
    }
};

}  // namespace

KQBrokerPinyinCache::KQBrokerPinyinCache(std::filesystem::path file) : m_file(std::move(file)) {
    // With an error code, exists() reports trouble instead of throwing; an unreadable path then
    // counts as no file.
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) {
        return;
    }
    const auto archive = KeyedUnarchiver::unarchiveObjectWithFile<PinyinArchive>(m_file);
    if (!archive || archive->version != Transliterator::mandarinToLatinVersion()) {
        return;
    }
    m_entries.reserve(archive->names.size());
    for (size_t i = 0; i < archive->names.size(); ++i) {
        m_entries.emplace(std::move(archive->names[i]), Entry{std::move(archive->pinyin[i]), false});
    }
}

const std::string& KQBrokerPinyinCache::fullPinyin(const std::string& nameChs) {
    // One lookup both finds and inserts. Rehashing an unordered_map does not move its elements,
    // and save() erases only entries that were not asked for, so the returned reference outlives
    // both.
    auto [it, added] = m_entries.try_emplace(nameChs);
    if (added) {
        it->second.pinyin = KQBrokerCerefListRecordModel::fullPinyinOf(nameChs, m_reader);
        ++m_derived;
        m_dirty = true;
    }
    it->second.asked = true;
    return it->second.pinyin;
}

bool KQBrokerPinyinCache::save() {
    PinyinArchive archive;
    for (const auto& [name, entry] : m_entries) {
        if (entry.asked) {
            archive.names.push_back(name);
            archive.pinyin.push_back(entry.pinyin);
        }
    }
    // With three names in the file, two of them asked for and none derived, 2 differs from 3 and
    // the file is rewritten without the third. With all three asked for, nothing is written.
    if (!m_dirty && archive.names.size() == m_entries.size()) {
        return true;
    }
    archive.version = Transliterator::mandarinToLatinVersion();
    std::error_code folderError;
    std::filesystem::create_directories(m_file.parent_path(), folderError);
    Error error;
    if (!KeyedArchiver::archiveRootObjectToFile(archive, m_file, &error)) {
        KQ_LOG_WARN("CE directory: the pinyin cache was not written: {}", error.description);
        return false;
    }
    // Dropped only after the write succeeded, so the map matches the file and the size comparison
    // above holds for the next save. After a failed write the dirty mark stays and a later save
    // tries again.
    std::erase_if(m_entries, [](const auto& entry) { return !entry.second.asked; });
    m_dirty = false;
    return true;
}

}  // namespace kq
