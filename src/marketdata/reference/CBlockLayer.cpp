/*
 * Reads one family folder into sector nodes and decodes the binary member files that hold their
 * codes. readFileFromPath() chooses between a nested layout described by "blocklayer.ini" and a
 * flat one with a sector per named file. Both take names from "block.ini", adapt them to the app
 * language, load codes through members() and replace m_nodes only once they have succeeded. The
 * block id must be set before reading, because it is copied into each node as its family.
 */
#include "marketdata/reference/CBlockLayer.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "foundation/StringUtils.h"
#include "marketdata/reference/ReferenceFile.h"
#include "platform/Bundle.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <unordered_set>

namespace kq {

namespace {

constexpr std::string_view kHierarchyFile = "blocklayer.ini";
constexpr std::string_view kNameFile = "block.ini";

std::string_view languageKey() {
    return AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? "En" : "GB";
}

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return result;
}

}  // namespace

bool CBlockLayer::readFileFromPath(const std::filesystem::path& folder) {
    std::error_code error;
    // The presence of the hierarchy file decides the layout: if it exists but cannot be read, the
    // result is false, with no fallback to the flat layout.
    if (std::filesystem::exists(folder / kHierarchyFile, error)) {
        return readBlockLayerFromPath(folder);
    }
    return readBlockFromPath(folder);
}

std::optional<BlockLayer::Codes> CBlockLayer::readFromFilePath(const std::filesystem::path& path,
                                                               int32_t* autoLink) {
    // The suffix is appended to the whole path, so a name containing a dot keeps all of its parts.
    // Both spellings are tried because some file systems distinguish case.
    auto data = ReferenceFile::readAll(path.string() + ".blk");
    if (!data) {
        data = ReferenceFile::readAll(path.string() + ".BLK");
    }
    if (!data) {
        return std::nullopt;
    }
    return readMembers(*data, autoLink);
}

// Returns the reason a file is not whole, or nullopt when it is. After the first header, 4 + 3 *
// kRecordSize bytes pass, and one byte more is reported as ending 1 byte into a record.
// readMembers() is more lenient and ignores such a tail.
std::optional<std::string> CBlockLayer::whyNotWhole(ByteView data) {
    size_t start = 0;
    if (data.size() >= 4 && std::memcmp(data.data(), kMagicFirst, 4) == 0) {
        start = 4;
    } else if (data.size() >= 8 && (std::memcmp(data.data(), kMagicSecond, 4) == 0 ||
                                    std::memcmp(data.data(), kMagicThird, 4) == 0)) {
        start = 8;
    } else {
        return std::string("no member-file header");
    }
    if (const size_t rest = (data.size() - start) % kRecordSize; rest != 0) {
        return std::to_string(data.size()) + " bytes end " + std::to_string(rest) + " bytes into a " +
               std::to_string(kRecordSize) + "-byte record";
    }
    return std::nullopt;
}

std::optional<BlockLayer::Codes> CBlockLayer::readMembers(ByteView data, int32_t* autoLink) {
    if (data.size() <= 4) {
        return std::nullopt;
    }
    size_t start = 4;
    if (std::memcmp(data.data(), kMagicFirst, 4) == 0) {
        start = 4;
    } else if (std::memcmp(data.data(), kMagicSecond, 4) == 0 ||
               std::memcmp(data.data(), kMagicThird, 4) == 0) {
        if (data.size() < 8) {
            return std::nullopt;
        }
        // This header carries a 32-bit value at offset 4, which is why 8 bytes are required first.
        // With the other header *autoLink is not written, so the caller has to initialise it.
        if (autoLink) {
            *autoLink = ReferenceFile::load<int32_t>(data, 4);
        }
        start = 8;
    } else {
        return std::nullopt;
    }
    BlockLayer::Codes codes;
    // Integer division drops an incomplete last record, which keeps every record read below inside
    // the data. An 8-byte header with nothing after it gives an empty list, not nullopt.
    const size_t count = (data.size() - start) / kRecordSize;
    codes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const ByteView field = data.subspan(start + i * kRecordSize, kCodeSize);
        // The code ends at the first zero byte; without one, find() returns the end and the full
        // kCodeSize bytes are used.
        const auto zero = std::find(field.begin(), field.end(), uint8_t{0});
        auto code =
            TextCodec::decode(field.first(static_cast<size_t>(zero - field.begin())), TextEncoding::UTF8);
        // A code that does not decode is dropped and the rest keep their order, so the list can be
        // shorter than count.
        if (code) {
            codes.push_back(std::move(*code));
        }
    }
    return codes;
}

std::string CBlockLayer::nameForLanguage(std::string name) {
    const uint64_t lang = AppSetting::defaultSetting().lang();
    if (lang == AppSetting::kLangTraditionalChinese) {
        return OBCConvertor::getInstance().s2t(name);
    }
    if (lang == AppSetting::kLangEnglish) {
        return Bundle::localizedString(name);
    }
    return name;
}

std::shared_ptr<const BlockLayer::Codes> CBlockLayer::members(const std::filesystem::path& folder,
                                                              const std::string& id) const {
    // The id comes from a file: only a plain name may become a member file's path.
    const auto relative = ReferenceFile::plainRelativePath(id);
    // Subfolders are refused too. A null result leaves the sector in the tree without members.
    if (!relative || relative->find('/') != std::string::npos) {
        return nullptr;
    }
    auto codes = readFromFilePath(folder / *relative);
    return codes ? std::make_shared<const BlockLayer::Codes>(std::move(*codes)) : nullptr;
}

