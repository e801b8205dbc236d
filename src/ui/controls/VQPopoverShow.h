#pragma once

#include "ui/Popover.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace kq {

// Orange hint popovers pointing at a control, one at a time: requests made while a hint shows wait in
// order and come up one after another as each hint closes. A hint closes when the user clicks elsewhere or
// its owner calls closePopOver(). Like every popover it never takes the keyboard from the field that has it.
// Main thread only.
class VQPopoverShow : public QObject {
public:
    static inline const QColor kBackgroundColor{237, 169, 70};

    // The shared instance, for the queued hints.
    static VQPopoverShow& popover();

    VQPopoverShow();
    ~VQPopoverShow() override;

    // A new orange popover with the string's content, not shown.
    static std::unique_ptr<Popover> createPopoverWithString(const std::optional<QString>& text);
    // A popover outside the queue, shown at once; the caller keeps it.
    static std::unique_ptr<Popover> showRelativeToRect(const QRect& rect, QWidget* view, Popover::Edge edge,
                                                       const std::optional<QString>& text);

    // Queues the hint and shows it when no other is up.
    void showRelativeToRect(const QRect& rect, QWidget* view, Popover::Edge edge, const QString& text);
    void showPopover();
    void closePopOver();

    Popover& popoverView();
    size_t pendingCount() const { return m_stringsArray.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request {
        QRect rect;
        QPointer<QWidget> view;
        Popover::Edge edge;
        QString string;
    };

    static std::unique_ptr<Popover> m_popover();
    static void setContent(Popover& popover, const std::optional<QString>& text);
    void popoverDidClose();

    std::unique_ptr<Popover> m_popoverView;
    std::deque<Request> m_stringsArray;
};

}  // namespace kq
