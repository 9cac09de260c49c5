-- The demo hospital a new database starts with: departments and sections,
-- employees, account codes, major categories, units, items, suppliers, the
-- inventory module's terms, currencies, approvers and locations, and the site
-- settings. No user and no password: the first administrator is created at
-- the first sign-in. Every name is invented.

-- The hospital, by its client code (matching no site with behaviour of its
-- own), unless the suite has named it already.
INSERT INTO PATIENT_DATA.tbHospitalInfo (ClientName, HospitalName)
SELECT 'LVMC', 'Larkfield Valley Medical Center'
WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbHospitalInfo);

-- Departments.
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('1', 'ADMINISTRATION', '1001', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('2', 'FINANCE', '1006', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('3', 'NURSING SERVICE', '1010', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('4', 'LABORATORY', '1016', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('5', 'RADIOLOGY', '1019', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('6', 'PHARMACY', '1022', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('7', 'SURGERY', '1025', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('8', 'EMERGENCY', '1028', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('9', 'ENGINEERING AND MAINTENANCE', '1031', 1, '');
INSERT INTO tbFAParentDepartment (PDeptID, PDept, PDeptHeadID, Status, PayrollDeptID) VALUES ('10', 'INFORMATION TECHNOLOGY', '1035', 1, '');

-- Sections, each under its department.
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('1', 'HUMAN RESOURCES', '1005', '1', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('2', 'PROPERTY AND SUPPLY', '1003', '1', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('3', 'MEDICAL RECORDS', '1004', '1', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('4', 'ACCOUNTING', '1006', '2', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('5', 'BILLING AND CASHIERING', '1008', '2', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('6', 'BUDGET', '1009', '2', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('7', 'MEDICAL WARD', '1011', '3', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('8', 'PEDIATRIC WARD', '1013', '3', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('9', 'INTENSIVE CARE UNIT', '1012', '3', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('10', 'OUTPATIENT CLINIC', '1014', '3', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('11', 'CLINICAL CHEMISTRY', '1016', '4', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('12', 'HEMATOLOGY', '1017', '4', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('13', 'MICROBIOLOGY', '1018', '4', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('14', 'GENERAL X-RAY', '1019', '5', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('15', 'ULTRASOUND', '1021', '5', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('16', 'CT SCAN', '1020', '5', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('17', 'INPATIENT PHARMACY', '1022', '6', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('18', 'OUTPATIENT PHARMACY', '1023', '6', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('19', 'OPERATING ROOM', '1026', '7', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('20', 'RECOVERY ROOM', '1027', '7', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('21', 'TRIAGE', '1029', '8', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('22', 'RESUSCITATION', '1028', '8', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('23', 'BIOMEDICAL ENGINEERING', '1032', '9', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('24', 'FACILITIES AND UTILITIES', '1031', '9', 1, '');
INSERT INTO tbFADepartment (DeptID, Department, DeptHeadID, PDeptID, Status, PayrollSecID) VALUES ('25', 'NETWORK AND SYSTEMS', '1036', '10', 1, '');

-- Employees, active, each in a department. A database made before these
-- tables existed may already hold its administrator under one of these
-- numbers; that row stays as it is.
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1001', 'Alvarez', 'Marissa', 'Torres', '1', '1', 'P01', 'Hospital Administrator') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1002', 'Bernardo', 'Cecilia', 'Ramos', '1', '1', 'P02', 'Administrative Officer') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1003', 'Castillo', 'Ramon', 'Dizon', '1', '1', 'P03', 'Supply Officer') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1004', 'Delgado', 'Teresa', 'Manalo', '1', '1', 'P04', 'Medical Records Officer') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1005', 'Escobar', 'Lorenzo', 'Paredes', '1', '1', 'P05', 'Human Resources Officer') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1006', 'Ferrer', 'Angela', 'Santiago', '1', '2', 'P06', 'Chief Accountant') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1007', 'Galvez', 'Noel', 'Bautista', '1', '2', 'P07', 'Accounting Clerk') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1008', 'Herrera', 'Rosalind', 'Cabrera', '1', '2', 'P08', 'Cashier') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1009', 'Ignacio', 'Pamela', 'Vergara', '1', '2', 'P09', 'Budget Officer') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1010', 'Jimenez', 'Carmela', 'Aguilar', '1', '3', 'P10', 'Chief Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1011', 'Lacson', 'Dolores', 'Fajardo', '1', '3', 'P11', 'Head Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1012', 'Mendoza', 'Arturo', 'Gonzales', '1', '3', 'P12', 'Staff Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1013', 'Navarro', 'Liza', 'Hernando', '1', '3', 'P12', 'Staff Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1014', 'Ocampo', 'Bernadette', 'Lualhati', '1', '3', 'P12', 'Staff Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1015', 'Padilla', 'Victor', 'Estrada', '1', '3', 'P13', 'Nursing Attendant') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1016', 'Quirino', 'Helena', 'Nepomuceno', '1', '4', 'P14', 'Chief Medical Technologist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1017', 'Rosales', 'Gilbert', 'Ortiz', '1', '4', 'P15', 'Medical Technologist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1018', 'Salazar', 'Irene', 'Pineda', '1', '4', 'P15', 'Medical Technologist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1019', 'Tolentino', 'Marco', 'Jacinto', '1', '5', 'P16', 'Chief Radiologic Technologist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1020', 'Umali', 'Corazon', 'Kalaw', '1', '5', 'P17', 'Radiologic Technologist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1021', 'Villanueva', 'Jerome', 'Soriano', '1', '5', 'P18', 'Sonographer') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1022', 'Yap', 'Katrina', 'Dimaculangan', '1', '6', 'P19', 'Chief Pharmacist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1023', 'Zamora', 'Patrick', 'Rivera', '1', '6', 'P20', 'Pharmacist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1024', 'Aquino', 'Lourdes', 'Mercado', '1', '6', 'P21', 'Pharmacy Assistant') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1025', 'Bautista', 'Enrique', 'Corpuz', '1', '7', 'P22', 'Chief of Surgery') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1026', 'Cruz', 'Melinda', 'Alcantara', '1', '7', 'P23', 'Operating Room Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1027', 'Dizon', 'Rolando', 'Tanedo', '1', '7', 'P24', 'Anesthesiologist') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1028', 'Espino', 'Grace', 'Valdez', '1', '8', 'P25', 'Emergency Physician') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1029', 'Flores', 'Danilo', 'Marquez', '1', '8', 'P26', 'Emergency Room Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1030', 'Guerrero', 'Sheila', 'Bernal', '1', '8', 'P26', 'Emergency Room Nurse') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1031', 'Hidalgo', 'Fernando', 'Lim', '1', '9', 'P27', 'Engineering Supervisor') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1032', 'Ilagan', 'Benjamin', 'Roque', '1', '9', 'P28', 'Biomedical Technician') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1033', 'Javier', 'Ronaldo', 'Evangelista', '1', '9', 'P29', 'Electrician') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1034', 'D''Souza', 'Antonio', 'Salonga', '1', '9', 'P30', 'Plumber') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1035', 'Magno', 'Edwin', 'Pascua', '1', '10', 'P31', 'IT Supervisor') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1036', 'Nolasco', 'Kevin', 'Arellano', '1', '10', 'P32', 'Systems Analyst') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1037', 'Ortega', 'Janine', 'Fuentes', '1', '10', 'P33', 'Network Technician') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1038', 'Pascual', 'Rowena', 'Gatchalian', '1', '1', 'P34', 'Inventory Clerk') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1039', 'Reyes', 'Teodoro', 'Macaraeg', '1', '2', 'P35', 'Internal Auditor') ON CONFLICT (EmpNum) DO NOTHING;
INSERT INTO tbEmployee (EmpNum, LastName, FirstName, MiddleName, EmployeeStatusCode, DepartmentCode, PositionCode, Position) VALUES ('1040', 'Santos', 'Leonora', 'Villamor', '1', '1', 'P36', 'Property Inspector') ON CONFLICT (EmpNum) DO NOTHING;

-- Account codes: life in years, salvage value as a fraction of cost.
-- Land and the spare-parts stock are not depreciated.
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('01', 'MEDICAL EQUIPMENT', 10, 0.10, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('02', 'LABORATORY EQUIPMENT', 10, 0.10, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('03', 'INFORMATION TECHNOLOGY EQUIPMENT', 5, 0.05, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('04', 'OFFICE EQUIPMENT', 5, 0.10, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('05', 'FURNITURE AND FIXTURES', 10, 0.10, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('06', 'TRANSPORTATION EQUIPMENT', 7, 0.20, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('07', 'BUILDING IMPROVEMENTS', 20, 0.00, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('08', 'COMMUNICATION EQUIPMENT', 5, 0.05, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('09', 'MACHINERY AND ENGINEERING EQUIPMENT', 10, 0.10, 0, 'SL', '', 0, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('10', 'LAND', 0, 0.00, 0, 'SL', '', 1, '1');
INSERT INTO tbFACategory (CategoryID, Category, Life, SalVal, PropertyCount, DepRMode, Note, NonDepreciable, Active) VALUES ('11', 'SPARE PARTS AND MATERIALS', 0, 0.00, 0, 'SL', '', 1, '1');

-- Major categories under their account codes, and the links between them.
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00001', 'PATIENT MONITORING', '1', '01', '0000100001');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00002', 'DIAGNOSTIC IMAGING', '1', '01', '0000100002');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00003', 'SURGICAL EQUIPMENT', '1', '01', '0000100003');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00004', 'THERAPY AND LIFE SUPPORT', '1', '01', '0000100004');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00005', 'ANALYZERS', '1', '02', '0000200005');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00006', 'LABORATORY APPARATUS', '1', '02', '0000200006');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00007', 'COMPUTERS', '1', '03', '0000300007');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00008', 'PRINTERS AND PERIPHERALS', '1', '03', '0000300008');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00009', 'NETWORK EQUIPMENT', '1', '03', '0000300009');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00010', 'OFFICE MACHINES', '1', '04', '0000400010');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00011', 'OFFICE FURNITURE', '1', '05', '0000500011');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00012', 'HOSPITAL FURNITURE', '1', '05', '0000500012');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00013', 'VEHICLES', '1', '06', '0000600013');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00014', 'RENOVATIONS', '1', '07', '0000700014');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00015', 'TELEPHONE AND RADIO', '1', '08', '0000800015');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00016', 'POWER AND UTILITIES', '1', '09', '0000900016');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00017', 'SPARE PARTS', '1', '11', '0001100017');
INSERT INTO tbFAMajorCategory (MajorCode, Major, Active, Account, FK) VALUES ('00018', 'MAINTENANCE MATERIALS', '1', '11', '0001100018');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0100001', '0100001', '01', '00001', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0100002', '0100002', '01', '00002', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0100003', '0100003', '01', '00003', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0100004', '0100004', '01', '00004', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0200005', '0200005', '02', '00005', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0200006', '0200006', '02', '00006', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0300007', '0300007', '03', '00007', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0300008', '0300008', '03', '00008', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0300009', '0300009', '03', '00009', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0400010', '0400010', '04', '00010', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0500011', '0500011', '05', '00011', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0500012', '0500012', '05', '00012', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0600013', '0600013', '06', '00013', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0700014', '0700014', '07', '00014', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0800015', '0800015', '08', '00015', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('0900016', '0900016', '09', '00016', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('1100017', '1100017', '11', '00017', '1');
INSERT INTO tbFAAccountMajorCategory (FK, RefDef, AccountCode, MajorCode, Active) VALUES ('1100018', '1100018', '11', '00018', '1');

-- Units of measure.
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('1', 'UNIT', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('2', 'PIECE', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('3', 'SET', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('4', 'BOX', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('5', 'PACK', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('6', 'ROLL', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('7', 'METER', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('8', 'LITER', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('9', 'GALLON', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('10', 'PAIR', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('11', 'LOT', '1');
INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('12', 'BOTTLE', '1');

-- Suppliers.
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('1', 'Meridian Medical Supply Co.', '14 Calyx Street', 'Harbor District', 'Larkfield Valley', '(02) 555-0101', '(02) 555-0102', 'R', '1', 'HELEN MARCOS', '201-334-556-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('2', 'Northgate Laboratory Systems', '220 Northgate Avenue', 'Unit 5, Tamarind Building', 'Eastport', '(02) 555-0111', '', 'R', '1', 'PAULO VICENTE', '201-445-667-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('3', 'Bluestone Computer Center', '8 Bluestone Arcade', '', 'Larkfield Valley', '(02) 555-0121', '(02) 555-0122', 'R', '1', 'JOANNA LEDESMA', '201-556-778-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('4', 'Evergreen Office Solutions', '31 Willow Lane', '', 'Westbury', '(02) 555-0131', '', 'R', '1', 'MARIO CANLAS', '201-667-889-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('5', 'Crestline Furniture Works', 'Km 12 Riverside Road', '', 'San Lorenzo', '(045) 555-0141', '', 'O', '1', 'ARNEL DUMLAO', '201-778-990-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('6', 'Harborview Motors', '95 Seawall Boulevard', '', 'Harbor District', '(02) 555-0151', '(02) 555-0152', 'O', '1', 'RICARDO YUSON', '201-889-001-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('7', 'Summit Engineering Services', 'Lot 7 Industrial Park', 'Phase 2', 'Eastport', '(02) 555-0161', '', 'R', '1', 'GLORIA TAMAYO', '201-990-112-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('8', 'Clearwave Communications', '402 Signal Tower', 'Commerce Street', 'Larkfield Valley', '(02) 555-0171', '', 'M', '1', 'DENNIS OLIVAR', '202-001-223-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('9', 'Pioneer Biomedical Trading', '77 Mabini Extension', '', 'Westbury', '(02) 555-0181', '(02) 555-0182', 'R', '1', 'SARAH BELTRAN', '202-112-334-000');
INSERT INTO tbFASupplier (SupplierID, SupplierName, Address1, Address2, Address3, TelNum, FaxNo, SupplierType, Status, ContactPerson, TIN) VALUES ('10', 'Mason''s Hardware and Construction Supply', '5 Foundry Road', '', 'San Lorenzo', '(045) 555-0191', '', 'M', '1', 'ROMEO AGBAYANI', '202-223-445-000');

-- The item master: fixed-asset items (type '1') and spare parts and
-- materials (type '2'), these with their stock on hand.
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('1', 'PATIENT MONITOR', '01', '00001', '1', 1, NULL, '2025-01-06 00:00:00', 0, '5-parameter bedside monitor, 12-inch display', '1', 185000.00, 0, 0.00, 'Vantor', 'Vantor Medical', 'VM-512', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('2', 'PULSE OXIMETER', '01', '00001', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Handheld, adult and pediatric probes', '1', 14500.00, 0, 0.00, 'Vantor', 'Vantor Medical', 'VPO-20', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('3', 'ELECTROCARDIOGRAPH MACHINE', '01', '00001', '1', 1, NULL, '2025-01-06 00:00:00', 0, '12-channel, with thermal printer', '1', 98000.00, 0, 0.00, 'Cardiel', 'Cardiel Instruments', 'CE-1200', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('4', 'INFUSION PUMP', '01', '00004', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Volumetric, single channel', '1', 72500.00, 0, 0.00, 'Helixa', 'Helixa Health', 'HX-IP1', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('5', 'SYRINGE PUMP', '01', '00004', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Syringe sizes 5 to 60 ml', '1', 48000.00, 0, 0.00, 'Helixa', 'Helixa Health', 'HX-SP2', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('6', 'MECHANICAL VENTILATOR', '01', '00004', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'ICU ventilator with compressor and humidifier', '1', 1234567.89, 0, 0.00, 'Corvane', 'Corvane Respiratory', 'CR-900', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('7', 'DEFIBRILLATOR', '01', '00004', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Biphasic, with AED mode and pacing', '1', 265000.00, 0, 0.00, 'Cardiel', 'Cardiel Instruments', 'CD-300', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('8', 'SUCTION MACHINE', '01', '00004', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Electric, portable, 1 liter jar', '1', 32000.00, 0, 0.00, 'Medalis', 'Medalis Devices', 'MS-10', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('9', 'X-RAY MACHINE', '01', '00002', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Stationary digital radiography system', '1', 2850000.00, 0, 0.00, 'Tridel', 'Tridel Imaging', 'TD-DR5', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('10', 'ULTRASOUND MACHINE', '01', '00002', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Color Doppler, three probes', '1', 1650000.00, 0, 0.00, 'Tridel', 'Tridel Imaging', 'TD-US7', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('11', 'MOBILE X-RAY UNIT', '01', '00002', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Mobile, 32 kW generator', '1', 1450000.00, 0, 0.00, 'Tridel', 'Tridel Imaging', 'TD-MX3', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('12', 'OPERATING TABLE', '01', '00003', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Electro-hydraulic, radiolucent top', '1', 540000.00, 0, 0.00, 'Medalis', 'Medalis Devices', 'MOT-8', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('13', 'OPERATING LIGHT', '01', '00003', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'LED, double dome, ceiling mounted', '1', 385000.00, 0, 0.00, 'Medalis', 'Medalis Devices', 'MOL-2', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('14', 'ELECTROSURGICAL UNIT', '01', '00003', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Monopolar and bipolar', '1', 410000.00, 0, 0.00, 'Corvane', 'Corvane Surgical', 'CS-400', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('15', 'ANESTHESIA MACHINE', '01', '00003', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Two vaporizer mounts, integrated ventilator', '1', 1180000.00, 0, 0.00, 'Corvane', 'Corvane Surgical', 'CS-AN5', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('16', 'AUTOCLAVE', '02', '00006', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Steam sterilizer, 100 liters', '1', 310000.00, 0, 0.00, 'Norvex', 'Norvex Scientific', 'NX-AC100', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('17', 'CHEMISTRY ANALYZER', '02', '00005', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Fully automated, 400 tests per hour', '1', 1950000.00, 0, 0.00, 'Norvex', 'Norvex Scientific', 'NX-CA400', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('18', 'HEMATOLOGY ANALYZER', '02', '00005', '1', 1, NULL, '2025-01-06 00:00:00', 0, '5-part differential', '1', 890000.00, 0, 0.00, 'Norvex', 'Norvex Scientific', 'NX-HA5', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('19', 'MICROSCOPE', '02', '00006', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Binocular, LED illumination', '1', 68000.00, 0, 0.00, 'Lumetra', 'Lumetra Optics', 'LB-200', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('20', 'CENTRIFUGE', '02', '00006', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Benchtop, 24 tubes', '1', 54000.00, 0, 0.00, 'Norvex', 'Norvex Scientific', 'NX-CF24', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('21', 'LABORATORY REFRIGERATOR', '02', '00006', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Blood bank grade, 350 liters', '1', 95000.00, 0, 0.00, 'Frostel', 'Frostel Cooling', 'FB-350', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('22', 'DESKTOP COMPUTER', '03', '00007', '3', 1, NULL, '2025-01-06 00:00:00', 0, 'Quad-core, 16 GB memory, 512 GB SSD, 22-inch monitor', '1', 42000.00, 0, 0.00, 'Kestra', 'Kestra Systems', 'KD-7', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('23', 'LAPTOP COMPUTER', '03', '00007', '1', 1, NULL, '2025-01-06 00:00:00', 0, '14-inch, 16 GB memory, 512 GB SSD', '1', 58000.00, 0, 0.00, 'Kestra', 'Kestra Systems', 'KL-14', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('24', 'SERVER', '03', '00007', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Rack server, two processors, 128 GB memory', '1', 420000.00, 0, 0.00, 'Kestra', 'Kestra Systems', 'KS-R2', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('25', 'LASER PRINTER', '03', '00008', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Monochrome, network, duplex', '1', 18500.00, 0, 0.00, 'Printwell', 'Printwell Corp.', 'PW-L40', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('26', 'BARCODE LABEL PRINTER', '03', '00008', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Thermal transfer, 203 dpi', '1', 26000.00, 0, 0.00, 'Printwell', 'Printwell Corp.', 'PW-B2', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('27', 'UNINTERRUPTIBLE POWER SUPPLY', '03', '00008', '1', 1, NULL, '2025-01-06 00:00:00', 0, '1.5 kVA, line interactive', '1', 9800.00, 0, 0.00, 'Voltara', 'Voltara Power', 'VU-1500', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('28', 'NETWORK SWITCH', '03', '00009', '1', 1, NULL, '2025-01-06 00:00:00', 0, '48-port gigabit, managed', '1', 36000.00, 0, 0.00, 'Linkora', 'Linkora Networks', 'LS-48', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('29', 'WIRELESS ACCESS POINT', '03', '00009', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Dual band, ceiling mount', '1', 12500.00, 0, 0.00, 'Linkora', 'Linkora Networks', 'LA-5', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('30', 'PHOTOCOPIER', '04', '00010', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Multifunction, 45 pages per minute', '1', 145000.00, 0, 0.00, 'Printwell', 'Printwell Corp.', 'PW-MF45', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('31', 'AIR CONDITIONER', '04', '00010', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Split type, 2.0 HP, inverter', '1', 46000.00, 0, 0.00, 'Frostel', 'Frostel Cooling', 'FS-20', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('32', 'OFFICE TABLE', '05', '00011', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'Executive, 1.5 meter, with drawers', '1', 12500.00, 0, 0.00, 'Crestline', 'Crestline Furniture Works', 'CT-150', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('33', 'OFFICE CHAIR', '05', '00011', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'Swivel, high back', '1', 6800.00, 0, 0.00, 'Crestline', 'Crestline Furniture Works', 'CC-HB', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('34', 'FILING CABINET', '05', '00011', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Steel, four drawers', '1', 9500.00, 0, 0.00, 'Crestline', 'Crestline Furniture Works', 'CF-4', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('35', 'HOSPITAL BED', '05', '00012', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Electric, three functions, with side rails', '1', 78000.00, 0, 0.00, 'Medalis', 'Medalis Devices', 'MHB-3', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('36', 'STRETCHER', '05', '00012', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Hydraulic, with IV pole', '1', 35000.00, 0, 0.00, 'Medalis', 'Medalis Devices', 'MST-1', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('37', 'WHEELCHAIR', '05', '00012', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Folding, steel frame', '1', 8500.00, 0, 0.00, 'Medalis', 'Medalis Devices', 'MWC-18', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('38', 'AMBULANCE', '06', '00013', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Type II van, fully equipped', '1', 3250000.00, 0, 0.00, 'Harrow', 'Harrow Motor Works', 'HV-AMB', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('39', 'SERVICE VEHICLE', '06', '00013', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Pick-up, 4x2, diesel', '1', 1280000.00, 0, 0.00, 'Harrow', 'Harrow Motor Works', 'HV-PU', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('40', 'NURSE CALL SYSTEM', '08', '00015', '3', 1, NULL, '2025-01-06 00:00:00', 0, 'Wired, 40 stations with master console', '1', 265000.00, 0, 0.00, 'Clearwave', 'Clearwave Communications', 'CW-NC40', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('41', 'TWO-WAY RADIO', '08', '00015', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Handheld UHF, 5 watts', '1', 7800.00, 0, 0.00, 'Clearwave', 'Clearwave Communications', 'CW-R5', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('42', 'GENERATOR SET', '09', '00016', '1', 1, NULL, '2025-01-06 00:00:00', 0, '250 kVA diesel, with automatic transfer switch', '1', 2150000.00, 0, 0.00, 'Voltara', 'Voltara Power', 'VG-250', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('43', 'WATER PUMP', '09', '00016', '1', 1, NULL, '2025-01-06 00:00:00', 0, 'Centrifugal, 5 HP', '1', 86000.00, 0, 0.00, 'Summit', 'Summit Engineering Services', 'SP-5', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('44', 'WARD RENOVATION', '07', '00014', '11', 1, NULL, '2025-01-06 00:00:00', 0, 'Renovation of a 20-bed ward, with new ceilings and lighting', '1', 3500000.00, 0, 0.00, '', '', '', NULL);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('45', 'ECG PAPER', '11', '00018', '6', 1, NULL, '2025-01-06 00:00:00', 0, 'Thermal paper for 12-channel ECG, 210 mm', '2', 350.00, 0, 0.00, 'Cardiel', 'Cardiel Instruments', '', 40);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('46', 'SPO2 SENSOR', '11', '00017', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'Reusable finger sensor, adult', '2', 2800.00, 0, 0.00, 'Vantor', 'Vantor Medical', '', 12);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('47', 'BLOOD PRESSURE CUFF', '11', '00017', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'Adult, two-tube', '2', 1200.00, 0, 0.00, 'Vantor', 'Vantor Medical', '', 15);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('48', 'DEFIBRILLATOR PADS', '11', '00017', '10', 1, NULL, '2025-01-06 00:00:00', 0, 'Adult, disposable', '2', 3400.00, 0, 0.00, 'Cardiel', 'Cardiel Instruments', '', 10);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('49', 'X-RAY TUBE', '11', '00017', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'Rotating anode, for stationary units', '2', 285000.00, 0, 0.00, 'Tridel', 'Tridel Imaging', '', 1);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('50', 'ULTRASOUND GEL', '11', '00018', '9', 1, NULL, '2025-01-06 00:00:00', 0, 'Water-based, 5 liters', '2', 650.00, 0, 0.00, '', '', '', 24);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('51', 'ANALYZER REAGENT PACK', '11', '00018', '5', 1, NULL, '2025-01-06 00:00:00', 0, 'Reagent pack for the chemistry analyzer', '2', 12500.00, 0, 0.00, 'Norvex', 'Norvex Scientific', '', 8);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('52', 'CENTRIFUGE ROTOR', '11', '00017', '2', 1, NULL, '2025-01-06 00:00:00', 0, '24-place angle rotor', '2', 18000.00, 0, 0.00, 'Norvex', 'Norvex Scientific', '', 2);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('53', 'TONER CARTRIDGE', '11', '00017', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'For network laser printer', '2', 4200.00, 0, 0.00, 'Printwell', 'Printwell Corp.', '', 20);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('54', 'UPS BATTERY', '11', '00017', '2', 1, NULL, '2025-01-06 00:00:00', 0, '12 V, 9 Ah, sealed', '2', 2400.00, 0, 0.00, 'Voltara', 'Voltara Power', '', 16);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('55', 'NETWORK CABLE', '11', '00018', '4', 1, NULL, '2025-01-06 00:00:00', 0, 'Category 6, 305 meters', '2', 7500.00, 0, 0.00, 'Linkora', 'Linkora Networks', '', 6);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('56', 'AIR FILTER', '11', '00017', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'For split-type air conditioners', '2', 950.00, 0, 0.00, 'Frostel', 'Frostel Cooling', '', 30);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('57', 'CASTER WHEEL', '11', '00017', '3', 1, NULL, '2025-01-06 00:00:00', 0, 'Set of four, for beds and stretchers', '2', 1800.00, 0, 0.00, 'Medalis', 'Medalis Devices', '', 12);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('58', 'ENGINE OIL', '11', '00018', '8', 1, NULL, '2025-01-06 00:00:00', 0, 'Diesel engine oil, 15W-40', '2', 420.00, 0, 0.00, '', '', '', 60);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('59', 'FLUORESCENT LAMP', '11', '00018', '2', 1, NULL, '2025-01-06 00:00:00', 0, 'LED tube, 18 W', '2', 180.00, 0, 0.00, '', '', '', 150);
INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UserID, TransDate, Life, Specification, ItemType, UnitCost, Quantity, LaborCost, BrandName, Manufacturer, Model, OnHand) VALUES ('60', 'PIPE FITTINGS', '11', '00018', '11', 1, NULL, '2025-01-06 00:00:00', 0, 'Assorted PVC fittings', '2', 5600.00, 0, 0.00, '', '', '', 5);

-- Site settings: document prefixes, tag format and the signatories.
INSERT INTO tbFAAssigna (HospName, HospAddress, HospContact, PropCusID, NotedByID, CheckedByID, ReviewedByID, ApprovedByID, ValidatingOfficer, ReceivingOfficer, IsShowPOApprovedBySelection, RIVPrefix, POPrefix, JOPrefix, CAPrefix, PrefixSeparator, YearLength, AssetSeriesLength, AssetTagSeparator, UseClientCodeAssetPrefix, ShowCountSheetByCategory) VALUES ('Larkfield Valley Medical Center', '1200 Orchard Ridge Road, Larkfield Valley', 'Tel. (02) 555-0100', '1003', '1002', '1039', '1006', '1001', '1040', '1038', '1', 'PRS', 'PO', 'JO', 'RR', '-', 2, 5, '-', 0, 1);

-- The inventory module's master data that purchasing and receiving read.
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('1', 'Meridian Medical Supply Co.');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('2', 'Northgate Laboratory Systems');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('3', 'Bluestone Computer Center');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('4', 'Evergreen Office Solutions');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('5', 'Crestline Furniture Works');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('6', 'Harborview Motors');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('7', 'Summit Engineering Services');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('8', 'Clearwave Communications');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('9', 'Pioneer Biomedical Trading');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('10', 'Mason''s Hardware and Construction Supply');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('1', 'UNIT', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('2', 'PIECE', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('3', 'SET', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('4', 'BOX', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('5', 'PACK', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('6', 'ROLL', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('7', 'METER', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('8', 'LITER', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('9', 'GALLON', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('10', 'PAIR', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('11', 'LOT', '1');
INSERT INTO INVENTORY.tbInvUnitOfMeasure (UnitofMeasureID, UnitofMeasure, status) VALUES ('12', 'BOTTLE', '1');
INSERT INTO INVENTORY.tbInvTerms (TermsID, Terms) VALUES (1, 'CASH ON DELIVERY');
INSERT INTO INVENTORY.tbInvTerms (TermsID, Terms) VALUES (2, '15 DAYS');
INSERT INTO INVENTORY.tbInvTerms (TermsID, Terms) VALUES (3, '30 DAYS');
INSERT INTO INVENTORY.tbInvTerms (TermsID, Terms) VALUES (4, '60 DAYS');
INSERT INTO INVENTORY.tbInvTerms (TermsID, Terms) VALUES (5, '90 DAYS');
INSERT INTO INVENTORY.tbInvCurrency (CurrencyID, Currency, ValueInPeso) VALUES ('', 'LOCAL CURRENCY', 1.0000);
INSERT INTO INVENTORY.tbInvCurrency (CurrencyID, Currency, ValueInPeso) VALUES ('USD', 'US DOLLAR', 56.5000);
INSERT INTO INVENTORY.tbInvCurrency (CurrencyID, Currency, ValueInPeso) VALUES ('EUR', 'EURO', 61.2500);
INSERT INTO INVENTORY.tbInvCurrency (CurrencyID, Currency, ValueInPeso) VALUES ('JPY', 'JAPANESE YEN', 0.3800);
INSERT INTO INVENTORY.tbInvApprovedBy (Name, Position) VALUES ('Marissa T. Alvarez', 'Hospital Administrator');
INSERT INTO INVENTORY.tbInvApprovedBy (Name, Position) VALUES ('Angela S. Ferrer', 'Chief Accountant');
INSERT INTO INVENTORY.tbInvApprovedBy (Name, Position) VALUES ('Cecilia R. Bernardo', 'Administrative Officer');
-- Stock locations carry the codes of the departments they serve.
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('1', 'MAIN WAREHOUSE');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('3', 'NURSING SUPPLY ROOM');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('4', 'LABORATORY STOCKROOM');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('5', 'RADIOLOGY STOCKROOM');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('6', 'PHARMACY STOCKROOM');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('7', 'OPERATING ROOM STOCKROOM');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('9', 'ENGINEERING STOCKROOM');
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('10', 'IT STOCKROOM');
