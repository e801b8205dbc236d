#pragma once

#include <QLabel>
#include <QString>

namespace kq {

// A one-line label that shows its whole text where it fits, else the text cut at its end with the whole of it
// as its tooltip; fitted again at every resize. The text is shown as it stands, never as markup: cutting
// markup would break it, and the texts it shows come from servers.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setWholeText(QString text);
    const QString& wholeText() const { return m_whole; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString m_whole;
};

}  // namespace kq
