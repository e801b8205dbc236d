#pragma once

#include <QLabel>
#include <QString>

namespace kq {

// The news list's "last updated" line: the caption and the time where the header has the room, the time
// alone where it has not (the whole line its tooltip), cut at its end only where not even the time fits.
// It asks the header for the whole line's room, so that it shows whole again once the pane grows.
class LastUpdateLabel : public QLabel {
public:
    explicit LastUpdateLabel(QWidget* parent = nullptr);

    // `whole` is shown where it fits, else `shorter` (its end).
    void setTexts(const QString& whole, const QString& shorter);
    void clearTexts();
    const QString& wholeText() const { return m_whole; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString m_whole;
    QString m_shorter;
};

}  // namespace kq
