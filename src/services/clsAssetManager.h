#pragma once
#include <QString>

class QWidget;

namespace fa {

// The system's one service class for looking things up and issuing numbers.
// A caller creates one in the routine that needs it, calls a member, tests its
// answer and reads the results it needs from the same object. Each member sets
// only its own results; nothing is reset between calls.
//
// The members are grouped by family, each in its own source file:
// direct look-ups (clsAssetManager_Lookups.cpp), document numbers and line
// keys (clsAssetManager_Numbering.cpp over Numbering.h), property tags and
// item codes (clsAssetManager_Tags.cpp over PropertyTags.h), tag printing
// (clsAssetManager_TagPrint.cpp over TagPrinting.h) and the pickers over the
// pick list (clsAssetManager_Pickers.cpp).
class clsAssetManager {
public:
    // ---- Results ---------------------------------------------------------
    QString injectString;
    qint16 Found = 0;
    QString Description;
    QString Description2;
    QString Code;
    QString Code2;
    QString Code3;
    QString Code4;
    QString Code5;
    QString Code6;
    QString Code7;
    QString Code8;
    QString Code9;
    double Depreciation = 0;
    qint16 Life = 0;

    // The write access of Description2 has kept its old misspelt name.
    void setDescriptio2n(const QString& value) { Description2 = value; }
    QString ResultCode1() const { return m_resultCode1; }
    QString ResultCode2() const { return Code2; }
    QString ResultCode3() const { return Code3; }
    QString ResultCode4() const { return Code4; }
    QString ResultCode5() const { return Code5; }
    QString ResultCode6() const { return Code6; }
    QString ResultCode7() const { return Code7; }
    QString ResultCode8() const { return Code8; }
    QString ResultCode9() const { return Code9; }

    // ---- Direct look-ups ---------------------------------------------------
    // Each looks one record up by its key (trimmed unless said) and answers
    // through its value or its results. The boolean ones set Code and
    // Description from the record found, or empty both on a miss; every other
    // result keeps what an earlier call left. Nothing is written.

    // By employee number, whatever the employee's status: the employee
    // (Code = the number, Description = the full name), the employee's
    // department (code, name) or position (code, name).
    bool SearchEmp_byEmp(const QString& strItem);
    bool SearchDept_byEmp(const QString& strItem);
    bool SearchPos_byEmp(const QString& strItem);
    // A department by its code; the department source is not read.
    bool SearchDept_byDeptID(const QString& strItem, const QString& QDepartmentFrom = {});
    // A section by its section id.
    bool SearchSect_bySectID(const QString& strItem);
    // An account code (Description = the account's name).
    bool SearchAccount(const QString& strItem);
    // The life in years of an account code: "0" when it has none, "1" when
    // the account code does not exist.
    QString SearchLifeByAccount(const QString& strItem);
    // Whether an account code is marked non-depreciable; false when missing.
    bool CheckNonDepreciable(const QString& strItem);
    // An item by its code. From the item master (active items only) it also
    // sets ResultCode1 = its Specification text, Code2 = the account code and
    // Code3 = the major code; a miss leaves those three. From the inventory
    // module's item master (getFromInventory) only Code and Description.
    bool SearchItem(const QString& strItem, bool getFromInventory);
    // A major category by its code.
    bool SearchMajorCategory(const QString& strItem);
    // A unit by its id, from the inventory module's units when
    // isFromInventory, else from the units of measure, where a unit whose
    // name ends with the argument matches too (the exact id first). The
    // argument is taken as passed, not trimmed; an empty one finds nothing.
    bool SearchUOM(const QString& strItem, bool isFromInventory);
    // The unit of an item (Code = its unit id, Description = the unit's name).
    bool SearchUOMbyItem(const QString& strItem);
    // A supplier by its id; the supplier source is not read.
    bool SearchSupplier(const QString& strItem, bool isFromInventory = false);
    // A user of the login database by employee id, whatever the department
    // (Code = the employee id, Description = "Last, First Middle").
    bool SearchPassUser(const QString& strItem);
    // The item type of an item ("1" fixed asset, "2" spare parts and
    // materials; "" when missing). Empties Code and Description on every call.
    QString SearchItemType(const QString& strItem);
    // One column of an item of the item master ("" when missing or NULL).
    // A name that is not a column of the item master throws DbError.
    QString GetItemMasterSingleValue(const QString& strItemCode, const QString& strFieldName);
    // The model of an item ("" when missing).
    QString GetItemModel(const QString& strItemCode);
    // By the record number of a register row: whether it has a monthly
    // depreciation above 0; that depreciation (0 when missing; also into
    // Depreciation); whether it has a life above 0; its life (a NULL life
    // counts as 1, a missing row gives 0; also into Life); the life of the
    // account code of its item (1 when that life is NULL or 0; also into
    // Life); the depreciation method of that account ("SL" when none).
    bool IsExistDeprn(const QString& strRecordNumber);
    double SearchDeprn(const QString& strRecordNumber);
    bool IsExistLife(const QString& strRecordNumber);
    qint16 SearchLife(const QString& strRecordNumber);
    qint16 SearchLifeMaster(const QString& strRecordNumber);
    QString SearchDepScheme(const QString& strRecordNumber);
    // The next 20-digit property number: the highest all-digit property
    // number of the register plus one, zero-padded; the argument is not read.
    // Drawn only inside the caller's open transaction (services/PropertyTags.h).
    QString SearchNewPropertyNumber(const QString& strRecordNumber = {});

