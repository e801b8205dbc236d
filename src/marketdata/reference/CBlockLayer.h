#pragma once

#include "marketdata/reference/BlockLayer.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Reader of one sector family folder: the name file "block.ini", the optional hierarchy file
// "blocklayer.ini" and one member file (".blk") per sector. Used once per folder, then dropped.
class CBlockLayer {
public:
    // The three forms of a member file's first four bytes.
    static constexpr uint8_t kMagicFirst[4] = {0xA5, 0x00, 0x51, 0xFF};
    static constexpr uint8_t kMagicSecond[4] = {0xA5, 0x00, 0x51, 0xAA};
    static constexpr uint8_t kMagicThird[4] = {0x51, 0xFF, 0xA5, 0x00};
    static constexpr size_t kRecordSize = 12;
    static constexpr size_t kCodeSize = 8;

    // The hierarchy form when the folder has "blocklayer.ini", else the flat form.
    bool readFileFromPath(const std::filesystem::path& folder);
    bool readBlockLayerFromPath(const std::filesystem::path& folder);
    bool readBlockFromPath(const std::filesystem::path& folder);

    // The member codes of `path` + ".blk" (or ".BLK"); nothing when missing, too short or of no known form.
    // The second and third forms store their auto-link value through `autoLink`.
    static std::optional<BlockLayer::Codes> readFromFilePath(const std::filesystem::path& path,
                                                             int32_t* autoLink = nullptr);
    static std::optional<BlockLayer::Codes> readMembers(ByteView data, int32_t* autoLink = nullptr);
    // Why a member file cannot be whole: no known tag, or a last record cut. Nothing for a whole one.
    static std::optional<std::string> whyNotWhole(ByteView data);

    // A name in the interface language: traditional characters under language 2, the string table's entry
    // under language 3.
    static std::string nameForLanguage(std::string name);

    const std::string& blockID() const { return m_blockID; }
    void setBlockID(std::string value) { m_blockID = std::move(value); }
    const std::vector<std::shared_ptr<BlockLayer>>& m_objs() const { return m_nodes; }

private:
    std::shared_ptr<const BlockLayer::Codes> members(const std::filesystem::path& folder,
                                                     const std::string& id) const;
    static std::string nameFromNameFile(std::string_view nameFile, const std::string& id,
                                        std::string_view key);

    std::string m_blockID;
    std::vector<std::shared_ptr<BlockLayer>> m_nodes;
};

}  // namespace kq
