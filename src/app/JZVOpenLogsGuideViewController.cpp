#include "app/JZVOpenLogsGuideViewController.h"

#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

void JZVOpenLogsGuideViewController::setStrPath(std::string path) {
    m_strPath = std::move(path);
    if (m_secondStepLabel) {
        m_secondStepLabel->setText(localizedText("secondStep2Logs") + QString::fromStdString(m_strPath));
    }
}

std::unique_ptr<QWidget> JZVOpenLogsGuideViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kDocumentWidth, kDocumentHeight);
    return view;
}

void JZVOpenLogsGuideViewController::addSubViews() {
    QWidget* root = view();
    auto column = std::make_unique<QVBoxLayout>();
    column->setContentsMargins(28, 40, 28, 28);
    column->setSpacing(24);
    for (QLabel** step : {&m_firstStepLabel, &m_secondStepLabel, &m_thirdStepLabel}) {
        *step = adoptByParent(std::make_unique<QLabel>(), root);
        (*step)->setWordWrap(true);
        (*step)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QPalette palette = (*step)->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
        (*step)->setPalette(palette);
        column->addWidget(*step);
    }
    column->addStretch(1);
    root->setLayout(column.release());  // the view owns its layout
}

void JZVOpenLogsGuideViewController::initialize() {
    m_firstStepLabel->setText(localizedText("firstStep2Logs"));
    m_thirdStepLabel->setText(localizedText("thirdStep2Logs"));
    setStrPath(m_strPath);
}

}  // namespace kq
