-- A job-order line holds the one repair job imported into it (its Serial in
-- tbFAAssetRepair), and a receiving line of a job order the job it receives:
-- the order's post links exactly its lines' jobs, and a line's receipt
-- receives its own job and no other. Empty on purchase-order lines and on
-- job-order lines typed in without a job.
ALTER TABLE tbFAPODetail ADD COLUMN RepairSerial BIGINT;
ALTER TABLE tbFACADetail ADD COLUMN RepairSerial BIGINT;

-- Lines stored before: each line of a job order gets, oldest line first, the
-- oldest of the jobs of its asset that the order holds (linked by its post,
-- received on it or given back from it). A line left without one is paired
-- at the order's next post. The jobs and the lines are each numbered once and
-- joined, so the pairing grows with the rows, not with their square (numbered
-- again for every line, it took minutes on PostgreSQL).
UPDATE tbFAPODetail SET RepairSerial = paired.Serial
FROM (SELECT k.POSequence, j.Serial
      FROM (SELECT c.PONum, c.PropNum, c.Serial,
                   ROW_NUMBER() OVER (PARTITION BY c.PONum, c.PropNum ORDER BY c.Serial) AS n
            FROM (SELECT r.PO AS PONum, r.PropNum, r.Serial FROM tbFAAssetRepair r
                  WHERE COALESCE(r.PO, '') <> '' AND COALESCE(r.PropNum, '') <> ''
                  UNION
                  SELECT g.PONum, g.PropNum, g.Serial FROM tbFAJobGivenBack g) c) j
      JOIN (SELECT l.POSequence, l.PONum, l.PropNum,
                   ROW_NUMBER() OVER (PARTITION BY l.PONum, l.PropNum
                                      ORDER BY LENGTH(l.POSequence), l.POSequence) AS n
            FROM tbFAPODetail l
            WHERE l.IsFree = 0 AND COALESCE(l.PropNum, '') <> ''
                AND l.PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2')) k
          ON k.PONum = j.PONum AND k.PropNum = j.PropNum AND k.n = j.n) paired
WHERE paired.POSequence = tbFAPODetail.POSequence;

-- A receiving line of a job order's line receives that line's job.
UPDATE tbFACADetail SET RepairSerial = (
    SELECT p.RepairSerial FROM tbFAPODetail p WHERE p.POSequence = tbFACADetail.POSequence)
WHERE RRtype = '3' AND COALESCE(POSequence, '') <> '' AND COALESCE(RTNum, '') = '';

-- A line of a job order entered by hand on the report: the jobs the report's
-- save linked, oldest first, to its lines in the order they were stored
-- (numbered once and joined, as above).
UPDATE tbFACADetail SET RepairSerial = paired.Serial
FROM (SELECT k.CADetailID, j.Serial
      FROM (SELECT r.RR, r.Serial, ROW_NUMBER() OVER (PARTITION BY r.RR ORDER BY r.Serial) AS n
            FROM tbFAAssetRepair r WHERE COALESCE(r.RR, '') <> '') j
      JOIN (SELECT l.CADetailID, l.CANum,
                   ROW_NUMBER() OVER (PARTITION BY l.CANum
                                      ORDER BY LENGTH(l.CASequence), l.CASequence, l.CADetailID) AS n
            FROM tbFACADetail l
            WHERE l.RRtype = '3' AND COALESCE(l.POSequence, '') = '' AND COALESCE(l.RTNum, '') = '') k
          ON k.CANum = j.RR AND k.n = j.n) paired
WHERE paired.CADetailID = tbFACADetail.CADetailID;

-- What a receiving post did, now per report, asset and job (Serial 0: the
-- line held no job; its post may still have ended an open in-house repair).
-- The receipts kept before: one row for each job the report received of the
-- asset, or one of no job where it received none.
CREATE TABLE tbFARepairJobReceipt (
    CANum          TEXT NOT NULL,
    PropNum        TEXT NOT NULL,
    Serial         BIGINT NOT NULL,
    TookOffRepair  SMALLINT NOT NULL,
    AfterTransfer  BIGINT NOT NULL,
    AfterRepair    BIGINT NOT NULL,
    PRIMARY KEY (CANum, PropNum, Serial)
);
INSERT INTO tbFARepairJobReceipt (CANum, PropNum, Serial, TookOffRepair, AfterTransfer, AfterRepair)
SELECT t.CANum, t.PropNum, COALESCE(r.Serial, 0), t.TookOffRepair, t.AfterTransfer, t.AfterRepair
FROM tbFARepairReceipt t
LEFT JOIN tbFAAssetRepair r ON r.ReceivedBy = t.CANum AND r.PropNum = t.PropNum;
DROP TABLE tbFARepairReceipt;
