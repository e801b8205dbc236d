#pragma once

class QWebEngineProfile;

namespace kq {

// The terminal's one web profile: cookies, local storage and cache of every page, stored under the user's
// data and cache folders. Main thread only; lives as long as the application object.
class WebProfile {
public:
    static QWebEngineProfile* shared();
    // Removes the cookies of every page.
    static void deleteCookies();
    // Removes what pages stored that the engine can remove while it runs: cookies, cache and visited links.
    static void clearWebsiteData();
};

}  // namespace kq
