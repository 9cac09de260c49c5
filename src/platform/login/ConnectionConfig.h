#pragma once
#include <QString>

#include "platform/db/Database.h"

namespace fa {

// Where the program's database is, read from an INI file:
//
//   [Database]
//   Backend=SQLite            ; or PostgreSQL
//   Folder=/path/to/folder    ; SQLite: where FIXEDASSET.db and the attached files live
//                             ; (must exist; without it, the default folder is made)
//   Host=dbserver             ; PostgreSQL
//   Port=5432
//   Name=fixedasset
//   User=property
//   DemoData=true             ; a new database starts with the demo data set
//
// The file is $FIXEDASSET_CONFIG when set, otherwise connection.ini in the
// user's configuration folder. No password is ever read from or written to it:
// PostgreSQL takes it from libpq's password file or asks at sign-in.
struct ConnectionConfig {
    static QString path();
    // Throws DbError when the file names a backend other than the two above
    // (either spelling case), so a typo never opens the wrong database.
    static ConnectionSettings load();
    static Backend backendNamed(const QString& value);
    static QString defaultSQLiteFolder();
};

}  // namespace fa
