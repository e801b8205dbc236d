#pragma once

#include <QWidget>

namespace kq {

class KQWindowFrameView;

// A panel's content view under a 30-point title bar. Subclasses add their controls in addSubViews() and lay
// them out in layoutSubViews(), which runs on every resize.
class JZVFrameView : public QWidget {
public:
    static constexpr int kFrameHeight = 30;

    explicit JZVFrameView(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    int frameHeight() const { return kFrameHeight; }

protected:
    virtual void addSubViews() {}
    virtual void layoutSubViews() {}
    // Subclasses call it at the end of their constructor, once their members exist.
    void finishSetUp();
    void resizeEvent(QResizeEvent* event) override;

private:
    KQWindowFrameView* m_titleBar = nullptr;
    bool m_ready = false;
};

}  // namespace kq
