/*
 * Keeps the chosen index codes in one archive file per user. pathForCache gives the path that the
 * store is built with; readCacheData filters what the file holds, selectedOrDefault falls back on
 * the catalogue's defaults, and save replaces the list. Without a path, reading yields nothing and
 * saving fails, so callers need no check of their own.
 */
#include "features/statusbar/core/SelectedIndexStore.h"

#include "features/statusbar/core/IndexPickerSelection.h"
#include "features/statusbar/core/StatusBarIndexCatalogue.h"
#include "foundation/FileManager.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"

namespace kq {

namespace {

// The archive's root: the ordered code list.
class SelectedIndexArchive : public KeyedCoding {
public:
    // Encoding and decoding share this key; a changed one would no longer match the files already
    // written.
    static constexpr std::string_view kKeyCodes = "codes";

    std::vector<std::string> codes;

    std::string classNameForCoder() const override { return "SelectedIndexCodes"; }
    void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeStringArray(codes, kKeyCodes); }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        auto decoded = coder.decodeStringArray(kKeyCodes);
        if (!decoded) {
            return false;
        }
        codes = std::move(*decoded);
        return true;
    }
};

// A security code is short; anything longer is not one of ours.
constexpr size_t kMaxCodeLength = 32;

// The user id becomes the start of a file name. A separator in it would lead to another folder,
// and a null character would end the path early for the system.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::filesystem::path> SelectedIndexStore::pathForCache(const std::optional<std::string>& uapid,
                                                                      const std::filesystem::path& folder) {
    if (!uapid || !isPlainFileName(*uapid)) {
        return std::nullopt;
    }
    const std::filesystem::path base =
        folder.empty() ? std::filesystem::path(FileManager::pathForPortfolioCacheData()) : folder;
    // An id of "42" gives "42SelectedIndexCodes" in the folder.
    return base / (*uapid + std::string(kFileSuffix));
}

std::optional<std::vector<std::string>> SelectedIndexStore::readCacheData() const {
    if (!m_path) {
        return std::nullopt;
    }
    const auto archive = KeyedUnarchiver::unarchiveObjectWithFile<SelectedIndexArchive>(*m_path);
    if (!archive) {
        return std::nullopt;
    }
    std::vector<std::string> codes;
    for (std::string& code : archive->codes) {
        // Only length and count are tested: codes outside the catalogue and repeated ones pass.
        // Skipped codes don't use up a place, so an empty code followed by three good ones still
        // yields three.
        if (!code.empty() && code.size() <= kMaxCodeLength &&
            codes.size() < IndexPickerSelection::kMaxCount) {
            codes.push_back(std::move(code));
        }
    }
    // An empty result counts as nothing stored, which lets selectedOrDefault supply the defaults.
    if (codes.empty()) {
        return std::nullopt;
    }
    return codes;
}

std::vector<std::string> SelectedIndexStore::selectedOrDefault() const {
    auto stored = readCacheData();
    return stored ? std::move(*stored) : StatusBarIndexCatalogue::defaultIndexCodes();
}

bool SelectedIndexStore::save(const std::vector<std::string>& codes) const {
    // An empty list is refused before the file is touched, so the earlier choice stays stored.
    if (!m_path || codes.empty()) {
        return false;
    }
    // A folder that can't be created needs no handling here: the write below then fails and is
    // logged.
    std::error_code ignored;
    std::filesystem::create_directories(m_path->parent_path(), ignored);
    SelectedIndexArchive archive;
    // The list is written as given; the limit of three is applied on reading.
    archive.codes = codes;
    Error error;
    if (!KeyedArchiver::archiveRootObjectToFile(archive, *m_path, &error)) {
        KQ_LOG_WARN("Status bar: the chosen indices were not written: {}", error.description);
        return false;
    }
    return true;
}

}  // namespace kq
