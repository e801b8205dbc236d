#include "ui/web/WebPageSaving.h"

#include "platform/Log.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineView>

namespace kq {

namespace {

// What the engine writes for each format, as the dialog offers it.
QString filterOf(QWebEngineDownloadRequest::SavePageFormat format) {
    switch (format) {
    case QWebEngineDownloadRequest::SingleHtmlSaveFormat:
    case QWebEngineDownloadRequest::CompleteHtmlSaveFormat:
        return QStringLiteral("HTML (*.html *.htm)");
    case QWebEngineDownloadRequest::MimeHtmlSaveFormat:
    case QWebEngineDownloadRequest::UnknownSaveFormat:
        break;
    }
    return QStringLiteral("MHTML (*.mhtml *.mht)");
}

}  // namespace

void WebPageSaving::answer(QWebEngineDownloadRequest* request) {
    if (!request->isSavePageDownload()) {
        KQ_LOG_INFO("a page's download of {} was refused: the pages download nothing",
                    request->url().toDisplayString(QUrl::RemoveQuery).toStdString());
        request->cancel();
        return;
    }
    // The view the page shows in, for the dialog and the result; the page itself when it shows in none.
    QWidget* view = request->page() ? QWebEngineView::forPage(request->page()) : nullptr;
    const QString suggested = QDir(request->downloadDirectory()).filePath(request->downloadFileName());
    const QString chosen =
        QFileDialog::getSaveFileName(view ? view->window() : nullptr, localizedText(kDialogTitleKey),
                                     suggested, filterOf(request->savePageFormat()));
    if (chosen.isEmpty()) {
        request->cancel();
        return;
    }
    const QFileInfo file(chosen);
    request->setDownloadDirectory(file.absolutePath());
    request->setDownloadFileName(file.fileName());
    const QPointer<QWidget> shownOver(view);
    QObject::connect(request, &QWebEngineDownloadRequest::isFinishedChanged, request, [request, shownOver] {
        if (!request->isFinished()) return;
        const std::string path =
            QDir(request->downloadDirectory()).filePath(request->downloadFileName()).toStdString();
        if (request->state() == QWebEngineDownloadRequest::DownloadCompleted) {
            KQ_LOG_INFO("a page was saved to {}", path);
            XQPromptView::showSuccess(localizedText(kSavedKey), shownOver.data());
        } else {
            KQ_LOG_WARN("a page was not saved to {}: {}", path,
                        request->interruptReasonString().toStdString());
            XQPromptView::showError(localizedText(kFailedKey), shownOver.data());
        }
    });
    request->accept();
}

}  // namespace kq
