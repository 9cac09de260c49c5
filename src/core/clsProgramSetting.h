#pragma once
#include <QString>
#include <QVector>

namespace fa {

// The program switches of tbProgramSetting, read by setting id ("6" to "42"
// and "QSF", compared exactly). One instance lives for one application of the
// settings. Its members handle their own errors: they show
// "Error Loading Program Setting" (once per load) and answer false or an
// empty text.
class clsProgramSetting {
public:
    // Plain values; nothing in the class sets or reads them.
    bool Found = false;
    void setDescription(const QString& text) { m_description = text; }

    // Loads every row of tbProgramSetting, replacing whatever the instance
    // held. A status text that is no truth value stops the load at its row:
    // the rows before it stay usable, that row answers false and "".
    void LoadProgamSetting();
    // Whether the switch is on: a status "1" (or a NULL status) is on, "0"
    // off; false for an id that is not there.
    bool CanAccess(const QString& AccessID);
    // The status text of the setting; "" for an id that is not there.
    QString programSettingvalue(const QString& AccessID);

private:
    struct Setting {
        QString id;
        bool on = false;
        QString status;
    };
    const Setting* find(const QString& id);

    // False until a load has read the table; a failed query leaves it so, and
    // every later question answers off (the failure is shown once).
    bool m_loaded = false;
    bool m_errorShown = false;
    QVector<Setting> m_settings;
    QString m_description;
};

}  // namespace fa
