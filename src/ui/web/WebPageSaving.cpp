#include "ui/web/WebPageSaving.h"

#include "platform/Log.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cerrno>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kq {

namespace {

using Request = QWebEngineDownloadRequest;

// The paths saveChosen has handed the engine for a page, whose requests are the ones taken.
constexpr const char* kAwaitedSavesProperty = "kqAwaitedSaves";
constexpr const char* kFilter = "MHTML (*.mhtml *.mht)";

// The name the engine would suggest: the page's title, in a name every file system takes.
QString suggestedName(const QWebEnginePage& page) {
    QString name = page.title().trimmed();
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
    }
    if (name.isEmpty() || name.startsWith(u'.')) name = page.url().host();
    if (name.isEmpty()) name = QStringLiteral("page");
    return name + QStringLiteral(".mhtml");
}

// The folder the dialog opens in: the profile's downloads folder, made when missing. Handed a folder that
// does not exist, the dialog would open in the process's working folder instead.
QString offeredFolder(const QWebEngineProfile& profile) {
    const QString folder = profile.downloadPath();
    if (!folder.isEmpty() && QDir().mkpath(folder)) return folder;
    KQ_LOG_WARN("the pages' downloads folder {} could not be made: the save is offered in the home folder",
                folder.toStdString());
    return QDir::homePath();
}

enum class Place { Writable, NotAFile, NotWritable };

// Whether `path` can take the save, asked of the file system itself and without waiting on it. A path that
// exists must be a regular file: opening a FIFO for writing waits for a reader, for ever on the main thread,
// and a device or a folder takes no page. It is opened without blocking and asked again once open, as it may
// have been replaced meanwhile. A new file must be creatable: a folder that is a file, one on a read-only
// disk or one the user may not write, whoever the user is. The engine would take such a save and drop it
// later, naming no reason.
Place placeOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    const bool existed = ::stat(name.constData(), &before) == 0;
    if (existed && !S_ISREG(before.st_mode)) return Place::NotAFile;
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (existed ? O_APPEND : O_CREAT | O_EXCL);
    const int fd = ::open(name.constData(), flags, S_IRUSR | S_IWUSR);
    // A FIFO without a reader put in the file's place refuses a writer that will not wait.
    if (fd < 0) return errno == ENXIO ? Place::NotAFile : Place::NotWritable;
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    ::close(fd);
    if (!existed) ::unlink(name.constData());
    return regular ? Place::Writable : Place::NotAFile;
}

// The reason the engine gives, in the interface language. The engine's own text of a reason is not asked
// for: it crashes naming some of them.
const char* reasonKeyOf(Request::DownloadInterruptReason reason) {
    switch (reason) {
    case Request::FileAccessDenied:
        return WebPageSaving::kFolderNotWritableKey;
    case Request::FileNoSpace:
        return WebPageSaving::kDiskFullKey;
    case Request::FileNameTooLong:
        return WebPageSaving::kNameTooLongKey;
    default:
        return WebPageSaving::kNotWrittenKey;
    }
}

void tellFailure(const QString& path, const std::string& why, const char* reasonKey, QWidget* view) {
    KQ_LOG_WARN("a page was not saved to {}: {}", path.toStdString(), why);
    XQPromptView::showError(localizedText(WebPageSaving::kFailedFormatKey)
                                .replace(QStringLiteral("%@"), localizedText(reasonKey)),
                            view);
}

QWidget* viewOf(QWebEnginePage* page) {
    return page ? QWebEngineView::forPage(page) : nullptr;
}

}  // namespace

void WebPageSaving::saveChosen(QWebEnginePage* page) {
    // The view the page shows in, for the dialog and the result; without one both go over the main window.
    const QPointer<QWidget> view(viewOf(page));
    const QPointer<QWebEnginePage> saved(page);
    const QString suggested = QDir(offeredFolder(*page->profile())).filePath(suggestedName(*page));
    const QString chosen =
        QFileDialog::getSaveFileName(view ? view->window() : nullptr, localizedText(kDialogTitleKey),
                                     suggested, QString::fromLatin1(kFilter));
    if (chosen.isEmpty()) {
        KQ_LOG_INFO("a page's save was cancelled");
        return;
    }
    const QString path = QFileInfo(chosen).absoluteFilePath();
    if (!saved) {
        tellFailure(path, "its page closed meanwhile", kNotWrittenKey, view.data());
        return;
    }
    switch (placeOf(path)) {
    case Place::NotAFile:
        tellFailure(path, "it is not a regular file", kNotAFileKey, view.data());
        return;
    case Place::NotWritable:
        tellFailure(path, "the folder cannot be written", kFolderNotWritableKey, view.data());
        return;
    case Place::Writable:
        break;
    }
    QStringList awaited = page->property(kAwaitedSavesProperty).toStringList();
    awaited.append(path);
    page->setProperty(kAwaitedSavesProperty, awaited);
    page->save(path, QWebEngineDownloadRequest::MimeHtmlSaveFormat);
}

void WebPageSaving::answer(Request* request) {
    QWebEnginePage* page = request->page();
    const QString path = QFileInfo(QDir(request->downloadDirectory()).filePath(request->downloadFileName()))
                             .absoluteFilePath();
    QStringList awaited = page ? page->property(kAwaitedSavesProperty).toStringList() : QStringList();
    if (!request->isSavePageDownload() || !awaited.removeOne(path)) {
        KQ_LOG_INFO("a page's download of {} was refused: the pages download nothing but the saves asked for",
                    request->url().toDisplayString(QUrl::RemoveQuery).toStdString());
        request->cancel();
        return;
    }
    page->setProperty(kAwaitedSavesProperty, awaited);
    const QPointer<QWidget> shownOver(viewOf(page));
    // The path and the result are this request's own, the result read as the engine reports it: once ended,
    // the request is the engine's to delete, and nothing of it is read again.
    auto told = std::make_shared<bool>(false);
    QObject::connect(
        request, &Request::stateChanged, request,
        [request, path, shownOver, told](Request::DownloadState state) {
            if (*told || state == Request::DownloadRequested || state == Request::DownloadInProgress) return;
            *told = true;
            if (state == Request::DownloadCompleted) {
                KQ_LOG_INFO("a page was saved to {}", path.toStdString());
                XQPromptView::showSuccess(localizedText(kSavedKey), shownOver.data());
                return;
            }
            // Cancelled too: the user has chosen, and no one but the engine cancels now.
            const Request::DownloadInterruptReason reason = request->interruptReason();
            tellFailure(path,
                        fmt::format("the engine ended it ({}), reason {}", static_cast<int>(state),
                                    static_cast<int>(reason)),
                        reasonKeyOf(reason), shownOver.data());
        });
    request->accept();
}

}  // namespace kq
