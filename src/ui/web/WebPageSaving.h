#pragma once

class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace kq {

// A page's "Save page" and the engine's download requests of the terminal's profile. The page is saved where
// the user chooses, in a file dialog over the page's window that opens in the profile's downloads folder,
// and the result is shown there, a failure with its reason. The place is asked before the engine hears of the
// save: a save the engine is told of and then refused leaves its later saves reported one behind. Any other
// download is refused: the terminal fetches no files for its pages. Main thread only.
class WebPageSaving {
public:
    static constexpr const char* kDialogTitleKey = "保存页面";
    static constexpr const char* kSavedKey = "页面已保存";
    // The reason follows the colon.
    static constexpr const char* kFailedFormatKey = "页面未能保存：%@";
    static constexpr const char* kFolderNotWritableKey = "所选文件夹无法写入";
    // A FIFO, a device or a folder chosen as the file.
    static constexpr const char* kNotAFileKey = "所选位置不是可写入的文件";
    static constexpr const char* kDiskFullKey = "磁盘空间不足";
    static constexpr const char* kNameTooLongKey = "文件名过长";
    static constexpr const char* kNotWrittenKey = "文件无法写入";

    // The menu's "Save page" of `page`: asks where, then saves there.
    static void saveChosen(QWebEnginePage* page);
    // Answers `request` before the engine's signal returns, as the engine requires: a save that
    // saveChosen asked for is taken, anything else refused.
    static void answer(QWebEngineDownloadRequest* request);
};

}  // namespace kq
