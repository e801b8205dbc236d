/*
 * Draws one activity card and the rounded picture inside it. The cell creates its labels and
 * picture view once, with a placeholder image, and resizeEvent places them from the layout
 * constants. showDataWithModel fills in the texts immediately, while the picture comes through the
 * shared cache and replaces the placeholder when its callback runs. That callback can outlive the
 * card, so it holds a guarded pointer to the picture view.
 */
#include "features/activities/ui/KQPopularActivitiesViewCell.h"

#include "features/activities/ui/ActivityPictureCache.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace kq {

void ActivityPictureView::setImage(const QImage& image) {
    m_image = image;
    // Schedules a repaint; the image is drawn later, in paintEvent.
    update();
}

// A null image draws nothing. The clip must be set before drawing, since it is what cuts the
// corners; the image is scaled to the full rectangle without keeping its proportions.
void ActivityPictureView::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(rect()), m_image);
}

KQPopularActivitiesViewCell::KQPopularActivitiesViewCell(std::shared_ptr<ActivityPictureCache> pictures,
                                                         QWidget* parent)
    : QWidget(parent), m_pictures(std::move(pictures)) {
    // The fixed height has to match the row step that the list computes from the same constant.
    setFixedHeight(kHeight);
    const QFont font = Fonts::systemFontOfSize(kFontSize);
    auto name = std::make_unique<NSLabel>();
    name->setFont(font);
    name->setTextColor(ThemeColors::colorWithName("g-blue"));
    name->setTextAlignment(0);
    name->setBackgroundColor(QColor(Qt::transparent));
    m_nameLabel = adoptByParent(std::move(name), this);
    auto time = std::make_unique<NSLabel>();
    time->setFont(font);
    time->setTextColor(ThemeColors::colorWithName("g-appColor"));
    time->setTextAlignment(1);
    time->setBackgroundColor(QColor(Qt::transparent));
    m_timeLabel = adoptByParent(std::move(time), this);
    auto picture = std::make_unique<ActivityPictureView>();
    // The placeholder is set before any model arrives, so it remains when the model has no picture
    // address or there is no cache.
    picture->setImage(ImageUtils::imageWithName(kPlaceholderImage));
    m_contentImageView = adoptByParent(std::move(picture), this);
    auto content = std::make_unique<QLabel>();
    // The description is the server's text: shown as it stands, never as markup.
    content->setTextFormat(Qt::PlainText);
    content->setFont(font);
    // The palette is changed on a copy and set back, because palette() gives read access only.
    QPalette palette = content->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    content->setPalette(palette);
    content->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    content->setWordWrap(false);
    m_contentLabel = adoptByParent(std::move(content), this);
}

void KQPopularActivitiesViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At a width of 420 the inner width is 396, so both labels get 198 and the date starts at 210.
    // An odd inner width such as 397 gives 198 and 199: the date label takes the spare pixel, and
    // no gap appears at the right margin.
    const int inner = width() - 2 * kSideMargin;
    m_nameLabel->setGeometry(kSideMargin, kTopMargin, inner / 2, kLabelHeight);
    m_timeLabel->setGeometry(kSideMargin + inner / 2, kTopMargin, inner - inner / 2, kLabelHeight);
    const int pictureTop = kTopMargin + kLabelHeight + kPictureGap;
    // With the height of 210 the picture runs from 25 to 165 and the description from 168 to 203.
    // The lower limit of 0 keeps the picture's height from going negative in a cell under 70
    // pixels high.
    const int pictureBottom = height() - kPictureBottomMargin;
    m_contentImageView->setGeometry(kSideMargin, pictureTop, inner, std::max(0, pictureBottom - pictureTop));
    m_contentLabel->setGeometry(kSideMargin, pictureBottom + kContentGap, inner, kContentHeight);
}

void KQPopularActivitiesViewCell::showDataWithModel(const std::optional<KQPopularActivitiesVieModel>& model) {
    if (!model) return;
    m_nameLabel->setText(QString::fromStdString(model->noticeName));
    m_timeLabel->setText(QString::fromStdString(model->timeString));
    m_contentLabel->setText(QString::fromStdString(model->content));
    // The texts are already set here, so a missing address or cache costs the card no more than
    // its picture.
    if (model->image.empty()) return;
    // Qt sets this pointer to null when the picture view is destroyed. An image that arrives after
    // the card was removed is then dropped, and the callback needs no pointer to the cell.
    QPointer<ActivityPictureView> view(m_contentImageView);
    if (!m_pictures) return;
    m_pictures->loadImage(model->image, [view](const QImage& image) {
        if (view) view->setImage(image);
    });
}

}  // namespace kq
