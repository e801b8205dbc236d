#include "app/DisclaimerView.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/controls/MainNewsViewController.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <fmt/format.h>

#include <cmath>

namespace kq {

namespace {

const QColor kDisclaimerPoweredByGrey = QColor::fromRgbF(0.6f, 0.6f, 0.6f);
const QColor kDisclaimerTitleGrey = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
const QColor kDisclaimerTextGrey = QColor::fromRgbF(0.4f, 0.4f, 0.4f);

DisclaimerView::Shown& lastDisclaimer() {
    static DisclaimerView::Shown last;
    return last;
}

QLabel* disclaimerLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto label = std::make_unique<QLabel>(text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->adjustSize();
    return adoptByParent(std::move(label), parent);
}

// The text panel has no close control: only the confirm button dismisses it, which Return and Escape press.
// The web panel's close button ends its loop like the confirm button.
class DisclaimerPanel : public Panel {
public:
    DisclaimerPanel(uint64_t style, bool closable) : Panel(style), m_closable(closable) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        const auto* view = static_cast<const DisclaimerView*>(contentView());
        if (!m_closable && !(view && view->isConfirmed())) {
            event->ignore();
            return;
        }
        if (ModalLoop::modalWindow() == this) {
            ModalLoop::stopModal();
        }
        Panel::closeEvent(event);
    }
    void reject() override {
        if (m_closable) {
            Panel::reject();
            return;
        }
        // The panel informs and asks nothing: Escape is its one answer too.
        if (const auto* view = static_cast<const DisclaimerView*>(contentView());
            view && view->confirmButton()) {
            view->confirmButton()->click();
        }
    }

private:
    bool m_closable;
};

}  // namespace

const DisclaimerView::Shown& DisclaimerView::lastShown() {
    return lastDisclaimer();
}

std::string DisclaimerView::disclaimerTextOfOrg(std::string_view org) {
    const std::string table = AppSetting::defaultSetting().disclaimerTable();
    const std::string key = fmt::format(kKeyFormat, org);
    std::string text = LocalizedString(key, table);
    // A broker without a text of its own gets the terminal's rather than the table's key.
    if (text == key && org != kPublicIconOrg)
        text = LocalizedString(fmt::format(kKeyFormat, kPublicIconOrg), table);
    return text;
}

void DisclaimerView::showDisclaimerView(const std::string& org, const Brokers& brokers) {
    showDisclaimerViewOfOrg(org, brokers);
}

void DisclaimerView::showDisclaimerViewOfOrg(const std::string& org, const Brokers& brokers) {
    const std::string url = brokers.disclaimerURL ? brokers.disclaimerURL(org) : std::string();
    if (!url.empty()) {
        showWebViewDisclaimerWithUrl(url);
        return;
    }
    const std::string company = brokers.brokerName ? brokers.brokerName(org) : org;
    showStringDisclaimerView(disclaimerTextOfOrg(org), org, company, brokers);
}

void DisclaimerView::showStringDisclaimerView(const std::string& text, const Brokers& brokers) {
    const AppUser& user = AppUser::defaultUser();
    if (!user.isLedrinox()) {
        showDisclaimerViewOfOrg(user.org().value_or(std::string()), brokers);
        return;
    }
    showStringDisclaimerView(text, std::string(kPublicIconOrg), localizedText("免责声明").toStdString(),
                             brokers);
}

void DisclaimerView::showStringDisclaimerView(const std::string& text, const std::string& iconOrg,
                                              const std::string& company, const Brokers& brokers) {
    lastDisclaimer() = Shown{false, text, company, iconOrg};
    auto view = std::make_unique<DisclaimerView>(text);
    if (brokers.brokerIcon) {
        brokers.brokerIcon(iconOrg, view->iconImageView());
    } else if (iconOrg == kPublicIconOrg) {
        view->iconImageView()->setPixmap(QPixmap::fromImage(ImageUtils::imageNamed(kPublicIcon)));
    }
    DisclaimerPanel panel(Panel::kStyleTitled, /*closable=*/false);
    panel.setWindowTitle(QString::fromStdString(company));
    panel.setContentView(std::move(view));
    panel.resize(kTextPanelWidth, kTextPanelHeight);
    ModalLoop::run(&panel);
}

void DisclaimerView::showWebViewDisclaimerWithUrl(const std::string& url) {
    lastDisclaimer() = Shown{true, url, localizedText("免责声明").toStdString(), {}};
    std::unique_ptr<MainNewsViewController> page = disclaimarWebViewWithUrl(url);
    if (!page->webView().view()) {
        // No page engine: the page opens in the desktop's browser and an empty panel would only get in the way.
        page->onUpdateCmd();
        return;
    }
    auto view = std::make_unique<DisclaimerView>(std::nullopt);
    DisclaimerView* shownView = view.get();
    DisclaimerPanel panel(Panel::kStyleTitled | Panel::kStyleClosable, /*closable=*/true);
    panel.setWindowTitle(localizedText("免责声明"));
    panel.setContentView(std::move(view));
    panel.resize(kWebPanelWidth, kWebPanelHeight);
    // The page covers the header and leaves the confirm button its strip at the bottom.
    QWidget* pageView = page->view();
    pageView->setParent(shownView);
    pageView->setGeometry(0, 0, kWebPanelWidth, kWebPanelHeight - kWebBottomStrip);
    pageView->show();
    ModalLoop::run(&panel);
    pageView->setParent(nullptr);  // the controller keeps its view
}

