#include "app/KQWindowToolBarView.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include <memory>

namespace kq {

namespace {

constexpr int kSearchFieldWidth = 180;
constexpr int kMargin = 10;
constexpr int kSpacing = 8;
// The notice bar takes twice the title's share of the free width.
constexpr int kNoticeStretch = 2;

}  // namespace

KQWindowToolBarView::KQWindowToolBarView() {
    setFixedHeight(kHeight);
    auto layout = std::make_unique<QHBoxLayout>();
    layout->setContentsMargins(kMargin, 0, kMargin, 0);
    layout->setSpacing(kSpacing);

    auto title = std::make_unique<QLineEdit>();
    title->setReadOnly(true);
    title->setFrame(false);
    title->setFocusPolicy(Qt::NoFocus);
    // The title is the bar's empty area for the mouse: a double click on it zooms the window.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setAttribute(Qt::WA_TranslucentBackground);
    title->setStyleSheet(QStringLiteral("background: transparent;"));
    m_titleField = adoptByParent(std::move(title), this);

    auto search = std::make_unique<QLineEdit>();
    search->setPlaceholderText(localizedText("代码/名称/拼音"));
    search->setClearButtonEnabled(true);
    search->setFixedWidth(kSearchFieldWidth);
    m_searchField = adoptByParent(std::move(search), this);

    auto dalishi = std::make_unique<QPushButton>(localizedText("功能"));
    dalishi->setFlat(true);
    m_dalishiButton = adoptByParent(std::move(dalishi), this);

    auto tips = std::make_unique<QLabel>();
    tips->setStyleSheet(QStringLiteral("color: %1;").arg(ThemeColors::colorWithName("g-appColor").name()));
    m_tipsLabel = adoptByParent(std::move(tips), this);
    auto separator = std::make_unique<QFrame>();
    separator->setFrameShape(QFrame::VLine);
    m_tipsSeparator = adoptByParent(std::move(separator), this);
    auto trial = std::make_unique<QPushButton>();
    trial->setFlat(true);
    m_trialButton = adoptByParent(std::move(trial), this);

    auto poweredBy = std::make_unique<QLabel>(QString::fromLatin1(kPoweredBy));
    poweredBy->setFont(Fonts::labelFontOfSize(12));
    poweredBy->setStyleSheet(
        QStringLiteral("color: %1;").arg(ThemeColors::colorWithName("g-appThirdColor").name()));
    m_poweredByLabel = adoptByParent(std::move(poweredBy), this);
    auto logo = std::make_unique<QLabel>();
    logo->setFixedSize(kLogoWidth, kLogoHeight);
    logo->setAlignment(Qt::AlignCenter);
    const QImage logoImage = ImageUtils::imageNamed(kLogoImage);
    if (!logoImage.isNull()) {
        logo->setPixmap(QPixmap::fromImage(
            logoImage.scaled(kLogoWidth, kLogoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    m_companyLogo = adoptByParent(std::move(logo), this);

    // From the right: the feature-bar button, the search field, the provider's logo, "Powered by", then the
    // quote tips.
    layout->addWidget(m_titleField, 1);
    layout->addWidget(m_tipsLabel);
    layout->addWidget(m_tipsSeparator);
    layout->addWidget(m_trialButton);
    layout->addWidget(m_poweredByLabel);
    layout->addWidget(m_companyLogo);
    layout->addWidget(m_searchField);
    layout->addWidget(m_dalishiButton);
    setLayout(layout.release());  // the view owns its layout
    hiddenTips(true);
}

void KQWindowToolBarView::setNoticeView(QWidget* noticeView) {
    if (!noticeView || noticeView == m_noticeView) {
        return;
    }
    m_noticeView = noticeView;
    noticeView->setFixedHeight(kHeight);
    static_cast<QHBoxLayout*>(layout())->insertWidget(1, noticeView, kNoticeStretch);
}

void KQWindowToolBarView::setLinkStateMark(QWidget* mark) {
    if (!mark || mark == m_linkStateMark) {
        return;
    }
    m_linkStateMark = mark;
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->indexOf(m_tipsLabel), mark);
}

void KQWindowToolBarView::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QWidget* frame = window();
    if (frame == this) {
        return;
    }
    if (frame->isMaximized()) {
        frame->showNormal();
    } else {
        frame->showMaximized();
    }
}

void KQWindowToolBarView::hiddenTips(bool hidden) {
    m_tipsLabel->setHidden(hidden);
    m_tipsSeparator->setHidden(hidden);
    m_trialButton->setHidden(hidden);
}

void KQWindowToolBarView::changeToStaticTips() {
    m_tipsLabel->setText(localizedText("当前为延时行情"));
    m_tipsLabel->setHidden(false);
    m_tipsSeparator->setHidden(true);
    m_trialButton->setHidden(true);
}

void KQWindowToolBarView::changeToDelayButton() {
    m_tipsLabel->setText(localizedText("当前为延时行情"));
    m_trialButton->setText(localizedText("开通实时行情"));
    hiddenTips(false);
}

void KQWindowToolBarView::changeToTrialButton(const std::string& text) {
    m_tipsLabel->setText(localizedText("体验中"));
    m_trialButton->setText(QString::fromStdString(text));
    hiddenTips(false);
}

}  // namespace kq
