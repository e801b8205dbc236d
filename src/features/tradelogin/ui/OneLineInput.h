#pragma once

class QLineEdit;

namespace kq {

// A pasted line break ends what a one-line code or password field takes: the field keeps the first line, so
// a paste of several lines never sends them joined.
void keepFirstLineOnly(QLineEdit* field);

}  // namespace kq
