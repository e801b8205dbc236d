#include "features/trade/funds/core/NoticeRecordFile.h"

#include "platform/AtomicFile.h"
#include "platform/Bytes.h"
#include "platform/StandardPaths.h"

#include <system_error>

namespace kq {

std::filesystem::path NoticeRecordFile::defaultPath() {
    return StandardPaths::documentsDirectory() / "Demo" / "path.csv";
}

bool NoticeRecordFile::write(std::string_view line, const std::filesystem::path& path, Error* error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        setError(error, "NoticeRecordFile", ec.value(), ec.message());
        return false;
    }
    if (!AtomicFile::write(path, asBytes(line), error)) {
        return false;
    }
    // A replaced file keeps its mode: one made by hand must not stay readable by others.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    return true;
}

}  // namespace kq
