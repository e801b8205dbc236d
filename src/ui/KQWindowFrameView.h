#pragma once

#include <QWidget>

#include <string_view>

class QLabel;

namespace kq {

// The framed content panel of dialogs and secondary windows: a background in the theme's panel-frame colour
// and a centred, single-line title that loses its middle when too long.
class KQWindowFrameView : public QWidget {
public:
    static constexpr std::string_view kBackgroundKey = "main-panel-frame";
    static constexpr std::string_view kTitleKey = "g-appColor";

    explicit KQWindowFrameView(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }
    void setTitle(const QString& title);
    // The title as set, or as last written into the label.
    const QString& title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTitle();

    QLabel* m_titleLabel;  // owned as a child
    QString m_title;
    QString m_shown;  // the label's text as laid out last
};

}  // namespace kq
