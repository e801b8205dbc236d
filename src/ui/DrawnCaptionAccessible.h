#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include <cstddef>

namespace kq {

class DrawnCaptions;

// One caption drawn by its host, read as a label's text: a static text with the caption as its name and
// its rectangle on the screen.
class DrawnCaptionAccessible : public QAccessibleInterface {
public:
    DrawnCaptionAccessible(QWidget* host, const DrawnCaptions* captions, size_t index);

    const QWidget* host() const { return m_host; }
    const DrawnCaptions* captions() const { return m_captions; }
    size_t index() const { return m_index; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    // The captions while they are still drawn on a live host.
    const DrawnCaptions* live() const;

    QPointer<QWidget> m_host;
    const DrawnCaptions* m_captions;
    size_t m_index;
};

}  // namespace kq
