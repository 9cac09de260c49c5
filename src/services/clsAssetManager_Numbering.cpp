// Document numbers and line sequence keys: the clsAssetManager members.
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "services/Numbering.h"
#include "services/clsAssetManager.h"

namespace fa {

// Looks up the stored series for the named transaction in tbFALastTransNum. When no row matches,
// or its series is NULL, the result is "1". Otherwise the series is read as a 64-bit integer and
// returned as plain decimal text, so a stored 42 gives "42". It only reads the value and never
// advances it.
QString clsAssetManager::GetLastTransaction(const QString& strTrans) {
    const QVariant series = connection().scalar(
        QStringLiteral("SELECT series FROM tbFALastTransNum WHERE TransName = :name"), {{QStringLiteral(":name"), strTrans}});
    if (series.isNull()) return QStringLiteral("1");
    return QString::number(series.toLongLong());
}

// The second argument is ignored. The result comes entirely from numbering::drawSeries, which gets
// the transaction name and the number date that numbering reads through the same connection.
QString clsAssetManager::RecheckLastTrans(const QString& strTrans, qint16 /*intTransNum*/) {
    Database& db = connection();
    return numbering::drawSeries(db, strTrans, numbering::numberDate(db));
}

namespace {
// Every call advances the given counter through nextCounterValue before building the key, so each
// call uses up one value. Two calls never return the same counter part, even when no key is saved.
QString lineKeyOf(numbering::Counter counter) {
    Database& db = connection();
    return numbering::lineKey(numbering::numberDate(db), numbering::nextCounterValue(db, counter));
}
}  // namespace

QString clsAssetManager::GetAuto_RIVSequence() { return lineKeyOf(numbering::Counter::RIVSequence); }
QString clsAssetManager::GetAuto_POSequence() { return lineKeyOf(numbering::Counter::POSequence); }
QString clsAssetManager::GetAuto_CASequence() { return lineKeyOf(numbering::Counter::CASequence); }

// The PR number is checked against RIVNum in tbFARIVHeader. The result is true when at least one
// header row carries that number.
bool clsAssetManager::CheckExistPR(const QString& PRNum) {
    return !connection()
                .query(QStringLiteral("SELECT RIVNum FROM tbFARIVHeader WHERE RIVNum = :num"), {{QStringLiteral(":num"), PRNum}})
                .isEmpty();
}

bool clsAssetManager::CheckExistPO(const QString& PONum) {
    return !connection()
                .query(QStringLiteral("SELECT PONum FROM tbFAPOHeader WHERE PONum = :num"), {{QStringLiteral(":num"), PONum}})
                .isEmpty();
}

bool clsAssetManager::CheckExistCA(const QString& CANum) {
    return !connection()
                .query(QStringLiteral("SELECT CANum FROM tbFACAHeader WHERE CANum = :num"), {{QStringLiteral(":num"), CANum}})
                .isEmpty();
}

}  // namespace fa
