-- Numbering, site settings, program switches and user rights: the tables every
-- other part of the system reads before it does anything, with the rows the
-- system expects to find in them.

-- Document-number series, one row per kind of document. `series` is the next
-- number to issue; `digits` the zero-padded width (NULL counts as 1);
-- `resetby` is 'NONE' or the date part (year, month, day) after whose boundary
-- the series starts again at 1.
CREATE TABLE tbFALastTransNum (
    TransName TEXT NOT NULL PRIMARY KEY,
    series    BIGINT NOT NULL DEFAULT 1,
    digits    INTEGER,
    resetby   TEXT NOT NULL DEFAULT 'NONE'
);
INSERT INTO tbFALastTransNum (TransName, series, digits, resetby) VALUES ('REQUEST', 1, 6, 'NONE');
INSERT INTO tbFALastTransNum (TransName, series, digits, resetby) VALUES ('ORDER', 1, 6, 'NONE');
INSERT INTO tbFALastTransNum (TransName, series, digits, resetby) VALUES ('JOBORDER', 1, 6, 'NONE');
INSERT INTO tbFALastTransNum (TransName, series, digits, resetby) VALUES ('RECEIVE', 1, 6, 'NONE');

-- The one row of counters. Each holds the last value used; the next line key
-- is the year followed by the counter plus one. SequenceRow keeps it one row.
--   RIVSequence      request lines             (code '1')
--   CASequence       receiving lines           (code '2')
--   POSequence       order lines, free items   (code '3')
--   KeyNum           item-master department entries (code '4')
--   amsequence       maintenance schedules     (code '7')
--   GatePassSequence gate passes               (code '8')
--   mrnum            memorandum receipts       (code '9')
--   pdeptsequence    department ids (no code)
CREATE TABLE tbFALastSequence (
    SequenceRow      SMALLINT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (SequenceRow = 1),
    RIVSequence      BIGINT NOT NULL DEFAULT 0,
    CASequence       BIGINT NOT NULL DEFAULT 0,
    POSequence       BIGINT NOT NULL DEFAULT 0,
    KeyNum           BIGINT NOT NULL DEFAULT 0,
    amsequence       BIGINT NOT NULL DEFAULT 0,
    GatePassSequence BIGINT NOT NULL DEFAULT 0,
    mrnum            BIGINT NOT NULL DEFAULT 0,
    pdeptsequence    BIGINT NOT NULL DEFAULT 0
);
INSERT INTO tbFALastSequence (SequenceRow) VALUES (1);

-- Site settings: the hospital's data, the signatories (employee numbers) and
-- the document-number and property-tag options. One row at most; an empty
-- table means a new installation, which opens the general settings first.
CREATE TABLE tbFAAssigna (
    SettingsRow                 SMALLINT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (SettingsRow = 1),
    HospName                    TEXT,
    HospAddress                 TEXT,
    HospContact                 TEXT,
    PropCusID                   TEXT,
    NotedByID                   TEXT,
    CheckedByID                 TEXT,
    ReviewedByID                TEXT,
    ApprovedByID                TEXT,
    ValidatingOfficer           TEXT,
    ReceivingOfficer            TEXT,
    IsShowPOApprovedBySelection TEXT,
    RIVPrefix                   TEXT,
    POPrefix                    TEXT,
    JOPrefix                    TEXT,
    CAPrefix                    TEXT,
    PrefixSeparator             TEXT,
    YearLength                  INTEGER,
    AssetSeriesLength           INTEGER,
    AssetTagSeparator           TEXT,
    UseClientCodeAssetPrefix    SMALLINT,
    ShowCountSheetByCategory    SMALLINT
);

