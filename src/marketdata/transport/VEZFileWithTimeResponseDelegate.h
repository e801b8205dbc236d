#pragma once

#include <string>

namespace kq {

// Told by a file-transfer reply once it has written a file, on the thread that handed it the end frame.
class VEZFileWithTimeResponseDelegate {
public:
    virtual ~VEZFileWithTimeResponseDelegate() = default;

    // The written file's name (the last component of its path).
    virtual void fileDidDownload(const std::string& fileName) = 0;
};

}  // namespace kq
