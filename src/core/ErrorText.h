#pragma once
#include <QString>
#include <exception>

namespace fa {

// The text an error box shows for an error: the database's own message for a
// database error, otherwise the exception's text.
QString errorText(const std::exception& e);

}  // namespace fa
