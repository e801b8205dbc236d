#pragma once

#include <optional>
#include <string>

namespace kq {

// One broker row of the margin table: the texts as the reply gave them, the bar as a fraction of 1.2 times
// the largest top-level margin, and the name of its colour (a palette colour number or a theme key).
struct KQ_MaZaiShowBlokerModel {
    std::optional<std::string> name;
    std::optional<std::string> latedmargin;
    std::optional<std::string> rate;
    float perFloat = 0;
    std::optional<std::string> color;
    std::optional<std::string> ChangeMargin;

    bool operator==(const KQ_MaZaiShowBlokerModel&) const = default;
};

}  // namespace kq
