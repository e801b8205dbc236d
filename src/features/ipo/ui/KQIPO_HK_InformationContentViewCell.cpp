#include "features/ipo/ui/KQIPO_HK_InformationContentViewCell.h"

#include "features/ipo/core/IpoNewsCells.h"
#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"

#include <QPixmap>

#include <algorithm>

namespace kq {

KQIPO_HK_InformationContentViewCell::KQIPO_HK_InformationContentViewCell(QWidget* parent) : QWidget(parent) {
    m_keyLabel = dishroadkit::plainLabel(this, Fonts::systemFontOfSize(12), "g-appColor");
    m_volueLabel = dishroadkit::plainLabel(this, Fonts::systemFontOfSize(10), "g-appThirdColor");
    m_timeLabel = dishroadkit::plainLabel(this, Fonts::systemFontOfSize(10), "g-appThirdColor");
    m_eyeImageView = new QLabel(this);
    m_eyeImageView->setScaledContents(true);
    m_eyeImageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("b_eye")));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KQIPO_HK_InformationContentViewCell::showData(const NewNoticeListModel* item) {
    if (!item) return;
    m_title = QString::fromStdString(IpoNewsCells::titleText(*item));
    m_volueLabel->setText(QString::fromStdString(IpoNewsCells::viewsText(*item)));
    m_timeLabel->setText(QString::fromStdString(IpoNewsCells::timeText(*item)));
    m_keyLabel->setText(m_keyLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, m_keyLabel->width()));
}

void KQIPO_HK_InformationContentViewCell::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int titleBottom = kInset + kTitleHeight;
    m_keyLabel->setGeometry(kInset, kInset, std::max(0, w - 2 * kInset), kTitleHeight);
    m_keyLabel->setText(m_keyLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, m_keyLabel->width()));
    m_eyeImageView->setGeometry(kInset, titleBottom + 3, 8, 6);
    const int rest = std::max(0, height() - titleBottom);
    m_volueLabel->setGeometry(kInset + 8 + 3, titleBottom, 30, rest);
    const int timeLeft = kInset + 8 + 3 + 30 + 6;
    m_timeLabel->setGeometry(timeLeft, titleBottom, std::max(0, w - kInset - timeLeft), rest);
}

}  // namespace kq
