#pragma once

#include "features/activities/ui/KQPopularActivitiesVieModel.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace kq {

class ActivityPictureCache;
class NSLabel;

// The picture of a card: stretched over its whole rectangle with rounded, clipped corners.
class ActivityPictureView : public QWidget {
public:
    static constexpr double kCornerRadius = 5;

    explicit ActivityPictureView(QWidget* parent = nullptr) : QWidget(parent) {}
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

// One card: title and date on the first line, the picture below, the description under it.
class KQPopularActivitiesViewCell : public QWidget {
public:
    static constexpr int kHeight = 210;
    static constexpr int kSideMargin = 12;
    static constexpr int kTopMargin = 5;
    static constexpr int kLabelHeight = 15;
    static constexpr int kPictureGap = 5;
    static constexpr int kPictureBottomMargin = 45;
    static constexpr int kContentGap = 3;
    static constexpr int kContentHeight = 35;
    static constexpr double kFontSize = 12;
    static constexpr std::string_view kPlaceholderImage = "ImgLoadFaild";

    // The pictures come through `pictures`; without it every card keeps its placeholder.
    explicit KQPopularActivitiesViewCell(std::shared_ptr<ActivityPictureCache> pictures,
                                         QWidget* parent = nullptr);

    // An absent model changes nothing.
    void showDataWithModel(const std::optional<KQPopularActivitiesVieModel>& model);

    NSLabel* nameLabel() const { return m_nameLabel; }
    NSLabel* timeLabel() const { return m_timeLabel; }
    ActivityPictureView* contentImageView() const { return m_contentImageView; }
    QLabel* contentLabel() const { return m_contentLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSLabel* m_nameLabel = nullptr;
    NSLabel* m_timeLabel = nullptr;
    ActivityPictureView* m_contentImageView = nullptr;
    QLabel* m_contentLabel = nullptr;
    std::shared_ptr<ActivityPictureCache> m_pictures;
};

}  // namespace kq
