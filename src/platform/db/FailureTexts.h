#pragma once
#include <QString>

class QSqlError;

namespace fa {

// Texts of failures the database connection gives (Database.cpp), beside
// kConnectionLostText and kLockWaitText of Database.h.

// A failed statement's or connection's own text, as its driver gives it:
// the server's or SQLite's words (without the PostgreSQL driver's empty
// brackets where the server's code would stand).
QString driverErrorText(const QSqlError& error);

// The whole text of an error from a lock wait that ran out: kLockWaitText,
// kLockWaitSeconds and what to do. The server's own words (the statement it
// cancelled) are no part of it.
QString lockWaitFailureText();

// What a lost connection inside a transaction adds to the lost-connection
// text: the transaction's work is gone as a whole.
inline const QString kWorkNotSavedText = QStringLiteral("Nothing of this work was saved; please do it again.");

// What a lost connection adds when it went while the transaction's COMMIT
// was on its way: the server may have kept the work or not.
inline const QString kSaveUnknownText =
    QStringLiteral("It is not known whether this work was saved; please look before doing it again.");

// What a lost connection adds when connecting again failed too (the server's
// reason goes to the log).
inline const QString kConnectingAgainFailedText =
    QStringLiteral("Connecting again failed; please try again in a moment.");

// Why a routine that works in many transactions stopped, from the error that
// stopped it (lockWaitOrConnectionLost): lockWaitFailureText(), kDeadlockText, the
// lost-connection text alone (on SQLite the database folder or file gone)
// without the server's words or kWorkNotSavedText, since such a routine keeps
// what its earlier transactions stored and says so itself. Any other error's
// text comes back as it is.
QString stopReason(const QString& errorText);

}  // namespace fa
