-- What this module reads of the inventory module's database, and the store of
-- asset attachments. Other modules of the suite keep these rows; a database of
-- our own gets the tables so that it works alone. (No index statements here:
-- those tables live in other databases or schemas.)

CREATE TABLE INVENTORY.tbInvSupplier (
    SupplierID   TEXT NOT NULL PRIMARY KEY,
    SupplierName TEXT
);

-- Payment terms, listed by name on purchase orders.
CREATE TABLE INVENTORY.tbInvTerms (
    TermsID INTEGER NOT NULL PRIMARY KEY,
    Terms   TEXT
);

-- Currencies and their exchange value; the empty id is the local currency.
CREATE TABLE INVENTORY.tbInvCurrency (
    CurrencyID  TEXT NOT NULL PRIMARY KEY,
    Currency    TEXT,
    ValueInPeso NUMERIC(18,4)
);

-- Units of measure; status '1' active.
CREATE TABLE INVENTORY.tbInvUnitOfMeasure (
    UnitofMeasureID TEXT NOT NULL PRIMARY KEY,
    UnitofMeasure   TEXT,
    status          TEXT
);

-- Approvers offered in the footer of a purchase order, in their stored order.
CREATE TABLE INVENTORY.tbInvApprovedBy (
    ApprovedByID {AUTOID},
    Name         TEXT,
    Position     TEXT
);

-- Store locations (received goods are booked to one).
CREATE TABLE INVENTORY.tbInvLocation (
    LocationID TEXT NOT NULL PRIMARY KEY,
    Location   TEXT
);

-- Petty job orders of the inventory module.
CREATE TABLE INVENTORY.tbInvPettyJobOrder (
    RecordNumber  BIGINT NOT NULL PRIMARY KEY,
    PONumber      TEXT,
    RIVNumber     TEXT,
    Requisitioner TEXT,
    Supplier      TEXT,
    TermsID       INTEGER,
    InvoiceNum    TEXT,
    PODate        TEXT,
    DRNumber      TEXT,
    DRDate        TEXT,
    Details       TEXT
);

-- The inventory module's item master; GLCode is the item's account code.
CREATE TABLE INVENTORY.tbInvMaster (
    ItemID          TEXT NOT NULL PRIMARY KEY,
    ItemName        TEXT,
    ItemDesc        TEXT,
    GLCode          TEXT,
    UnitofMeasureID TEXT,
    UnitCost        NUMERIC(18,4),
    ItemStatus      TEXT
);

-- The inventory module's receiving reports (inspection and acceptance), which
-- the acknowledgement takes into the register, and their lines.
CREATE TABLE INVENTORY.tbInvRRHeader (
    RRNumber      TEXT NOT NULL PRIMARY KEY,
    TransDate     TEXT,
    LocationID    TEXT,
    SupplierID    TEXT,
    PONumber      TEXT,
    InvoiceNum    TEXT,
    DRNumber      TEXT,
    DRDate        TEXT,
    WarrantyStart TEXT,
    WarrantyEnd   TEXT
);

CREATE TABLE INVENTORY.tbInvRRDetail (
    RRDetailID    {AUTOID},
    RRNumber      TEXT NOT NULL,
    ItemID        TEXT,
    RequestedItem TEXT,
    Quantity      NUMERIC(18,2),
    UnitCost      NUMERIC(18,4),
    POSequence    TEXT,
    RIVSequence   TEXT,
    EmpID         TEXT,
    DeptID        TEXT
);

-- Photos and PDF documents of assets: TableName 'FixedAsset', FieldName
-- 'assetPhoto', IDKEY the property number, ItemKey the slot (1 to 4).
-- A row with PDF bytes is a document, otherwise a photo in DBImage.
CREATE TABLE BUILD_FILE.tbDBImage (
    ID        {AUTOID},
    TableName TEXT NOT NULL,
    FieldName TEXT NOT NULL,
    IDKEY     TEXT NOT NULL,
    ItemKey   INTEGER,
    DBImage   {BLOB},
    PDF       {BLOB},
    imgNote   TEXT
);
