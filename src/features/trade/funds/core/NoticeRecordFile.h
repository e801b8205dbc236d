#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Error.h"

namespace kq {

// The local copy of the latest deposit record of the Ayers-family form: "path.csv" in the folder "Demo" of
// the application's data folder. Each record replaces the file as a whole (atomically, readable by the owner
// only), so it holds the latest line alone.
class NoticeRecordFile {
public:
    static std::filesystem::path defaultPath();
    static bool write(std::string_view line, const std::filesystem::path& path = defaultPath(),
                      Error* error = nullptr);
};

}  // namespace kq
