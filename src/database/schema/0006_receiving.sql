-- Receiving reports (stored as certificates of acceptance, "CA"), their lines
-- and invoice numbers, and the delivery statuses. Purchase returns share the
-- header and line tables: their rows carry RTNum and transType 'RET', and keep
-- in CANum the receiving report the goods came from, so CANum is unique only
-- among the receiving reports themselves.

-- One row per receiving report (or purchase return). CAStatus '1' open,
-- '2' cancelled, '3' posted. CAClass 1 REGULAR, 2 JOB ORDER, 3 EMERGENCY,
-- 4 FREE GOODS, 5 DONATIONS, 6 IN HOUSE ACQUISITION. isManual '1' for a
-- report entered by hand. InspectedBy and PreparedBy take the save's 12th
-- value (empty today) and 18th value (the user's code again).
CREATE TABLE tbFACAHeader (
    CAHeaderID       {AUTOID},
    CANum            TEXT NOT NULL,
    CADate           TEXT,
    IVNum            TEXT,
    IVDate           TEXT,
    DRNum            TEXT,
    DRDate           TEXT,
    PONum            TEXT,
    TotalCost        NUMERIC(18,2),
    Discount         NUMERIC(18,2),
    NetCost          NUMERIC(18,2),
    UserID           TEXT,
    InspectedBy      TEXT,
    DeliveryStatusID INTEGER,
    Remarks          TEXT,
    WarrantyBDate    TEXT,
    WarrantyEDate    TEXT,
    DateReceived     TEXT,
    PreparedBy       TEXT,
    isManual         TEXT,
    SupplierID       TEXT,
    VAT              NUMERIC(18,2),
    VATPerc          NUMERIC(9,2),
    DiscPerc         NUMERIC(9,2),
    ERFNum           TEXT,
    FixedDiscount    NUMERIC(18,4),
    PRNum            TEXT,
    CAClass          TEXT,
    CAStatus         TEXT NOT NULL DEFAULT '1',
    TransDate        TEXT,
    RTNum            TEXT UNIQUE,
    transType        TEXT,
    Purpose          TEXT,
    posted           SMALLINT,
    cancelled        SMALLINT
);
-- A receiving report number is issued once.
CREATE UNIQUE INDEX ux_tbFACAHeader_CANum ON tbFACAHeader (CANum) WHERE transType IS NULL OR transType <> 'RET';
CREATE INDEX ix_tbFACAHeader_PONum ON tbFACAHeader (PONum);
CREATE INDEX ix_tbFACAHeader_TransDate ON tbFACAHeader (TransDate);

-- One row per received line (or returned line). CASequence is the line key of
-- a receiving line; return lines have none. isFree '1' free, '0' paid;
-- IsBackorder '1' on the newest receipt of an order line that left a
-- quantity outstanding (BackOrder). The line procedures return
-- Specification as "specs" and LaborCost as "TempLaborCost".
CREATE TABLE tbFACADetail (
    CADetailID      {AUTOID},
    CANum           TEXT NOT NULL,
    CASequence      TEXT UNIQUE,
    POSequence      TEXT,
    RIVSequence     TEXT,
    ItemID          TEXT,
    UomID           TEXT,
    Quantity        NUMERIC(18,2),
    UnitCost        NUMERIC(18,4),
    isFree          TEXT,
    BackOrder       NUMERIC(18,2),
    IsBackorder     TEXT,
    RRtype          TEXT,
    isManual        TEXT,
    Specification   TEXT,
    propNum         TEXT,
    PONum           TEXT,
    EmpID           TEXT,
    DeptId          TEXT,
    CAClass         TEXT,
    ItemDescription TEXT,
    LaborCost       NUMERIC(18,2),
    IsPosted        SMALLINT,
    RTNum           TEXT,
    RetQty          NUMERIC(18,2),
    RetCost         NUMERIC(18,2),
    posted          SMALLINT,
    cancelled       SMALLINT
);
CREATE INDEX ix_tbFACADetail_CANum ON tbFACADetail (CANum);
CREATE INDEX ix_tbFACADetail_POSequence ON tbFACADetail (POSequence);
CREATE INDEX ix_tbFACADetail_RTNum ON tbFACADetail (RTNum);

-- The invoice numbers of a report (up to six), replaced as a whole for each
-- pair of report and delivery number. The same number may stand twice.
CREATE TABLE tbFAIVNum (
    IVNumID {AUTOID},
    CANum   TEXT NOT NULL,
    DRNum   TEXT NOT NULL DEFAULT '',
    IVNum   TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ix_tbFAIVNum_report ON tbFAIVNum (CANum, DRNum);

-- Delivery statuses offered by the receiving entry window, in DeliveryID order.
CREATE TABLE tbFADeliveryStatus (
    DeliveryID INTEGER NOT NULL PRIMARY KEY,
    Delivery   TEXT NOT NULL
);
INSERT INTO tbFADeliveryStatus (DeliveryID, Delivery) VALUES (1, 'COMPLETE DELIVERY');
INSERT INTO tbFADeliveryStatus (DeliveryID, Delivery) VALUES (2, 'PARTIAL DELIVERY');
INSERT INTO tbFADeliveryStatus (DeliveryID, Delivery) VALUES (3, 'DELIVERED WITH DAMAGE');
INSERT INTO tbFADeliveryStatus (DeliveryID, Delivery) VALUES (4, 'REPLACEMENT DELIVERY');

-- Back orders of a report; kept for the delete that clears them.
CREATE TABLE tbFAPOBackOrder (
    BackOrderID {AUTOID},
    CANum       TEXT NOT NULL
);
CREATE INDEX ix_tbFAPOBackOrder_CANum ON tbFAPOBackOrder (CANum);
