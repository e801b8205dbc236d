#pragma once

#include <QLineEdit>

namespace kq {

class XQSearchField;

// Hears when editing of a search field starts and when the field loses the focus. Both optional.
class XQTextFieldFocusDetectDelegate {
public:
    virtual ~XQTextFieldFocusDetectDelegate() = default;
    virtual void textFieldDidBecomeFirstResponder(XQSearchField*) {}
    virtual void textFieldDidResignFirstResponder(XQSearchField*) {}
};

// The search field of the toolbar and the quick search: a clearable entry that tells its delegate when
// editing starts and when it ends. Main thread only.
class XQSearchField : public QLineEdit {
public:
    explicit XQSearchField(QWidget* parent = nullptr);

    // Not owned; it must outlive the field or be cleared first.
    void setFocusDetactDelegate(XQTextFieldFocusDetectDelegate* delegate) {
        m_focusDetactDelegate = delegate;
    }
    XQTextFieldFocusDetectDelegate* focusDetactDelegate() const { return m_focusDetactDelegate; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    XQTextFieldFocusDetectDelegate* m_focusDetactDelegate = nullptr;
};

}  // namespace kq
