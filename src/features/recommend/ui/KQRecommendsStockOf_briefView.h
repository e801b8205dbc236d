#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "ui/controls/NSLabel.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string_view>

namespace kq {

// The brief band over a subject's constituents: the caption "驱动力描述:" and the subject's description,
// wrapped in a 600-point column and cut where the 100-point band ends (the whole in its tooltip then). The
// update time is kept but never shown. Main thread only.
class KQRecommendsStockOf_briefView : public QWidget {
public:
    static constexpr int kHeight = 100;
    static constexpr int kDescriptionWidth = 600;
    static constexpr std::string_view kCaption = "驱动力描述:";
    static constexpr std::string_view kUpdatePrefix = "更新:";
    // Far more than the band can show; a longer brief is cut before it is laid out, so a huge one costs
    // nothing at every paint.
    static constexpr qsizetype kMaxDescriptionLength = 2000;

    explicit KQRecommendsStockOf_briefView(QWidget* parent = nullptr);

    void showData(const std::shared_ptr<SubjectInList>& subject);
    void removeDataSource();

    NSLabel* miaoShu_Label1() const { return m_caption; }
    NSLabel* miaoShu_Label2() const { return m_description; }
    NSLabel* timeLabel() const { return m_time; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSLabel* creatLabelWith(double fontSize, const QColor& color);
    // The description keeps its column: where the band's right edge or its height cuts it, the whole text is
    // the description's tooltip.
    void fitDescription();

    QPointer<NSLabel> m_caption;
    QPointer<NSLabel> m_description;
    QPointer<NSLabel> m_time;
};

}  // namespace kq
