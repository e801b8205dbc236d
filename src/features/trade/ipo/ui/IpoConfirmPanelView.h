#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kq {

// What both confirmation panels of an application share: the title, a caption and a plain-text value per
// row, room for a note under the rows, and Cancel and OK ending the modal loop with 0 and 1. Main thread.
class IpoConfirmPanelView : public QWidget {
public:
    QString valueText(size_t index) const;
    QString captionText(size_t index) const;
    size_t rowCount() const { return m_values.size(); }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // `captions` are keys of the string tables, one a row; every value starts as `value`.
    IpoConfirmPanelView(const std::vector<const char*>& captions, const QString& value, QSize size,
                        QWidget* parent);
    // Adds the note under the rows.
    void addNote(const QString& note);
    // Runs `content` in a panel of `size` in the application's modal loop: true when confirmed.
    static bool runPanel(std::unique_ptr<IpoConfirmPanelView> content, QSize size);

    QLabel* m_title = nullptr;
    std::vector<QLabel*> m_captions;
    std::vector<QLabel*> m_values;

private:
    QVBoxLayout* m_layout = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kq
