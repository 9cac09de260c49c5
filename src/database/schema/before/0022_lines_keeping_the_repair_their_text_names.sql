-- Runs just before 0022, on a database that has not had it. 0022 pairs the
-- waiting lines of one asset on one order as a set: a line whose text names
-- exactly one job takes it, the others, oldest first, the jobs left, oldest
-- first; a line whose job a receipt names stays as it is. A job-order line
-- whose text ("REPAIR : " and the reason) names the job it holds keeps it:
-- each line the versions since lines held their jobs stored holds the job
-- imported into it, whose reason the order entry wrote into its text, and
-- where two jobs of its asset have that reason nothing stored pairs it
-- better. Each such line's job gets, while 0022 runs, a receipt of no report
-- (report number empty, newest transfer and repair -1, which no receiving
-- post writes), so that 0022 leaves the line as it is; 0023 removes them.

-- The jobs held by one line of a job order that is not cancelled (a job on
-- two lines is no waiting line's for 0022), each with its line.
CREATE TEMPORARY TABLE tmpFAHeldJob (
    Serial         BIGINT NOT NULL PRIMARY KEY,
    PONum          TEXT NOT NULL,
    PropNum        TEXT NOT NULL,
    Specification  TEXT
);
INSERT INTO tmpFAHeldJob (Serial, PONum, PropNum, Specification)
SELECT l.RepairSerial, MAX(l.PONum), MAX(l.PropNum), MAX(l.Specification)
FROM tbFAPODetail l
WHERE l.RepairSerial IS NOT NULL AND l.IsFree = 0 AND COALESCE(l.PropNum, '') <> ''
    AND l.PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2' AND COALESCE(o.POStatus, '') <> '2')
GROUP BY l.RepairSerial
HAVING COUNT(*) = 1;

-- Those waiting on the line's order whose reason the line's text names.
INSERT INTO tbFARepairJobReceipt (CANum, PropNum, Serial, TookOffRepair, AfterTransfer, AfterRepair)
SELECT '', k.PropNum, k.Serial, 0, -1, -1
FROM tmpFAHeldJob k
JOIN tbFAAssetRepair j ON j.Serial = k.Serial AND j.PO = k.PONum AND j.PropNum = k.PropNum
    AND COALESCE(j.Post_PO, 0) = 1 AND COALESCE(j.Post_RR, 0) = 0
    AND LENGTH(RTRIM(k.Specification)) >= LENGTH(RTRIM('REPAIR : ' || j.Reason))
    AND SUBSTR(RTRIM(k.Specification), LENGTH(RTRIM(k.Specification)) - LENGTH(RTRIM('REPAIR : ' || j.Reason)) + 1)
        = RTRIM('REPAIR : ' || j.Reason)
WHERE k.Serial NOT IN (SELECT rc.Serial FROM tbFARepairJobReceipt rc);

DROP TABLE tmpFAHeldJob;
