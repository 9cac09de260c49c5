-- What sign-in needs: the suite's users with their right codes per module,
-- the login component's password store, the employees and the audit trail.

CREATE TABLE PASSWORD.TBPASSWORDMAIN (
    EmployeeID   TEXT NOT NULL,
    DepartmentID TEXT NOT NULL,
    right_code1  TEXT,
    right_code2  TEXT,
    LastName     TEXT,
    FirstName    TEXT,
    MiddleName   TEXT,
    PRIMARY KEY (EmployeeID, DepartmentID)
);

-- One Argon2id hash per user; never a password in the clear.
CREATE TABLE PASSWORD.tbUserCredential (
    EmployeeID   TEXT NOT NULL PRIMARY KEY,
    PasswordHash TEXT NOT NULL,
    ChangedOn    TEXT NOT NULL
);

CREATE TABLE PATIENT_DATA.tbHospitalInfo (
    ClientName   TEXT,
    HospitalName TEXT
);

CREATE TABLE tbEmployee (
    EmpNum             TEXT NOT NULL PRIMARY KEY,
    LastName           TEXT NOT NULL DEFAULT '',
    FirstName          TEXT NOT NULL DEFAULT '',
    MiddleName         TEXT NOT NULL DEFAULT '',
    EmployeeStatusCode TEXT NOT NULL DEFAULT '1',
    DepartmentCode     TEXT,
    PositionCode       TEXT,
    Position           TEXT
);

CREATE VIEW vw_emp AS
SELECT e.EmpNum AS EmpNum,
       TRIM(e.LastName || ', ' || e.FirstName || ' ' || e.MiddleName) AS EmpName,
       e.LastName AS LastName, e.FirstName AS FirstName, e.MiddleName AS MiddleName,
       e.EmployeeStatusCode AS EmployeeStatusCode,
       e.DepartmentCode AS DepartmentCode, CAST(NULL AS TEXT) AS Department,
       e.PositionCode AS PositionCode, e.Position AS Position
FROM tbEmployee e;

CREATE TABLE tbFaUserLogs (
    LogID     {AUTOID},
    userid    TEXT,
    Module    TEXT,
    Remarks   TEXT,
    Transdate TEXT NOT NULL
);
CREATE INDEX ix_tbFaUserLogs_user ON tbFaUserLogs (userid, Transdate);
