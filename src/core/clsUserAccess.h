#pragma once
#include <QString>
#include <QVector>

namespace fa {

// The rights of one user, as the database answers them: for each access id
// whether the user has that right. Each user of it makes its own instance and
// drops it when done; nothing is kept between instances.
class clsUserAccess {
public:
    // Loads the rights of the user, replacing whatever the instance held.
    // Errors (a failed call, a NULL or unreadable value) reach the caller.
    void LoadSettings(const QString& UserID);
    // The user's flag for the access id (compared exactly: "01" is not "1");
    // false when the id was not returned. The first row with the id decides.
    bool CanAccess(const QString& AccessID) const;

private:
    struct Right {
        QString id;
        bool granted = false;
    };
    QVector<Right> m_rights;
};

}  // namespace fa
