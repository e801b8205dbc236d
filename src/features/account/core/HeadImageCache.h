#pragma once

#include "features/account/core/AccountPictureFetch.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The head picture kept in the cache folder under "UserHeadImage_<uid>". The uid comes from a server, so
// every byte other than a letter, digit, '-' or '_' is written as '%' and two hex digits: the name stays
// one plain file inside the folder whatever the id holds.
class HeadImageCache {
public:
    static constexpr std::string_view kPrefix = "UserHeadImage";
    // What a served head picture may hold: a kept file past it is no picture of ours.
    static constexpr size_t kMaxBytes = AccountPictureFetch::kDefaultMaxBytes;

    // Empty for an empty uid.
    static std::string fileNameForUid(std::string_view uid);
    static std::filesystem::path pathForUid(std::string_view uid);
    // Written to a temporary file beside the target and renamed over it; false when nothing was written. A
    // picture past kMaxBytes is not kept, and the one kept before goes: it is no longer the user's.
    static bool write(std::string_view uid, const Bytes& picture);
    // The same on the blocking pool; the result is not reported.
    static void writeAsync(std::string uid, Bytes picture);
    // The kept picture; nothing, and nothing read, for a file past kMaxBytes or one that is no plain file.
    static std::optional<Bytes> read(std::string_view uid);
    // On the blocking pool: deletes the kept picture while it still holds `picture` (a refused one), so that
    // the next log-in does not read it again; a picture written since stays.
    static void removeAsync(std::string uid, Bytes picture);
};

}  // namespace kq
