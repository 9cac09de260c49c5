#pragma once
#include <QString>
#include <stdexcept>

namespace fa {

// A failed statement, connection or procedure call. The message is what the
// user sees in the window's error box, so it carries the database's own text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace fa