// Tries the key as given, then in upper case: for English that is "En" and then "EN".
std::string CBlockLayer::nameFromNameFile(std::string_view nameFile, const std::string& id,
                                          std::string_view key) {
    std::string name = StringUtils::valueForSection(nameFile, id, key);
    if (name.empty()) {
        name = StringUtils::valueForSection(nameFile, id, upper(key));
    }
    return std::string(ReferenceFile::trim(name));
}

bool CBlockLayer::readBlockLayerFromPath(const std::filesystem::path& folder) {
    const auto hierarchy = ReferenceFile::readText(folder / kHierarchyFile, TextEncoding::GB18030);
    if (!hierarchy) {
        return false;
    }
    const auto nameFile = ReferenceFile::readText(folder / kNameFile, TextEncoding::GB18030);
    const std::string_view key = languageKey();
    std::vector<std::shared_ptr<BlockLayer>> read;
    // Sections are read from Block_1 upwards until one lacks a name, parent or id, so anything
    // after a gap in the numbering is not read.
    for (int n = 1;; ++n) {
        const std::string section = "Block_" + std::to_string(n);
        std::string name = StringUtils::valueForSection(*hierarchy, section, "ChnName");
        const std::string parent = StringUtils::valueForSection(*hierarchy, section, "ParentBlock");
        const std::string id = StringUtils::valueForSection(*hierarchy, section, "BlockID");
        if (nameFile) {
            // When the name file is available its entry replaces ChnName even if it is empty, and
            // an empty name ends the loop below.
            name = nameFromNameFile(*nameFile, id, key);
        } else {
            name = std::string(ReferenceFile::trim(name));
        }
        // Stopping here, and not skipping the section, keeps Block_n at read[n - 1], which the
        // parent links below depend on.
        if (name.empty() || parent.empty() || id.empty()) {
            break;
        }
        auto node = BlockLayer::objectWithName(nameForLanguage(std::move(name)),
                                               ReferenceFile::leadingInt(parent), id);
        node->setParentBlockID(m_blockID);
        node->setChildStockCodes(members(folder, id));
        read.push_back(std::move(node));
    }
    std::vector<std::shared_ptr<BlockLayer>> top;
    for (const auto& node : read) {
        // Links are made after all sections are read, so a parent may come later in the file than
        // its child. ParentBlock 0 means top level and 3 means read[2]; a negative number or one
        // beyond the last section leaves the node out of the tree.
        const int32_t parent = node->parentBlock();
        if (parent == 0) {
            top.push_back(node);
        } else if (parent >= 1 && static_cast<size_t>(parent) <= read.size()) {
            read[static_cast<size_t>(parent) - 1]->childNodes().push_back(node);
        }
    }
    // Sections whose parents lead round in a circle never reach the top; their links are cut so that the
    // nodes do not keep one another alive.
    std::vector<BlockLayer*> pending;
    std::unordered_set<BlockLayer*> reached;
    for (const auto& node : top) {
        pending.push_back(node.get());
    }
    while (!pending.empty()) {
        BlockLayer* node = pending.back();
        pending.pop_back();
        if (reached.insert(node).second) {
            for (const auto& child : node->childNodes()) {
                pending.push_back(child.get());
            }
        }
    }
    for (const auto& node : read) {
        // If Block_1 names 2 as its parent and Block_2 names 1, neither is reached from the top
        // and each owns the other. Clearing their children breaks that ownership, and both are
        // freed when read goes out of scope.
        if (!reached.contains(node.get())) {
            node->childNodes().clear();
        }
    }
    m_nodes = std::move(top);
    return true;
}

bool CBlockLayer::readBlockFromPath(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::string> entries;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        entries.push_back(it->path().filename().string());
    }
    if (error) {
        return false;
    }
    // One order whatever the file system lists, so the sectors always show the same way.
    std::sort(entries.begin(), entries.end());
    const auto nameFile = ReferenceFile::readText(folder / kNameFile, TextEncoding::GB18030);
    // Here the name file is required, unlike in the nested layout, since a flat folder has no
    // other source of names.
    if (!nameFile) {
        return false;
    }
    const std::string_view key = languageKey();
    std::vector<std::shared_ptr<BlockLayer>> nodes;
    for (const auto& entry : entries) {
        if (entry == ".DS_Store" || entry == kNameFile) {
            continue;
        }
        // The stem turns "ABC.blk" into the id "ABC", which is both the section in the name file
        // and the base name to which members() has the suffix added again.
        const std::string id = std::filesystem::path(entry).stem().string();
        std::string name = nameFromNameFile(*nameFile, id, key);
        // A file without a name entry is not shown as a sector, which also filters out unrelated
        // files in the folder.
        if (name.empty()) {
            continue;
        }
        auto node = std::make_shared<BlockLayer>();
        node->setParentBlockID(m_blockID);
        node->setName(nameForLanguage(std::move(name)));
        node->setBlockID(id);
        node->setChildStockCodes(members(folder, id));
        nodes.push_back(std::move(node));
    }
    m_nodes = std::move(nodes);
    return true;
}

}  // namespace kq
