#pragma once

class QWebEngineDownloadRequest;

namespace kq {

// The engine's download requests of the terminal's profile. The one download a page offers is its menu's
// "Save page": the page is saved where the user chooses, in a file dialog over the page's window, and the
// result is shown there. Any other download is refused: the terminal fetches no files for its pages. Main
// thread only.
class WebPageSaving {
public:
    static constexpr const char* kDialogTitleKey = "保存页面";
    static constexpr const char* kSavedKey = "页面已保存";
    static constexpr const char* kFailedKey = "页面未能保存";

    // Answers `request` before the engine's signal returns, as the engine requires.
    static void answer(QWebEngineDownloadRequest* request);
};

}  // namespace kq
