#pragma once

#include "ui/controls/KQLoopView.h"

#include <QList>
#include <QPoint>
#include <QRectF>

#include <any>
#include <cstdint>

namespace kq {

// Told of a click on a notice of the marquee.
class KQRunloopViewDelegate {
public:
    virtual ~KQRunloopViewDelegate() = default;
    virtual void selectedWithModel(const std::any& object) = 0;
};

// The notice marquee: one line of "HH:mm [source] headline" entries that runs like KQLoopView, stops while
// the pointer rests on it in the active window and goes on from where it stopped, and reports the entry under
// a click to its delegate — the entry drawn at the press point at the moment of the release. Main thread only.
class KQRunloopView : public KQLoopView {
public:
    // One notice as the news feed gives it.
    struct Message {
        int32_t time = 0;  // HHmm
        QString from;
        QString headLine;
        std::any object;  // handed back to the delegate
    };
    // One shown entry: its text and where it lies within the label.
    struct Entry {
        QString string;
        QRectF rect;
        QColor color;
        std::any object;
    };
    static constexpr double kEntryFontSize = 13;

    explicit KQRunloopView(QWidget* parent = nullptr);

    // Not owned: it must outlive the view or be cleared first.
    void setDelegate(KQRunloopViewDelegate* delegate) { m_delegate = delegate; }
    // Stores the notices; only with `modify` does the line change.
    void setDatas(QList<Message> datas, bool modify);
    const QList<Message>& datas() const { return m_datas; }
    const QList<Entry>& showDatas() const { return m_showDatas; }
    void collectionShowDatas();

    void pauseAnimation();
    void resumeAnimation();

protected:
    void placeLabel() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<Message> m_datas;
    QList<Entry> m_showDatas;
    KQRunloopViewDelegate* m_delegate = nullptr;
    // The zero point: no press since the pointer last came or went.
    QPoint m_oldLocation;
};

}  // namespace kq