std::unique_ptr<MainNewsViewController> DisclaimerView::disclaimarWebViewWithUrl(const std::string& url) {
    auto controller = std::make_unique<MainNewsViewController>();
    controller->setRequestURL(url);
    return controller;
}

DisclaimerView::DisclaimerView(const std::optional<std::string>& disclaimerInfo) {
    setAutoFillBackground(true);
    // Its greys are drawn on the light window of the application's light appearance: a white page in every
    // skin, or a dark skin's window all but hid the title.
    QPalette page = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        page.setColor(group, QPalette::Window, Qt::white);
        page.setColor(group, QPalette::Base, Qt::white);
    }
    setPalette(page);
    m_titleLabel = disclaimerLabel(localizedText("免责声明"), Fonts::systemFontOfSize(14), kDisclaimerTitleGrey, this);
    m_iconImageView = adoptByParent(std::make_unique<QLabel>(), this);
    m_iconImageView->setFixedSize(kIconSize, kIconSize);
    m_iconImageView->setScaledContents(true);
    if (disclaimerInfo && !disclaimerInfo->empty()) {
        auto area = std::make_unique<QScrollArea>();
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto text = accessoryTextView(*disclaimerInfo, kTextViewWidth, kTextBoundWidth);
        m_textView = text.get();
        area->setWidget(text.release());  // the area owns its document
        area->viewport()->setAutoFillBackground(false);
        m_textArea = adoptByParent(std::move(area), this);
    }
    m_powerdByLabel = disclaimerLabel(QStringLiteral("Powered by"), Fonts::labelFontOfSize(12), kDisclaimerPoweredByGrey, this);
    m_companyLogoImageView = adoptByParent(std::make_unique<QLabel>(), this);
    m_companyLogoImageView->setFixedSize(kLogoWidth, kLogoHeight);
    m_companyLogoImageView->setScaledContents(true);
    m_companyLogoImageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName(kProviderLogo)));
    m_confirmButton = adoptByParent(std::make_unique<QPushButton>(localizedText("确定")), this);
    m_confirmButton->setFixedSize(kButtonWidth, kButtonHeight);
    m_confirmButton->setDefault(true);
    m_confirmButton->setAutoDefault(true);
    QObject::connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmButtonAction(); });
    setFocusPolicy(Qt::StrongFocus);
    layoutElements();
}

DisclaimerView::~DisclaimerView() = default;

std::unique_ptr<QTextEdit> DisclaimerView::accessoryTextView(const std::string& text, int width, int boundWidth) {
    const QString content = QString::fromStdString(text);
    const QSizeF measured =
        TextMeasure::sizeOfFontSize(content, kTextFontSize, QSizeF(boundWidth, kTextBoundHeight), kLineSpace);
    auto view = std::make_unique<QTextEdit>();
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFont(Fonts::labelFontOfSize(kTextFontSize));
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, kDisclaimerTextGrey);
    palette.setColor(QPalette::Base, Qt::transparent);  // no background of its own
    view->setPalette(palette);
    view->document()->setDocumentMargin(0);
    view->setPlainText(content);
    QTextCursor cursor(view->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(kLineSpace, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(spacing);
    view->setFixedSize(width, static_cast<int>(std::ceil(measured.height())));
    return view;
}

void DisclaimerView::confirmButtonAction() {
    m_confirmed = true;
    QWidget* panel = window();
    if (panel && panel != this) {
        panel->close();
    }
    // The closed panel's run has ended with it; a loop still running on it (a panel that would not close)
    // ends here, and a loop of another window is left alone.
    if (panel && ModalLoop::modalWindow() == panel) {
        ModalLoop::stopModal();
    }
}

void DisclaimerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutElements();
}

void DisclaimerView::fitTextToArea() {
    if (m_textView == nullptr) {
        return;
    }
    // The text column is 268 points wide, the area beside the icon 265, less its scroll bar once a long text
    // needs one: a column wider than what the area shows ran its lines' ends past the area's right edge
    // ("Inves" and "ting i" in English). It wraps at what the area shows, as tall as its lines at that width.
    QTextDocument* document = m_textView->document();
    const auto heightAt = [document](int width) {
        document->setTextWidth(width);
        return static_cast<int>(std::ceil(document->size().height()));
    };
    int width = std::min(kTextViewWidth, m_textArea->width());
    int height = heightAt(width);
    if (height > m_textArea->height()) {
        width = std::min(kTextViewWidth,
                         m_textArea->width() - m_textArea->verticalScrollBar()->sizeHint().width());
        height = heightAt(width);
    }
    m_textView->setFixedSize(std::max(0, width), height);
}

void DisclaimerView::layoutElements() {
    const int w = width();
    const int h = height();
    m_iconImageView->move(kInset, kTop);
    m_companyLogoImageView->move(w - kInset - kLogoWidth, kTop);
    const int logoMiddle = kTop + kLogoHeight / 2;
    m_powerdByLabel->move(m_companyLogoImageView->x() - 4 - m_powerdByLabel->width(),
                          logoMiddle - m_powerdByLabel->height() / 2);
    m_titleLabel->move(kInset + kIconSize + 23, logoMiddle - m_titleLabel->height() / 2);
    if (m_textArea) {
        const int left = kInset + kIconSize + 20;
        m_textArea->setGeometry(left, kTop + kLogoHeight + 6, std::max(0, w - kInset - left),
                                kTextAreaHeight);
        fitTextToArea();
    }
    m_confirmButton->move(w - kInset - kButtonWidth, h - kTop - kButtonHeight);
}

}  // namespace kq
