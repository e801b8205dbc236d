#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollArea>

namespace kq {

// A scroll view that follows the vertical position of another one (a fixed first column beside a wide quote
// table) while keeping its own horizontal position; its own wheel scrolling can be switched off.
class SynchroScrollView : public QScrollArea {
public:
    explicit SynchroScrollView(QWidget* parent = nullptr);

    // Follows `other` from now on, replacing the one followed before.
    void setSynchronizedScrollView(QAbstractScrollArea* other);
    void stopSynchronizing();
    QAbstractScrollArea* synchronizedScrollView() const { return m_followed; }
    bool scrollEnable() const { return m_scrollEnable; }
    void setScrollEnable(bool enable) { m_scrollEnable = enable; }

    // Takes the followed view's vertical position.
    void synchronizedViewContentBoundsDidChange();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<QAbstractScrollArea> m_followed;
    QMetaObject::Connection m_following;
    bool m_scrollEnable = true;
};

}  // namespace kq
