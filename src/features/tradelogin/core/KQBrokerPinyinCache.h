#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/MandarinLatinReader.h"

namespace kq {

// The full pinyin of the directory's simplified names, kept from one read of the directory to the next in a
// file of the cache folder: transliterating thousands of names is most of a read, and the names rarely
// change between versions of the list. A name maps to exactly what deriving it gives, so a kept entry stands
// for deriving it again; the file is read only while the transliteration's rules and data are the ones it
// was written with.
//
// One thread at a time.
class KQBrokerPinyinCache {
public:
    static constexpr std::string_view kFileName = "CerefPinyinCache.dat";

    // Reads `file` when it is a cache of this transliteration; otherwise starts empty.
    explicit KQBrokerPinyinCache(std::filesystem::path file);

    // The full pinyin of `nameChs` as a record derives it: kept, else derived now and kept.
    const std::string& fullPinyin(const std::string& nameChs);

    // Writes the names asked for since the file was read, and only those (the list's vanished names go),
    // when that changes the file. False when it could not be written.
    bool save();

    // How many names were transliterated rather than found.
    size_t derivedCount() const { return m_derived; }

private:
    struct Entry {
        std::string pinyin;
        bool asked = false;
    };
    std::filesystem::path m_file;
    std::unordered_map<std::string, Entry> m_entries;
    // Reads the names the file lacks, each character once.
    MandarinLatinReader m_reader;
    size_t m_derived = 0;
    bool m_dirty = false;
};

}  // namespace kq