    // Look-ups of an asset by its property number: its department (the
    // department source is not read), its accountable employee, its item.
    bool SearchAM_Dept(const QString& strItem, const QString& QDepartmentFrom = {});
    bool SearchAM_Emp(const QString& strItem);
    bool SearchAM_Item(const QString& strItem);
    // The item, department and employee of a property number that stands on
    // some user's list of chosen assets (the first such row).
    bool SearchRepairItem(const QString& strItem);
    bool SearchRepairDept(const QString& strItem, const QString& strDeptId = {});
    bool SearchRepairEmp(const QString& strItem);
    // By repair serial: its remarks (into Description only; Code untouched),
    // the department and the employee the asset came from (Description is the
    // name of the asset's present department or employee).
    bool SearchRepairRemarks(const QString& strItem);
    bool SearchRepairDepartment(const QString& strItem);
    bool SearchRepairEmployee(const QString& strItem);

    // ---- Pickers -----------------------------------------------------------
    // Each fills a pick list (the shared one or a new one), shows it modally
    // with the search text given, and copies the chosen row's cells into its
    // results; a cancel copies empty texts. True when a row was chosen (its
    // key cell is not blank). A failing list is shown by the pick list.

    // Master files.
    bool BrowseCA_forReturn(const QString& strSupplierID, const QString& strItem);
    bool BrowsePostedJO(const QString& strItem);
    bool BrowseDepartment(const QString& strItem);
    bool BrowsePayrollSection(const QString& strItem);
    bool BrowsePayrollDepartment(const QString& strItem);
    bool BrowsePassUser(const QString& strItem);
    bool BrowseRequisitioners(const QString& strItemId);
    bool BrowseItemCode(const QString& strItemId, bool getFromInventory, const QString& isFA, bool bitRIVItemSearch);
    bool BrowseAccountCode(const QString& strItemId);
    bool BrowseMajorCode(const QString& strItemId);
    bool BrowseEmployee(const QString& strItemId);
    bool BrowseDepartmentS(const QString& strItemId, const QString& QDepartmentFrom = {});
    // The sections of department strDeptId; refuses with "No sections found."
    // when no department source is set or the department has no section. A
    // database error is shown and picks nothing, as the list's own does.
    bool BrowseSection(const QString& strItemId, const QString& QDepartmentFrom, const QString& strDeptId);
    bool BrowseUOM(const QString& strItemId, bool isFromInventory);
    bool BrowseSupplier(const QString& strItemId, const QString& DatabaseCode = {});
    bool BrowseManfacturer(const QString& strItemId);
    bool BrowsePeriod(const QString& strItemId);
    // Also Code3 = the employee id, Code4 = the employee's name, Code5 = the
    // department id, Code6 = the department's name.
    bool BrowsePropNumItemName(const QString& strItemId);
    bool BrowseRRtype(const QString& strItemId);
    // The item name of an inventory item ("" when none) and the unit name of
    // a unit id; neither sets a result.
    QString SearchAssetFrominventory(const QString& strItemCode);
    QString SearchUOMFromInventory(const QString& strItemCode);

