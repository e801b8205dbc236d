#pragma once

namespace kq {

// What RequestManager calls when a reply says the session has expired. The HTTP log-in object of the log-in
// coordinator implements it and is installed with RequestManager::setReloginHandler().
class HttpReloginHandler {
public:
    virtual ~HttpReloginHandler() = default;

    // Forgets the cached log-in reply of the current account, so that the next log-in asks the server.
    virtual void removeCacheFromDisk() = 0;
    // Starts a log-in in the background and returns at once; the new session reaches AppUser when it ends.
    virtual void loginInBackground() = 0;
};

}  // namespace kq
