#include "app/KQProgressOfView.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

constexpr int kProgressSteps = 1000;
constexpr int kIconSize = 32;

std::unique_ptr<QLabel> line(double fontSize, const QString& text) {
    auto label = std::make_unique<QLabel>(text);
    label->setFont(Fonts::systemFontOfSize(fontSize));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    return label;
}

}  // namespace

KQProgressOfView::KQProgressOfView() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background2"));
    setPalette(palette);
    setAutoFillBackground(true);

    m_leftImageView = adoptByParent(std::make_unique<QLabel>(), this);
    m_leftImageView->setFixedSize(kIconSize, kIconSize);
    m_leftImageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("AppIcon"))
                                   .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_actionTextField = adoptByParent(line(10, QString::fromStdString(LocalizedString(kInitialAction))), this);
    m_showProgressIndicator = adoptByParent(std::make_unique<QProgressBar>(), this);
    m_showProgressIndicator->setRange(0, kProgressSteps);
    m_showProgressIndicator->setTextVisible(false);
    m_showTestField = adoptByParent(line(9, QString::fromUtf8(kInitialStatus.data(), kInitialStatus.size())), this);
    m_stopButton = adoptByParent(std::make_unique<QPushButton>(), this);
    m_stopButton->setFlat(true);
    m_stopButton->setIcon(QIcon(QPixmap::fromImage(ImageUtils::imageWithName(kStopImage))));
    showProgressIndicatorV(kInitialProgress);

    // The icon at the top left; the action line beside it; the bar below that with the stop button at its
    // right; the status line below the bar.
    auto grid = std::make_unique<QGridLayout>();
    grid->addWidget(m_leftImageView, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_actionTextField, 0, 1);
    grid->addWidget(m_showProgressIndicator, 1, 1);
    grid->addWidget(m_stopButton, 1, 2);
    grid->addWidget(m_showTestField, 2, 1);
    grid->setColumnStretch(1, 1);
    setLayout(grid.release());  // the view owns its layout

    QObject::connect(m_stopButton, &QPushButton::clicked, this, [this] { stopAction(); });
}

double KQProgressOfView::progressValue() const {
    return static_cast<double>(m_showProgressIndicator->value()) / kProgressSteps;
}

void KQProgressOfView::showActionName(const std::string& name) {
    if (!name.empty()) {
        m_actionTextField->setText(QString::fromStdString(name));
    }
}

void KQProgressOfView::showProgressIndicatorV(double value) {
    m_showProgressIndicator->setValue(static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * kProgressSteps)));
}

void KQProgressOfView::showTestTimeIndicatorV(const std::string& text) {
    if (!text.empty()) {
        m_showTestField->setText(QString::fromStdString(text));
    }
}

void KQProgressOfView::showLeftImage(const std::string& imageKey) {
    if (!imageKey.empty()) {
        m_leftImageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName(imageKey))
                                       .scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void KQProgressOfView::stopAction() {
    if (m_delegate) {
        m_delegate->clieckStopAction();
    }
}

}  // namespace kq
