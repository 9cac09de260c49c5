-- The asset register and what hangs on it: statuses for the inventory count,
-- depreciation log, received quantities per department, memorandum receipts,
-- transfers, repairs and the per-user scratch list of chosen assets.

-- One row per physical unit (and one 'RET' row per posted purchase return).
-- States: received (Posted NULL, FAStat NULL), active (Posted 1, FAStat '0'),
-- under repair (isRepair 1), counted with another status (FAStat), retired
-- (IsRetired 1). PONum and RIVNum hold the order-line and request-line KEYS
-- (POSequence, RIVSequence), not the document numbers. DeptID is the
-- department, SectionID the section.
CREATE TABLE tbFAAssetManager (
    RecordNumber   BIGINT NOT NULL PRIMARY KEY,
    PropNum        TEXT,
    PropertySeries BIGINT,
    CANum          TEXT,
    PONum          TEXT,
    RIVNum         TEXT,
    ItemID         TEXT,
    RequestedItem  TEXT,
    Quantity       NUMERIC(18,2),
    Cancelled      SMALLINT,
    Posted         SMALLINT,
    DeptID         TEXT,
    SectionID      TEXT,
    EmpID          TEXT,
    Location       TEXT,
    TextDepartment TEXT,
    DateAcquired   TEXT,
    WarrantyStart  TEXT,
    WarrantyEnd    TEXT,
    TransDate      TEXT,
    SupplierID     TEXT,
    IVNum          TEXT,
    Remarks        TEXT,
    AccountCode    TEXT,
    MajorCategory  TEXT,
    UnitCost       NUMERIC(18,2),
    PropSerial     TEXT,
    ModelNum       TEXT,
    BrandName      TEXT,
    Life           NUMERIC(9,2),
    DepreMonthly   NUMERIC(18,2),
    DateFullDepre  TEXT,
    SalvageValue   NUMERIC(18,2),
    IsRetired      SMALLINT,
    RetirementDate TEXT,
    RetiredAmount  NUMERIC(18,2),
    FAStat         TEXT,
    isRepair       SMALLINT,
    TransType      TEXT,
    RTNum          TEXT
);
-- A property number names one unit; return rows carry none.
CREATE UNIQUE INDEX ux_tbFAAssetManager_PropNum ON tbFAAssetManager (PropNum) WHERE PropNum IS NOT NULL AND PropNum <> '';
CREATE INDEX ix_tbFAAssetManager_CANum ON tbFAAssetManager (CANum);
CREATE INDEX ix_tbFAAssetManager_ItemID ON tbFAAssetManager (ItemID);
CREATE INDEX ix_tbFAAssetManager_TransDate ON tbFAAssetManager (TransDate);
CREATE INDEX ix_tbFAAssetManager_DateAcquired ON tbFAAssetManager (DateAcquired);
CREATE INDEX ix_tbFAAssetManager_EmpID ON tbFAAssetManager (EmpID);

-- Statuses for the inventory count; the register's FAStat holds FAStatID.
-- Lists show them in the order they were entered here.
CREATE TABLE tbFAAssetStatus (
    FAStatID TEXT NOT NULL PRIMARY KEY,
    FAStatus TEXT NOT NULL
);
INSERT INTO tbFAAssetStatus (FAStatID, FAStatus) VALUES ('0', 'Active');
INSERT INTO tbFAAssetStatus (FAStatID, FAStatus) VALUES ('1', 'Inactive');
INSERT INTO tbFAAssetStatus (FAStatID, FAStatus) VALUES ('2', 'Disposed');
INSERT INTO tbFAAssetStatus (FAStatID, FAStatus) VALUES ('5', 'Active-No Ledger');

-- Depreciation of posted assets by period ("yyyyMM"), one row per asset and
-- period, with the figures the register held when the row was made.
CREATE TABLE tbFADepreciationLogs (
    LogID            {AUTOID},
    RecordNumber     BIGINT NOT NULL,
    period           TEXT NOT NULL,
    PropNum          TEXT,
    ItemID           TEXT,
    AccountCode      TEXT,
    DeptID           TEXT,
    UnitCost         NUMERIC(18,2),
    SalvageValue     NUMERIC(18,2),
    DepreMonthly     NUMERIC(18,2),
    AccumulatedDepre NUMERIC(18,2),
    BookValue        NUMERIC(18,2),
    TransDate        TEXT,
    UNIQUE (RecordNumber, period)
);
CREATE INDEX ix_tbFADepreciationLogs_period ON tbFADepreciationLogs (period);

