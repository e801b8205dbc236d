#pragma once

#include <string>

namespace kq {

// Files: the server's files fetched into the data folder over the market-data link.
class FilesPort {
public:
    virtual ~FilesPort() = default;

    // Fetches the server's file `serverName` into the data folder over the market-data link, waiting up to
    // `timeOutSeconds` for it. Blocks: off the main thread.
    virtual void fetchFile(const std::string& serverName, double timeOutSeconds) = 0;
    // Asks the server, once logged in, for its newer copy of the file `serverName` (its path below the data
    // folder, in Windows form) without waiting for it; nothing while the service has no link.
    virtual void askFile(const std::string& serverName) = 0;
};

}  // namespace kq
