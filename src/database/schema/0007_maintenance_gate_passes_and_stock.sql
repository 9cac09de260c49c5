-- Preventive maintenance schedules, gate passes, and the spare-parts stock:
-- the stock card and the withdrawal ("WD") and return ("RT") documents.

-- One row per maintenance number and asset. Sequence 'M' monthly, 'Y' yearly,
-- 'O' other (every NumOfDays days). Status '0'/'1' open, '2' cancelled,
-- '3' done. ItemDesc and Department are copies taken when it was scheduled.
CREATE TABLE tbFAAssetMaintenance (
    AMNum           BIGINT NOT NULL,
    PropNum         TEXT NOT NULL,
    MaintenanceDate TEXT,
    Remarks         TEXT,
    CANum           TEXT,
    ItemCode        TEXT,
    ItemDesc        TEXT,
    Department      TEXT,
    AcqDate         TEXT,
    Sequence        TEXT,
    NumOfDays       INTEGER,
    Status          TEXT NOT NULL DEFAULT '1',
    CancelledDate   TEXT,
    PRIMARY KEY (AMNum, PropNum)
);
CREATE INDEX ix_tbFAAssetMaintenance_date ON tbFAAssetMaintenance (Status, MaintenanceDate);

-- Gate passes letting assets leave the premises. Status NULL, '0' or '1'
-- open, '2' cancelled, '3' returned. RDepartmentID is the department the
-- assets return to; Notes takes the save's fourth value (empty today).
CREATE TABLE tbFAGatePass (
    GatePassNum     BIGINT NOT NULL PRIMARY KEY,
    RequisitionerID TEXT,
    DepartmentID    TEXT,
    Notes           TEXT,
    RDepartmentID   TEXT,
    RequestDate     TEXT,
    ReturnDate      TEXT,
    Status          TEXT
);
CREATE INDEX ix_tbFAGatePass_RequestDate ON tbFAGatePass (RequestDate);

-- Lines of a gate pass: the asset (PropNum, its item code in GLCode, its
-- receiving report in RRNum) or an item with a typed quantity.
CREATE TABLE tbFAGatePassDetail (
    GatePassDetailID {AUTOID},
    GatePassNum      BIGINT NOT NULL,
    GLCode           TEXT,
    Quantity         TEXT,
    Remarks          TEXT,
    PropNum          TEXT,
    RRNum            TEXT
);
CREATE INDEX ix_tbFAGatePassDetail_pass ON tbFAGatePassDetail (GatePassNum);

-- The stock card: one row per movement of one item.
--   TransClass 'WD', TransType 'OUT'/'PR'  withdrawal (on hand goes down)
--   TransClass 'RT', TransType 'OUT'/'PR'  return of issued items (goes up)
--   TransClass 'ADJ', TransType 'ADJ'      count sheet (PreviousCount kept)
--   TransClass NULL, TransType 'IN'        receipt of a receiving report
-- On withdrawal and return rows UnitCost holds the line's cost (quantity
-- times unit cost), on the others the unit cost. The balance of an item is
-- tbFAMaster.OnHand.
CREATE TABLE tbFAStockCard (
    RecordNumber  BIGINT NOT NULL PRIMARY KEY,
    TransClass    TEXT,
    TransType     TEXT,
    TransDate     TEXT,
    TransNum      TEXT,
    ItemID        TEXT,
    Quantity      NUMERIC(18,2),
    UnitCost      NUMERIC(18,4),
    PropNum       TEXT,
    DeptID        TEXT,
    EmpID         TEXT,
    SupplierID    TEXT,
    UserID        TEXT,
    PreviousCount NUMERIC(18,2),
    CANum         TEXT
);
CREATE INDEX ix_tbFAStockCard_ItemID ON tbFAStockCard (ItemID);

-- Withdrawals of spare parts and materials. TransType 'OUT' in house,
-- 'PR' purchase return. totalCost is the document total as entered.
CREATE TABLE tbFAWDHeader (
    WDNum        BIGINT NOT NULL PRIMARY KEY,
    TransType    TEXT,
    TransferDate TEXT,
    TransDate    TEXT,
    PropNum      TEXT,
    EmpID        TEXT,
    DeptID       TEXT,
    SupplierID   TEXT,
    Purpose      TEXT,
    totalCost    NUMERIC(18,2),
    UserID       TEXT,
    Posted       SMALLINT,
    Cancelled    SMALLINT
);

-- Withdrawal lines; UnitCost is the line's cost, CurUnitcost the unit cost.
CREATE TABLE tbFAWDDetails (
    WDDetailID  {AUTOID},
    WDNum       BIGINT NOT NULL,
    ItemID      TEXT,
    Quantity    NUMERIC(18,2),
    UnitCost    NUMERIC(18,2),
    CurUnitcost NUMERIC(18,2),
    Posted      SMALLINT,
    Cancelled   SMALLINT
);
CREATE INDEX ix_tbFAWDDetails_WDNum ON tbFAWDDetails (WDNum);

-- Returns of issued items to stock; the same layout as the withdrawals.
CREATE TABLE tbFARTHeader (
    RTNum        BIGINT NOT NULL PRIMARY KEY,
    TransType    TEXT,
    TransferDate TEXT,
    TransDate    TEXT,
    PropNum      TEXT,
    EmpID        TEXT,
    DeptID       TEXT,
    SupplierID   TEXT,
    Purpose      TEXT,
    totalCost    NUMERIC(18,2),
    UserID       TEXT,
    Posted       SMALLINT,
    Cancelled    SMALLINT
);

CREATE TABLE tbFARTDetails (
    RTDetailID  {AUTOID},
    RTNum       BIGINT NOT NULL,
    ItemID      TEXT,
    Quantity    NUMERIC(18,2),
    UnitCost    NUMERIC(18,2),
    CurUnitcost NUMERIC(18,2),
    Posted      SMALLINT,
    Cancelled   SMALLINT
);
CREATE INDEX ix_tbFARTDetails_RTNum ON tbFARTDetails (RTNum);