-- Program switches by id ('6'..'42' and 'QSF'), compared as text.
-- settingStatus '1' on, '0' off; a NULL status counts as on.
CREATE TABLE tbProgramSetting (
    settingID     TEXT NOT NULL PRIMARY KEY,
    settingName   TEXT,
    settingStatus TEXT,
    settingCode   TEXT
);
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('6', 'Fixed Asset List: its toolbar button "Asset Transfer" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('7', 'Fixed Asset List: its toolbar button "Asset Repair" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('10', 'main-window menu item "DOH List of Equipment/Instrument" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('11', 'menu item "Equipment Received Report" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('12', 'menu item "Year End Report" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('13', 'none', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('14', 'the item and unit pickers read the inventory module''s INVENTORY..tbInvMaster and INVENTORY..tbinvunitofmeasure', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('15', 'none', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('16', 'its status text is handed to the department pickers, which do not use it', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('17', 'the newer count-sheet and asset-report dialogs are used', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('18', 'acknowledgement window: the frame fraReceiveItemFrom shown', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('19', 'property-tag series counted over all assets instead of per account code', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('21', 'acknowledgement window: an asset''s text department shown when its department has no name', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('22', 'acknowledgement window: full editing of an asset', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('23', 'acknowledgement window: a receiving-report number is required', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('24', 'acknowledgement window: attachments', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('25', 'a year part in purchase-request, purchase-order and receiving-report numbers', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('26', 'the warranty alert at start-up', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('27', 'purchase orders: the "Approved By" footer', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('28', 'separate series for purchase orders and job orders', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('29', 'retirement fields in the acknowledgement window; menu item "Equipment Schedule" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('30', 'reports open through the suite''s report viewer component', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('31', 'acknowledgement window: its "Acknowledge IAR" button shown, and its unit searches made on the inventory module''s receipts', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('35', 'menu item "Property Acknowledgement Receipt" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('36', 'tag series = highest record number plus one, zero-padded to AssetSeriesLength', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('37', 'menu item "Lapsing Summary" shown', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('38', 'a month part in document numbers', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('39', 'tag series = this year''s count of assets', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('40', 'a manual receiving report may be saved without a purchase-order number', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('41', 'the item of a job order may be edited', '0');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('42', 'purchase orders: the ETA field', '1');
INSERT INTO tbProgramSetting (settingID, settingName, settingStatus) VALUES ('QSF', 'its state, as "True" or "False", is handed to the supplier pickers, which do not use it', '0');

-- Template of the property tag: one row per part a tag can have. The active
-- parts are joined in the order of SEQUENCE with the site's tag separator.
-- New installations tag as account code, purchase year, series.
CREATE TABLE tbFABuildPropTag (
    ID       TEXT NOT NULL PRIMARY KEY,
    field    TEXT,
    SEQUENCE INTEGER,
    ACTIVE   TEXT
);
INSERT INTO tbFABuildPropTag (ID, field, SEQUENCE, ACTIVE) VALUES ('1', 'account code', 0, '1');
INSERT INTO tbFABuildPropTag (ID, field, SEQUENCE, ACTIVE) VALUES ('2', 'department', NULL, '0');
INSERT INTO tbFABuildPropTag (ID, field, SEQUENCE, ACTIVE) VALUES ('3', 'year of the purchase date', 1, '1');
INSERT INTO tbFABuildPropTag (ID, field, SEQUENCE, ACTIVE) VALUES ('4', 'month of the purchase date (two digits)', NULL, '0');
INSERT INTO tbFABuildPropTag (ID, field, SEQUENCE, ACTIVE) VALUES ('5', 'nothing', NULL, '0');
INSERT INTO tbFABuildPropTag (ID, field, SEQUENCE, ACTIVE) VALUES ('6', 'the series', 2, '1');
INSERT INTO tbFABuildPropTag (ID, field, SEQUENCE, ACTIVE) VALUES ('7', 'the item ID', NULL, '0');

-- Classes that group the rights in the user-rights window. formid is a code
-- of one or two digits; ACCESSTYPES.formClassification holds it.
CREATE TABLE tbFAFormTypes (
    formid   TEXT NOT NULL PRIMARY KEY,
    FormName TEXT,
    STATUS   TEXT
);
INSERT INTO tbFAFormTypes (formid, FormName, STATUS) VALUES ('10', 'PURCHASING', '1');
INSERT INTO tbFAFormTypes (formid, FormName, STATUS) VALUES ('20', 'ASSET MANAGEMENT', '1');
INSERT INTO tbFAFormTypes (formid, FormName, STATUS) VALUES ('30', 'MASTER FILES AND SETTINGS', '1');
INSERT INTO tbFAFormTypes (formid, FormName, STATUS) VALUES ('40', 'STOCK AND MAINTENANCE', '1');
INSERT INTO tbFAFormTypes (formid, FormName, STATUS) VALUES ('50', 'REPORTS', '1');

-- The catalogue of rights. AccessID is compared as text ("1" is not "01").
-- ACTIVE '1' or NULL lists the right; any other value hides it.
CREATE TABLE ACCESSTYPES (
    AccessID           TEXT NOT NULL PRIMARY KEY,
    Description        TEXT,
    Sequence           INTEGER,
    formClassification TEXT,
    ACTIVE             TEXT
);
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('1', 'main-window menu item "Purchase Request Slip" and toolbar button 1 ("Purchase Request") enabled and shown; report menu item "PRS Report" shown', 1, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('23', 'the purchase-request list''s toolbar button "NEW" shown', 2, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('24', 'the purchase-request list''s toolbar button "EDIT" shown', 3, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('26', 'the purchase-request list''s toolbar button "PRINT" shown', 4, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('25', 'the purchase-request list''s toolbar button "CANCEL" shown', 5, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('33', 'the purchase-request list''s toolbar button "POST" shown', 6, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('2', 'menu item "Purchase Order " and toolbar button 2 ("Purchase Order") enabled and shown; "PO Report" shown', 7, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('3', 'menu item "Receiving Report" and toolbar button 3 ("Receiving Report") enabled and shown; "Equipment Received Report" shown', 8, '10', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('21', 'menu item "Property Acknowledgement" and toolbar button 4 ("Acknowledgement") enabled and shown', 9, '20', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('31', 'the drop-down item "Manual Posting of Items" of toolbar button 4 shown', 10, '20', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('4', 'menu "Fixed Asset Management", toolbar button 6 ("Asset Management") and menu item "Add Accessory" enabled', 11, '20', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('14', 'menu item "Manual Add Asset" enabled and shown', 12, '20', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('34', 'the Fixed Asset List''s "Asset Status" button enabled after a search', 13, '20', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('6', 'menu item "General Setting" enabled', 14, '30', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('8', 'menu item "Master &Item" enabled', 15, '30', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('15', 'the item master window shows its Delete button', 16, '30', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('9', 'menu item "Account &Code" enabled', 17, '30', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('10', 'menu item "Major Category" enabled', 18, '30', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('11', 'menu item "&Section/Department" enabled and shown', 19, '30', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('12', 'menu item "&Supplier" enabled and shown', 20, '30', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('5', 'menu item "Stock Issuances" and toolbar button 5 ("Maintenance") enabled', 21, '40', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('13', 'menu item "Gate Pass" enabled and shown', 22, '40', '1');
INSERT INTO ACCESSTYPES (AccessID, Description, Sequence, formClassification, ACTIVE) VALUES ('32', 'menu "&Reports" shown', 23, '50', '1');

-- The rights of each user: one row per user and right, CanAccess 1 or 0.
-- A right without a row is not granted.
CREATE TABLE access (
    UserID    TEXT NOT NULL,
    AccessID  TEXT NOT NULL,
    CanAccess SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, AccessID)
);
