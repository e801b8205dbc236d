/*
 * Feeds the notice bar, records what it is fed in the notice centre's store, and shows one
 * notice's full text in a modal window. A notice given as text becomes an item first and then
 * takes the same path as a ready-made one: into the store, then to the bar. Taking out a single
 * notice touches the bar alone, while clearing everything empties the bar and the store.
 */
#include "features/notices/ui/KQAppNoticeViewController.h"

#include "features/notices/core/KQNoticProject.h"
#include "features/notices/ui/KQNoticeItems.h"
#include "features/notices/ui/KQPollingView.h"
#include "platform/Bundle.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kq {

namespace {

// A notice's full text: closing the window ends its modal loop.
class NoticeContentPanel : public Panel {
public:
    NoticeContentPanel() : Panel(kStyleTitled | kStyleClosable) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // showNoticeTitle waits inside ModalLoop::run, and this call is what lets it return once
        // the user closes the window.
        ModalLoop::stopModal();
        Panel::closeEvent(event);
    }
};

}  // namespace

std::unique_ptr<QWidget> KQAppNoticeViewController::loadView() {
    return std::make_unique<KQPollingView>();
}

// The cast is unchecked and rests on loadView making a KQPollingView; change both together.
KQPollingView* KQAppNoticeViewController::pollingView() {
    return static_cast<KQPollingView*>(view());
}

void KQAppNoticeViewController::addNotice(const std::string& text, const std::string& identifier,
                                          int16_t type, std::optional<QColor> textColor,
                                          KQPollingModel::ActionHandle actionHandle) {
    auto model = KQPollingModel::objectWithIdentifier(identifier, type);
    model->title = LocalizedString(kNoticeTitle);
    model->stringValue = text;
    // The new item already carries the theme's default colour, so a missing colour needs no branch
    // of its own.
    if (textColor) {
        model->textColor = *textColor;
    }
    addNoticeWithModel(model, std::move(actionHandle));
}

void KQAppNoticeViewController::addNoticeWithModel(const std::shared_ptr<KQPollingModel>& model,
                                                   KQPollingModel::ActionHandle actionHandle) {
    // An empty handle leaves in place whatever action the model already carries.
    if (model && actionHandle) {
        model->actionHandle = std::move(actionHandle);
    }
    // The notice centre's store records every notice handed here, refused by the bar or not.
    if (model)
        KQNoticProject::defaultPreference().addSingleKQNoticShowViewModel(
            noticShowViewModelWithPollingModel(*model));
    // A null model gets this far too; the bar turns it down itself.
    pollingView()->addPollingModel(model);
}

void KQAppNoticeViewController::removeNoticeWithIdentifier(const std::string& identifier) {
    pollingView()->removeModelWithIdentifier(identifier);
}

void KQAppNoticeViewController::removeAll() {
    pollingView()->removeAll();
    KQNoticProject::defaultPreference().removeAll();
}

std::optional<std::string> KQAppNoticeViewController::noticeOfIdentifier(const std::string& identifier) {
    const auto model = pollingView()->modelOfIdentifier(identifier);
    // The answer is empty both when no item has this identifier and when the item has no text.
    return model ? model->stringValue : std::nullopt;
}

std::string KQAppNoticeContentViewController::displayedContent(const std::string& content) {
    // Four characters of text: a backslash, an r, a backslash, an n. Real line breaks do not match
    // and pass through unchanged.
    static constexpr std::string_view kEscapedBreak = "\\r\\n";
    std::string shown;
    shown.reserve(content.size());
    size_t from = 0;
    // With "a", an escaped break and "b", the match is at 1: "a" and a newline are appended, from
    // becomes 5, and the tail "b" follows after the loop. Two escaped breaks in a row give two
    // newlines, the second with an empty piece before it.
    for (size_t at = content.find(kEscapedBreak); at != std::string::npos;
         at = content.find(kEscapedBreak, from)) {
        shown.append(content, from, at - from).push_back('\n');
        from = at + kEscapedBreak.size();
    }
    shown.append(content, from);
    return shown;
}

void KQAppNoticeContentViewController::showNoticeTitle(const std::string& title, const std::string& content) {
    if (content.empty()) {
        return;
    }
    auto panel = std::make_unique<NoticeContentPanel>();
    auto text = std::make_unique<QPlainTextEdit>(QString::fromStdString(displayedContent(content)));
    text->setReadOnly(true);
    text->setObjectName(QStringLiteral("textView"));
    panel->setContentView(std::move(text));
    panel->hidTitled(false);
    panel->setWindowTitle(QString::fromStdString(title));
    panel->setGeometry(0, 0, kWidth, kHeight);
    ModalLoop::run(panel.get());
}

}  // namespace kq
