// Search procedures over the lines of purchase requests and purchase orders,
// for the code look-up list. They share the matching rule of
// searchByCodeOrName: the document number is the code, the item the name.
#include "database/procedures/CodeOrNameSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

// spFA_SearchRIVNum(text): the request lines, as item and RIVNum.
RowSet spFA_SearchRIVNum(Database& db, const Args& a) {
    return searchByCodeOrName(db, QStringLiteral("SELECT item, RIVNum FROM tbFARIVDetail"), {},
                              QStringLiteral("RIVNum"), QStringLiteral("COALESCE(item, '')"),
                              QStringLiteral("RIVNum, RIVSequence"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchRIVNum);

// spFA_SearchPONum(text): the order lines, as item (the item master's name),
// PONum and ItemID.
RowSet spFA_SearchPONum(Database& db, const Args& a) {
    return searchByCodeOrName(db,
                              QStringLiteral("SELECT m.Item AS item, d.PONum AS PONum, d.ItemID AS ItemID "
                                             "FROM tbFAPODetail d LEFT JOIN tbFAMaster m ON m.ItemCode = d.ItemID"),
                              {}, QStringLiteral("d.PONum"), QStringLiteral("COALESCE(m.Item, '')"),
                              QStringLiteral("d.PONum, d.POSequence"), a.text(0));
}
REGISTER_PROCEDURE(spFA_SearchPONum);

}  // namespace fa
