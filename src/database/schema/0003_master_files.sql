-- Master files: account codes, major categories and their links, units of
-- measure, departments and sections, suppliers and the item master, with the
-- views through which the rest of the system reads departments, suppliers and
-- employees. Relations between these tables are kept by the windows that
-- write them, not declared (a section may name a department that is gone).

-- Account codes (asset classes). Life in years (may be fractional); SalVal the
-- class's salvage value as a fraction of cost (0.10 keeps a tenth); the
-- PropertyCount is the last property-tag series drawn for the class.
CREATE TABLE tbFACategory (
    CategoryID     TEXT NOT NULL PRIMARY KEY,
    Category       TEXT,
    Life           NUMERIC(9,2),
    SalVal         NUMERIC(18,4),
    PropertyCount  BIGINT,
    DepRMode       TEXT,
    Note           TEXT,
    NonDepreciable SMALLINT,
    Active         TEXT
);

-- Major categories, each under an account code. MajorCode is five digits,
-- zero-padded; FK is the account code and the major code, each padded to five
-- digits, one after the other.
CREATE TABLE tbFAMajorCategory (
    MajorCode TEXT NOT NULL PRIMARY KEY,
    Major     TEXT,
    Active    TEXT,
    Account   TEXT,
    FK        TEXT
);

-- Which major categories stand under which account code; each pair once.
-- FK and RefDef are both the account code followed by the major code.
CREATE TABLE tbFAAccountMajorCategory (
    FK          TEXT NOT NULL PRIMARY KEY,
    RefDef      TEXT,
    AccountCode TEXT NOT NULL,
    MajorCode   TEXT NOT NULL,
    Active      TEXT,
    UNIQUE (AccountCode, MajorCode)
);

-- Units of measure. The id is the digits of a whole number, compared as text.
CREATE TABLE tbFAUnitOfMeasure (
    UnitOfMeasureID TEXT NOT NULL PRIMARY KEY,
    UnitOfMeasure   TEXT,
    Status          TEXT
);

-- Departments. The register's DeptID holds PDeptID. Status 1 active, 0 not.
CREATE TABLE tbFAParentDepartment (
    PDeptID       TEXT NOT NULL PRIMARY KEY,
    PDept         TEXT,
    PDeptHeadID   TEXT,
    Status        SMALLINT,
    PayrollDeptID TEXT
);

-- Sections of the departments. Here DeptID is the SECTION code (the register
-- keeps it in SectionID); PDeptID is the department it belongs to.
CREATE TABLE tbFADepartment (
    DeptID       TEXT NOT NULL PRIMARY KEY,
    Department   TEXT,
    DeptHeadID   TEXT,
    PDeptID      TEXT,
    Status       SMALLINT,
    PayrollSecID TEXT
);
CREATE INDEX ix_tbFADepartment_dept ON tbFADepartment (PDeptID);

-- Suppliers. SupplierID is the digits of a whole number; SupplierType 'R'
-- regular, 'O' outside, 'M' miscellaneous; Status '1' active, '0' not.
CREATE TABLE tbFASupplier (
    SupplierID    TEXT NOT NULL PRIMARY KEY,
    SupplierName  TEXT NOT NULL,
    Address1      TEXT,
    Address2      TEXT,
    Address3      TEXT,
    TelNum        TEXT,
    FaxNo         TEXT,
    SupplierType  TEXT,
    Status        TEXT,
    ContactPerson TEXT,
    TIN           TEXT
);

-- The item master. ItemType '1' fixed-asset item, '2' materials and spare
-- parts. Quantity counts the units acknowledged into the register; OnHand is
-- the stock of a materials item. Active 1 or 0.
CREATE TABLE tbFAMaster (
    ItemCode      TEXT NOT NULL PRIMARY KEY,
    Item          TEXT,
    AcctCode      TEXT,
    MajorCode     TEXT,
    UomID         TEXT,
    Active        SMALLINT,
    UserID        TEXT,
    TransDate     TEXT,
    Life          NUMERIC(9,2),
    Specification TEXT,
    ItemType      TEXT,
    UnitCost      NUMERIC(18,4),
    Quantity      NUMERIC(18,2),
    LaborCost     NUMERIC(18,2),
    BrandName     TEXT,
    Manufacturer  TEXT,
    Model         TEXT,
    OnHand        NUMERIC(18,2)
);
CREATE INDEX ix_tbFAMaster_account ON tbFAMaster (AcctCode);

-- Inventory items on the fixed-asset side. Nothing here adds rows; deleting an
-- item of the item master deletes its row here too.
CREATE TABLE tbFAInvMaster (
    ItemID          TEXT NOT NULL PRIMARY KEY,
    itemname        TEXT,
    itemdesc        TEXT,
    supplierid      TEXT,
    manufacturerid  TEXT,
    Unitofmeasureid TEXT,
    glcode          TEXT,
    itemcategory    TEXT,
    barcode         TEXT,
    itemstatus      SMALLINT,
    IsFA            SMALLINT
);

-- Scratch table of the data manager; nothing reads it.
CREATE TABLE tbTestInsert (
    PDeptID     TEXT,
    PDept       TEXT,
    PdeptHeadID TEXT,
    Status      TEXT
);

-- Payroll sections, to which a section may be linked.
CREATE TABLE tbcsectioncode (
    Code        TEXT NOT NULL PRIMARY KEY,
    Description TEXT
);

-- Accounting periods.
CREATE TABLE periods (
    Period   TEXT NOT NULL PRIMARY KEY,
    pd_start TEXT,
    pd_end   TEXT
);

-- The departments as every picker and report reads them.
CREATE VIEW vw_department AS
SELECT d.PDeptID AS Code, d.PDept AS Description
FROM tbFAParentDepartment d;

-- The suppliers as every picker and list reads them.
CREATE VIEW vw_supplier AS
SELECT s.SupplierID AS SupplierID, s.SupplierName AS SupplierName,
       s.Address1 AS Address1, s.Address2 AS Address2, s.Address3 AS Address3,
       s.ContactPerson AS ContactPerson, s.TelNum AS TelNum, s.FaxNo AS FaxNo,
       s.SupplierType AS SupplierType, s.Status AS Status, s.TIN AS TIN
FROM tbFASupplier s;

-- The employees, now with the name of their department.
DROP VIEW vw_emp;
CREATE VIEW vw_emp AS
SELECT e.EmpNum AS EmpNum,
       TRIM(e.LastName || ', ' || e.FirstName || ' ' || e.MiddleName) AS EmpName,
       e.LastName AS LastName, e.FirstName AS FirstName, e.MiddleName AS MiddleName,
       e.EmployeeStatusCode AS EmployeeStatusCode,
       e.DepartmentCode AS DepartmentCode, d.PDept AS Department,
       e.PositionCode AS PositionCode, e.Position AS Position
FROM tbEmployee e
LEFT JOIN tbFAParentDepartment d ON d.PDeptID = e.DepartmentCode;
