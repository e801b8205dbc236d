#pragma once

#include "http/ResponseNewNoticeList.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace kq {

// One row of the new stock's news tab: the title over the eye, the view count and the time.
class KQIPO_HK_InformationContentViewCell : public QWidget {
public:
    static constexpr int kInset = 6;
    static constexpr int kTitleHeight = 20;

    explicit KQIPO_HK_InformationContentViewCell(QWidget* parent = nullptr);

    void showData(const NewNoticeListModel* item);

    QLabel* keyLabel() const { return m_keyLabel; }
    QLabel* volueLabel() const { return m_volueLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* eyeImageView() const { return m_eyeImageView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QLabel> m_keyLabel;
    QPointer<QLabel> m_volueLabel;
    QPointer<QLabel> m_timeLabel;
    QPointer<QLabel> m_eyeImageView;
    QString m_title;
};

}  // namespace kq