-- Received quantity of an item per order, department and receiving report.
-- KeyNum is the year followed by the KeyNum counter. Here PONum is the order
-- NUMBER (unlike the register's PONum).
CREATE TABLE tbFAMasterDepartment (
    KeyNum        TEXT NOT NULL PRIMARY KEY,
    CANum         TEXT,
    PONum         TEXT,
    RIVNum        TEXT,
    Itemcode      TEXT,
    DepartmentID  TEXT,
    Quantity      NUMERIC(18,2),
    UnitCost      NUMERIC(18,4),
    DateReceived  TEXT,
    UserID        TEXT,
    Specification TEXT,
    WarrantyBDate TEXT,
    WarrantyEDate TEXT
);
CREATE INDEX ix_tbFAMasterDepartment_receipt ON tbFAMasterDepartment (CANum, DepartmentID, Itemcode);
CREATE INDEX ix_tbFAMasterDepartment_order ON tbFAMasterDepartment (PONum, DepartmentID, Itemcode);

-- Memorandum (property acknowledgement) receipts: one row per asset on a
-- receipt, so one receipt number spans several rows. A trial print stores
-- "TEMP" and minutes and seconds as its number. UserID is who saved it,
-- ItemID and RecordNumber the asset; Active is '1' for rows saved from the
-- acknowledgement window.
CREATE TABLE tbFAMemoReceipt (
    MemoReceiptID   {AUTOID},
    MemoReceiptNum  TEXT NOT NULL,
    CANum           TEXT,
    DeptID          TEXT,
    MemoReceiptDate TEXT,
    RecipientID     TEXT,
    Designation     TEXT,
    Remarks         TEXT,
    UserID          TEXT,
    ItemID          TEXT,
    Active          TEXT,
    RecordNumber    BIGINT
);
CREATE INDEX ix_tbFAMemoReceipt_number ON tbFAMemoReceipt (MemoReceiptNum);
CREATE INDEX ix_tbFAMemoReceipt_receipt ON tbFAMemoReceipt (CANum, DeptID);

-- Transfer requests and posted transfers, one serial series. A request fills
-- PropNum, DeptFrom, EmpFrom and Reason; a posting also the receiving side,
-- MRNum (its own serial) and Posted 1. Cancelled 1 on cancel.
CREATE TABLE tbFAAssetTransfer (
    Serial        BIGINT NOT NULL PRIMARY KEY,
    PropNum       TEXT,
    DeptFrom      TEXT,
    EmpFrom       TEXT,
    DeptTo        TEXT,
    EmpTo         TEXT,
    MRNum         TEXT,
    TransferDate  TEXT,
    Reason        TEXT,
    Transdate     TEXT,
    Posted        SMALLINT,
    UserID        TEXT,
    PostedDate    TEXT,
    PostedBy      TEXT,
    SectionID     TEXT,
    Cancelled     SMALLINT,
    CancelledBy   TEXT,
    CancelledDate TEXT,
    RequestedBy   TEXT
);
CREATE INDEX ix_tbFAAssetTransfer_PropNum ON tbFAAssetTransfer (PropNum);
CREATE INDEX ix_tbFAAssetTransfer_MRNum ON tbFAAssetTransfer (MRNum);

-- Repair requests and posted repairs, one serial series. RepairType '0' in
-- house (DeptTo a department), '1' job order (DeptTo a supplier). PO to
-- Post_RRDate link a job-order repair to its order and receiving report.
CREATE TABLE tbFAAssetRepair (
    Serial        BIGINT NOT NULL PRIMARY KEY,
    PropNum       TEXT,
    DeptFrom      TEXT,
    EmpFrom       TEXT,
    DeptTo        TEXT,
    EmpTo         TEXT,
    MRNum         TEXT,
    TransferDate  TEXT,
    Reason        TEXT,
    Transdate     TEXT,
    UserID        TEXT,
    RepairType    TEXT,
    Posted        SMALLINT,
    Remarks       TEXT,
    Cancelled     SMALLINT,
    CancelledBy   TEXT,
    CancelledDate TEXT,
    PO            TEXT,
    Post_PO       SMALLINT,
    Post_PODate   TEXT,
    RR            TEXT,
    Post_RR       SMALLINT,
    Post_RRDate   TEXT
);
CREATE INDEX ix_tbFAAssetRepair_PropNum ON tbFAAssetRepair (PropNum);
CREATE INDEX ix_tbFAAssetRepair_PO ON tbFAAssetRepair (PO);

-- Property numbers a user ticked in the multi-select list (Col1).
CREATE TABLE tbFAAssetForList (
    ListRowID {AUTOID},
    Col1      TEXT,
    UserID    TEXT
);
CREATE INDEX ix_tbFAAssetForList_user ON tbFAAssetForList (UserID);
