#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kq {

// A plain table cell holding one title, for simple text tables: the title centred vertically, 5 points in
// from the left edge, up to the right edge, dark grey, shortened at its end.
class VQTableCellView : public QWidget {
public:
    static constexpr int kLeftInset = 5;
    static inline const QColor kTitleColor{51, 51, 51};

    explicit VQTableCellView(QWidget* parent = nullptr);
    // A cell of zero size with its reuse identifier.
    explicit VQTableCellView(const QString& identifier, QWidget* parent = nullptr);

    const QString& identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QLabel* titleTextFile() const { return m_titleTextFile; }
    // Shows `title`, shortened at its end to the room there is.
    void setTitle(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTitle();

    QString m_identifier;
    QString m_title;
    QLabel* m_titleTextFile;  // owned as a child
};

}  // namespace kq
