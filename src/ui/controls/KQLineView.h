#pragma once

#include <QWidget>

#include <string_view>

namespace kq {

// The separator line of every screen: a view, usually one point thick, filled with "g-seperator" as the
// skin had it when the line was made (screens make it again, or recolour it, after a change of skin).
class KQLineView : public QWidget {
public:
    static constexpr std::string_view kColorKey = "g-seperator";

    explicit KQLineView(QWidget* parent = nullptr);
};

}  // namespace kq