    // Assets of the register (Code = the property number).
    bool BrowseRepairAll(const QString& strItem);
    bool BrowseRepairPropNum(const QString& strItem, const QString& strDeptId = {});
    bool BrowseRepairUserId(const QString& strItem, const QString& strDeptId);
    bool BrowseTransferUserId(const QString& strItem, const QString& strDeptId);
    bool BrowseTransferDept(const QString& strItem, const QString& strDeptId);
    bool BrowsePropNum(const QString& strItem);
    // Repair jobs for a job order: ResultCode1 = the job's key, Code = its
    // property number, Description = its item, Code2 ... Code5 further values.
    // `imported`: the serials of the jobs the order being entered holds,
    // which the list leaves out.
    bool BrowsePostedRepairPropNum(const QString& strItem, const QString& strRepairType,
                                   const QStringList& imported = {});
    bool BrowseAssetStatus(const QString& strItem);

    // A part of the property-tag template; Code = its ID. "True" when one was
    // chosen, else "False".
    QString searchPropertyTagFormats(const QString& strItem);

    // ---- Document numbers and line sequence keys ---------------------------
    // Numbers and keys are drawn only inside the caller's open transaction
    // (DbError otherwise), and the row they come from stays locked until it
    // ends: a caller that stores its document in that transaction gets a
    // number no other workstation gets (services/Numbering.h).

    // The next number of a series of tbFALastTransNum ("REQUEST", "ORDER",
    // "JOBORDER", "RECEIVE") as it stands, without leading zeros; "1" when the
    // series has no row. Writes nothing and holds nothing: the number a
    // window proposes when it opens, drawn again by the save.
    QString GetLastTransaction(const QString& strTrans);
    // Issues the next number of a series, zero-padded to its digits, and
    // advances the series; restarts at 1 when its restart rule says so for
    // the server date read at start-up. `intTransNum` is not used.
    QString RecheckLastTrans(const QString& strTrans, qint16 intTransNum = 0);
    // Line keys: the year followed by the counter plus one. The caller then
    // advances the counter with spFA_IncrementSequence ('1', '3', '2') before
    // it stores the line.
    QString GetAuto_RIVSequence();
    QString GetAuto_POSequence();
    QString GetAuto_CASequence();
    bool CheckExistPR(const QString& PRNum);
    bool CheckExistPO(const QString& PONum);
    bool CheckExistCA(const QString& CANum);

    // ---- Property tags and item codes --------------------------------------
    // The next item code: the highest numeric item code plus one, 1 for none.
    // Drawn only inside the caller's open transaction, like the tag.
    qint64 Get_NextItemCode();
    // Adds one to the account code's tag counter ("I") or takes one off
    // (any other scheme).
    void IncDecreSeries(const QString& scheme, const QString& acctCodeField);
    // The item's specification; "" when there is none. A failure is shown to
    // the user and gives "".
    QString GetItemSpecification(const QString& strItemId);
    // The property tag of an asset, from the tag template and the series of
    // the tag settings; a non-empty RecordNum is the series. Drawn only
    // inside the caller's open transaction, and writes nothing: the caller
    // stores the asset and then calls IncDecreSeries("I", ...) inside the
    // same transaction (services/PropertyTags.h). A tag the register already
    // gives another unit than record `OwnRecord` is passed over for the next
    // free one (tags::nextFreeTag).
    QString GenerateItemTag(const QString& acctCodeField, const QString& DeptId, const QString& PurchaseDate,
                            const QString& RecordNum, const QString& ItemID, const QString& OwnRecord = {});
    // "MONTHLY" for 0, "YEARLY" for 1, "OTHER" for 2, "" for anything else.
    QString getMaintenanceSequence(qint16 Code);

    // ---- Property tag printing ---------------------------------------------
    // Prints one property tag on the default printer (services/TagPrinting.h):
    // the company name, the texts given, "Code : " with the barcode text and
    // the barcode picture of the window's barcode control BarCodeWiz, and the
    // date and time read at start-up. True when printed; otherwise the error
    // is shown (critical, "Fixed Asset"), kept in gTagPrintError, and nothing
    // reaches the printer. The symbology is the barcode control's own.
    bool PrintPropertyTag(const QString& strPropName, const QString& strDeptName, QWidget* frmBarcodesrc,
                          const QString& strCategory, const QString& strDatePurchased, const QString& strSupplier,
                          const QString& strLocation, qint16 strFontSize, qint16 marginLeft, qint16 symbology,
                          const QString& strFont, bool blnIsFntBold);

protected:
    QString m_resultCode1;

private:
    struct PickerRow;
    bool pick(const PickerRow& row, const QString& searchText);
    QString& result(int which);

    QString DeptIDtoSearch;   // the search text BrowseSection opens with; always empty
    QString strDepartment;    // the department BrowseSection was given
};

}  // namespace fa
