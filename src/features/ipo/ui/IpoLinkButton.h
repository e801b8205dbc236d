#pragma once

#include <QPushButton>

#include <string_view>

namespace kq {

// The panels' title-row buttons ("更多", "最新递表"): the localized key in bold 13-point link blue, no frame.
struct IpoLinkButton {
    static QPushButton* make(std::string_view key, QWidget* parent);
    // The same look with `title` as it stands; `leftAligned` for a link inside a cell's text.
    static QPushButton* withTitle(const QString& title, QWidget* parent, bool leftAligned = false);
};

}  // namespace kq
