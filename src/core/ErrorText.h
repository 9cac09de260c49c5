#pragma once
#include <QString>
#include <exception>

namespace fa {

// The text an error box shows for an error: the database's own message for a
// database error, otherwise the exception's text.
QString errorText(const std::exception& e);

// The error's text followed by `suffix` (". Please contact ..."): a suffix
// that begins with its own full stop takes the place of the text's closing
// one, so that the two never show two full stops.
QString errorTextWith(const std::exception& e, const QString& suffix);

}  // namespace fa
