/*
 * Builds the upgrade prompt and runs it as a modal panel. The static entry point fills a view,
 * hands it to the panel and blocks in the modal loop until a button or a close request stops it.
 * The upgrade button opens the page and may then quit the application; the later button stores the
 * present moment, which the version check uses to stay quiet.
 */
#include "features/update/ui/KQUpgradeView.h"

#include "features/update/core/KQVersionCheck.h"
#include "foundation/AppSetting.h"
#include "http/Request.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "ui/ChildPrograms.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kq {

namespace {

// The prompt's panel: a close request ends the modal loop and stores no date.
class UpgradePanel : public Panel {
public:
    UpgradePanel() : Panel(kStyleTitled) {}

protected:
    // Serves the window's own close request. The two buttons hide the panel instead, and hiding a
    // widget sends no close event, so each of them has to stop the loop itself.
    void closeEvent(QCloseEvent* event) override {
        ModalLoop::stopModal();
        Panel::closeEvent(event);
    }
};

}  // namespace

KQUpgradeView::KQUpgradeView(Exits exits) : m_exits(std::move(exits)) {
    auto column = std::make_unique<QVBoxLayout>();
    m_titleTextField =
        adoptByParent(std::make_unique<QLabel>(localizedText("检测到新版本，是否更新？")), this);
    m_sutTitleTextField = adoptByParent(std::make_unique<QLabel>(), this);
    m_subTtileLabel = adoptByParent(std::make_unique<QLabel>(), this);
    m_updateTipsLabel = adoptByParent(std::make_unique<QLabel>(localizedText("更新说明")), this);
    auto content = std::make_unique<QPlainTextEdit>();
    content->setReadOnly(true);
    m_contentTextView = adoptByParent(std::move(content), this);
    m_OKButton = adoptByParent(std::make_unique<QPushButton>(localizedText("立即升级")), this);
    m_cancelButton = adoptByParent(std::make_unique<QPushButton>(localizedText("稍后提示")), this);
    QFont bold = m_titleTextField->font();
    bold.setBold(true);
    m_titleTextField->setFont(bold);
    column->addWidget(m_titleTextField);
    column->addWidget(m_sutTitleTextField);
    column->addWidget(m_subTtileLabel);
    column->addWidget(m_updateTipsLabel);
    // The stretch factor of 1 gives the release notes all the spare height; the labels keep their
    // own.
    column->addWidget(m_contentTextView, 1);
    auto buttons = std::make_unique<QHBoxLayout>();
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_OKButton);
    column->addLayout(buttons.release());
    setLayout(column.release());  // the view owns its layout
    m_OKButton->setDefault(true);
    connect(m_OKButton, &QPushButton::clicked, this, [this] { okButtonAction(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonAction(); });
}

void KQUpgradeView::showUpdateAlertWithVersion(const std::string& version, const std::string& content,
                                               const std::string& url, bool forceUpdate, Exits exits) {
    auto panel = std::make_unique<UpgradePanel>();
    panel->hidTitled(false);
    panel->setWindowTitle(localizedText("检测到新版本"));
    panel->resize(kWidth, kHeight);
    auto owned = std::make_unique<KQUpgradeView>(std::move(exits));
    // The raw pointer reaches the widgets while `owned` still holds the view. Ownership passes to
    // the panel only once everything is filled in, before the loop starts.
    KQUpgradeView* view = owned.get();
    view->setUrl(url);
    view->subTtileLabel()->setText(localizedText("当前版本号：") +
                                   QString::fromStdString(Request::applicationShortVersion()));
    view->sutTitleTextField()->setText(localizedText("最新版本号：") + QString::fromStdString(version));
    view->contentTextView()->setPlainText(QString::fromStdString(content));
    view->contentTextView()->moveCursor(QTextCursor::Start);
    view->cancelButton()->setHidden(forceUpdate);
    panel->setContentView(std::move(owned));
    ModalLoop::run(panel.get());
}

void KQUpgradeView::okButtonAction() {
    // window() returns the view itself when it has no parent window, so a view used without a
    // panel is not hidden.
    if (QWidget* panel = window(); panel != this) {
        panel->hide();
    }
    ModalLoop::stopModal();
    if (m_exits.openUrl) {
        m_exits.openUrl(m_url);
    } else {
        ChildPrograms::openUrl(QUrl(QString::fromStdString(m_url)));
    }
    // The quit follows the process-wide flag, not the forceUpdate argument, which only decides
    // whether the later button is hidden.
    if (KQVersionCheck::forcedUpdate()) {
        // The user chose to leave for the new release: no confirmation stands in the way.
        AppSetting::defaultSetting().setNolongerPrompt(true);
        if (m_exits.terminate) {
            m_exits.terminate();
        }
    }
}

void KQUpgradeView::cancelButtonAction() {
    // The moment stored is that of the choice, not of its expiry. KQVersionCheck::isQuiet adds the
    // day: a choice at 09:00 silences the prompt until 09:00 the next day.
    UserDefaults::standardUserDefaults().setObject(PlistValue(std::chrono::system_clock::now()),
                                                   KQVersionCheck::kRemindLaterKey);
    if (QWidget* panel = window(); panel != this) {
        panel->hide();
    }
    ModalLoop::stopModal();
}

}  // namespace kq
