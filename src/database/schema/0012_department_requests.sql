-- Department requests: a department's purchase request, pending until a
-- purchasing clerk turns it into a purchase requisition. RequestStatus '0'
-- pending, '1' closed (made into a requisition). Dates are stored text;
-- IsRush '1'/'0'.
CREATE TABLE tbFARequestHeader (
    ControlNum      TEXT NOT NULL PRIMARY KEY,
    RIVDate         TEXT,
    RequiredDate    TEXT,
    RequisitionerID TEXT,
    DepartmentID    TEXT,
    Purpose         TEXT,
    IsRush          TEXT,
    UserID          TEXT,
    RequestStatus   TEXT NOT NULL DEFAULT '0',
    TransDate       TEXT
);
CREATE INDEX ix_tbFARequestHeader_Status ON tbFARequestHeader (RequestStatus);

-- Department request lines, in the order of LineNum. mode is the kind of
-- request ('1' new, '2' regular, '3' repair, '4' spare parts).
CREATE TABLE tbFARequestDetail (
    ControlNum    TEXT NOT NULL,
    LineNum       BIGINT NOT NULL,
    item          TEXT,
    Specification TEXT,
    UomID         TEXT,
    Qty           NUMERIC(18,2) NOT NULL DEFAULT 0,
    UnitCost      NUMERIC(18,2) NOT NULL DEFAULT 0,
    mode          TEXT,
    PRIMARY KEY (ControlNum, LineNum)
);
