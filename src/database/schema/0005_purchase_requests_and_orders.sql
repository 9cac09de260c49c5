-- Purchase requisitions (PRS, "RIV" in the data), stock transfer requests and
-- purchase and job orders. Document status codes: '0' or '1' open,
-- '2' cancelled, '3' posted. Line keys (RIVSequence, POSequence) are the year
-- followed by a counter of tbFALastSequence; every edit save gives the lines
-- new keys.

-- One row per requisition. IsRush '1'/'0'. TransDate is when the row was
-- stored; the newest one decides whether the "REQUEST" series restarts.
CREATE TABLE tbFARIVHeader (
    RIVNum          TEXT NOT NULL PRIMARY KEY,
    RIVDate         TEXT,
    RequiredDate    TEXT,
    TotalCost       NUMERIC(18,2) NOT NULL DEFAULT 0,
    RequisitionerID TEXT,
    DepartmentID    TEXT,
    SectionID       TEXT,
    Purpose         TEXT,
    UserID          TEXT,
    IsRush          TEXT,
    PostingRemarks  TEXT,
    RIVStatus       TEXT NOT NULL DEFAULT '0',
    PostedDate      TEXT,
    CancelledDate   TEXT,
    CancelledBy     TEXT,
    TransDate       TEXT
);
CREATE INDEX ix_tbFARIVHeader_TransDate ON tbFARIVHeader (TransDate);
CREATE INDEX ix_tbFARIVHeader_RIVDate ON tbFARIVHeader (RIVDate);

-- Requisition lines. IsWithPO '1' once the line is on a purchase order;
-- mode is the kind of request the line came from ('1'..'4').
CREATE TABLE tbFARIVDetail (
    RIVSequence   TEXT NOT NULL PRIMARY KEY,
    RIVNum        TEXT NOT NULL,
    item          TEXT,
    Specification TEXT,
    UomID         TEXT,
    Qty           NUMERIC(18,2),
    UnitCost      NUMERIC(18,2),
    ItemID        TEXT,
    IsWithPO      TEXT NOT NULL DEFAULT '0',
    mode          TEXT
);
CREATE INDEX ix_tbFARIVDetail_RIVNum ON tbFARIVDetail (RIVNum);

-- Stock transfer requests. SRNum is the highest number plus one; SRStatus
-- uses the document status codes.
CREATE TABLE tbFASRHeader (
    SRNum           BIGINT NOT NULL PRIMARY KEY,
    SRDate          TEXT,
    RequiredDate    TEXT,
    RequisitionerID TEXT,
    DepartmentID    TEXT,
    IsRush          TEXT,
    UserID          TEXT,
    SRStatus        TEXT NOT NULL DEFAULT '0',
    PostedDate      TEXT,
    CancelledDate   TEXT,
    CancelledBy     TEXT,
    TransDate       TEXT
);

-- Stock transfer request lines, numbered within their request.
CREATE TABLE tbFASRDetail (
    SRNum         BIGINT NOT NULL,
    SRSequence    BIGINT NOT NULL,
    ItemID        TEXT,
    Item          TEXT,
    Specification TEXT,
    Purpose       TEXT,
    mode          TEXT,
    Qty           NUMERIC(18,2) NOT NULL DEFAULT 0,
    UnitCost      NUMERIC(18,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (SRNum, SRSequence)
);

-- One row per purchase order (POType '1') or job order ('2'). IsVAT and
-- IsAccredited '1'/'0'; isManual 1 when the lines were typed in. Terms is the
-- payment term, TermsID its id among the inventory module's terms;
-- ValueInPeso the exchange value of CurrencyID ('' is the local currency).
CREATE TABLE tbFAPOHeader (
    PONum        TEXT NOT NULL PRIMARY KEY,
    PODate       TEXT,
    SupplierID   TEXT,
    TermsID      TEXT,
    Terms        TEXT,
    TotalCost    NUMERIC(18,2) NOT NULL DEFAULT 0,
    Discount     NUMERIC(18,2) NOT NULL DEFAULT 0,
    NetCost      NUMERIC(18,2) NOT NULL DEFAULT 0,
    Remarks      TEXT,
    Footer       TEXT,
    IsVAT        TEXT,
    Warranty     TEXT,
    IsAccredited TEXT,
    CurrencyID   TEXT,
    ValueInPeso  NUMERIC(18,4) NOT NULL DEFAULT 0,
    UserID       TEXT,
    POType       TEXT,
    isManual     SMALLINT NOT NULL DEFAULT 0,
    ApprovedBy   TEXT,
    ETA          TEXT,
    POStatus     TEXT NOT NULL DEFAULT '1',
    TransDate    TEXT
);
CREATE INDEX ix_tbFAPOHeader_TransDate ON tbFAPOHeader (TransDate);
CREATE INDEX ix_tbFAPOHeader_PODate ON tbFAPOHeader (PODate);

-- Order lines and free items (IsFree 1). RRtype: '1' fixed-asset item,
-- '2' spare parts and materials, '3' job order. IsWithCA 1 once received on
-- a receiving report; a line must start at 0 to be offered for receiving.
CREATE TABLE tbFAPODetail (
    POSequence      TEXT NOT NULL PRIMARY KEY,
    PONum           TEXT NOT NULL,
    RIVNum          TEXT,
    RIVSequence     TEXT,
    RequisitionerID TEXT,
    DepartmentID    TEXT,
    ItemID          TEXT,
    UomID           TEXT,
    Quantity        NUMERIC(18,2) NOT NULL DEFAULT 0,
    UnitCost        NUMERIC(18,4) NOT NULL DEFAULT 0,
    IsFree          SMALLINT NOT NULL DEFAULT 0,
    Specification   TEXT,
    RRtype          TEXT,
    Discount        NUMERIC(18,2) NOT NULL DEFAULT 0,
    POType          TEXT,
    PropNum         TEXT,
    LaborCost       NUMERIC(18,2) NOT NULL DEFAULT 0,
    IsWithCA        SMALLINT NOT NULL DEFAULT 0,
    isadded         SMALLINT
);
CREATE INDEX ix_tbFAPODetail_PONum ON tbFAPODetail (PONum);
CREATE INDEX ix_tbFAPODetail_RIVSequence ON tbFAPODetail (RIVSequence);
