#pragma once
#include <QString>
#include <stdexcept>

namespace fa {

// A failed statement, connection or procedure call. The message is what the
// user sees in the window's error box, so it carries the database's own text,
// and is never empty: a driver that gave no reason gets ours.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(orReason(message).toStdString()), m_message(orReason(message)) {}
    const QString& message() const { return m_message; }

private:
    static QString orReason(const QString& message) {
        return message.trimmed().isEmpty()
                   ? QStringLiteral("The database did not say why the statement failed.")
                   : message;
    }
    QString m_message;
};

}  // namespace fa
