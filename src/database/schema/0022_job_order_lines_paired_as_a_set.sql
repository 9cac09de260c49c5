-- Job orders and receipts stored by the versions before, settled further by
-- the rules of the repair ledger: the jobs the earliest receiving post took
-- off orders it did not receive, the lines whose job an old cancel let go,
-- and the lines of one asset on one order paired as a set by their texts.

-- The receiving reports (not returns), and what each one's lines hold: the
-- assets of its lines (the line's own, or its order line's) and the jobs
-- they name.
CREATE TEMPORARY TABLE tmpFAReport (
    CANum  TEXT NOT NULL PRIMARY KEY
);
INSERT INTO tmpFAReport (CANum)
SELECT DISTINCT h.CANum FROM tbFACAHeader h
WHERE COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET' AND h.CANum IS NOT NULL;

CREATE TEMPORARY TABLE tmpFAReportAsset (
    CANum    TEXT NOT NULL,
    PropNum  TEXT NOT NULL,
    PRIMARY KEY (CANum, PropNum)
);
INSERT INTO tmpFAReportAsset (CANum, PropNum)
SELECT d.CANum, d.propNum FROM tbFACADetail d
WHERE COALESCE(d.RTNum, '') = '' AND d.CANum IS NOT NULL AND COALESCE(d.propNum, '') <> ''
UNION
SELECT d.CANum, p.PropNum FROM tbFACADetail d JOIN tbFAPODetail p ON p.POSequence = d.POSequence
WHERE COALESCE(d.RTNum, '') = '' AND d.CANum IS NOT NULL AND COALESCE(p.PropNum, '') <> '';

CREATE TEMPORARY TABLE tmpFAReportJob (
    CANum   TEXT NOT NULL,
    Serial  BIGINT NOT NULL,
    PRIMARY KEY (CANum, Serial)
);
INSERT INTO tmpFAReportJob (CANum, Serial)
SELECT DISTINCT d.CANum, d.RepairSerial FROM tbFACADetail d
WHERE COALESCE(d.RTNum, '') = '' AND d.CANum IS NOT NULL AND d.RepairSerial IS NOT NULL;

-- The earliest receiving post marked every job of the report's order
-- received, also a job whose asset the report had no line for. A job
-- received by (or left on) a report that holds no line of its asset and no
-- line naming it, and that a line of its job order holds, was never
-- received: it goes back on its order, waiting for receipt, and the receipt
-- kept for it by that report goes.
CREATE TEMPORARY TABLE tmpFASweptJob (
    Serial  BIGINT NOT NULL PRIMARY KEY,
    CANum   TEXT NOT NULL
);
INSERT INTO tmpFASweptJob (Serial, CANum)
SELECT j.Serial, MAX(j.RR)
FROM tbFAAssetRepair j
JOIN tbFAPODetail l ON l.RepairSerial = j.Serial AND l.PONum = j.PO
JOIN tbFAPOHeader o ON o.PONum = l.PONum AND o.POType = '2' AND COALESCE(o.POStatus, '') <> '2'
WHERE COALESCE(j.Post_RR, 0) = 1 AND COALESCE(j.PropNum, '') <> '' AND COALESCE(j.RR, '') <> ''
    AND EXISTS (SELECT 1 FROM tmpFAReport h WHERE h.CANum = j.RR)
    AND NOT EXISTS (SELECT 1 FROM tmpFAReportAsset a WHERE a.CANum = j.RR AND a.PropNum = j.PropNum)
    AND NOT EXISTS (SELECT 1 FROM tmpFAReportJob b WHERE b.CANum = j.RR AND b.Serial = j.Serial)
GROUP BY j.Serial;

DELETE FROM tbFARepairJobReceipt
WHERE Serial IN (SELECT Serial FROM tmpFASweptJob)
    AND CANum = (SELECT s.CANum FROM tmpFASweptJob s WHERE s.Serial = tbFARepairJobReceipt.Serial);

UPDATE tbFAAssetRepair SET RR = '', Post_RR = 0, Post_RRDate = '', ReceivedBy = NULL
WHERE Serial IN (SELECT Serial FROM tmpFASweptJob);

-- Such a receipt that a report's cancel took back since gave the job back
-- from its order: that is undone too, where the job is still free.
DELETE FROM tbFAJobGivenBack
WHERE NOT EXISTS (SELECT 1 FROM tmpFAReportAsset a
                  WHERE a.CANum = tbFAJobGivenBack.CANum AND a.PropNum = tbFAJobGivenBack.PropNum)
    AND NOT EXISTS (SELECT 1 FROM tmpFAReportJob b
                    WHERE b.CANum = tbFAJobGivenBack.CANum AND b.Serial = tbFAJobGivenBack.Serial)
    AND EXISTS (SELECT 1 FROM tbFAPODetail l
                WHERE l.PONum = tbFAJobGivenBack.PONum AND l.RepairSerial = tbFAJobGivenBack.Serial)
    AND Serial IN (SELECT r.Serial FROM tbFAAssetRepair r
                   WHERE COALESCE(r.PO, '') = '' AND COALESCE(r.Post_RR, 0) = 0);

-- A job the line of a posted job order holds that is on no order and no
-- report, not received and not given back from it (the upgrade before gave
-- back the links such a receipt left on a cancelled report), and that no
-- other line of an order and no job order entered by hand holds, is linked
-- to that order again, on the order's day: its line waits for its receipt.
CREATE TEMPORARY TABLE tmpFAJobBackOnOrder (
    Serial    BIGINT NOT NULL PRIMARY KEY,
    PONum     TEXT NOT NULL,
    LinkedOn  TEXT
);
INSERT INTO tmpFAJobBackOnOrder (Serial, PONum, LinkedOn)
SELECT j.Serial, MAX(l.PONum), MAX(o.PODate)
FROM tbFAAssetRepair j
JOIN tbFAPODetail l ON l.RepairSerial = j.Serial AND l.IsFree = 0 AND l.PropNum = j.PropNum
JOIN tbFAPOHeader o ON o.PONum = l.PONum AND o.POType = '2' AND COALESCE(o.POStatus, '') <> '2'
WHERE COALESCE(j.PO, '') = '' AND COALESCE(j.Post_RR, 0) = 0 AND j.RepairType = '1'
    AND COALESCE(j.Posted, 0) = 1 AND COALESCE(j.Cancelled, 0) = 0
    AND j.Serial NOT IN (SELECT rc.Serial FROM tbFARepairJobReceipt rc)
    AND j.Serial NOT IN (SELECT g.Serial FROM tbFAJobGivenBack g)
    AND j.Serial NOT IN (SELECT d.RepairSerial FROM tbFACADetail d
                         WHERE d.RepairSerial IS NOT NULL AND COALESCE(d.POSequence, '') = ''
                             AND COALESCE(d.RTNum, '') = ''
                             AND d.CANum IN (SELECT h.CANum FROM tbFACAHeader h
                                             WHERE COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'
                                                 AND h.CAStatus <> '2'))
GROUP BY j.Serial
HAVING COUNT(*) = 1 AND MAX(o.POStatus) = '3';

UPDATE tbFAAssetRepair SET
    PO = (SELECT b.PONum FROM tmpFAJobBackOnOrder b WHERE b.Serial = tbFAAssetRepair.Serial),
    Post_PO = 1,
    Post_PODate = (SELECT b.LinkedOn FROM tmpFAJobBackOnOrder b WHERE b.Serial = tbFAAssetRepair.Serial)
WHERE Serial IN (SELECT Serial FROM tmpFAJobBackOnOrder);

DROP TABLE tmpFAJobBackOnOrder;
DROP TABLE tmpFASweptJob;

-- The outside jobs free to be ordered: on no order, no line of an order that
-- is not cancelled and no standing report, not received, not given back.
CREATE TEMPORARY TABLE tmpFAFreeJob (
    Serial   BIGINT NOT NULL PRIMARY KEY,
    PropNum  TEXT NOT NULL
);
INSERT INTO tmpFAFreeJob (Serial, PropNum)
SELECT f.Serial, f.PropNum FROM tbFAAssetRepair f
WHERE COALESCE(f.Post_RR, 0) = 0 AND COALESCE(f.PO, '') = '' AND f.RepairType = '1'
    AND COALESCE(f.Posted, 0) = 1 AND COALESCE(f.Cancelled, 0) = 0 AND COALESCE(f.PropNum, '') <> ''
    AND f.Serial NOT IN (SELECT rc.Serial FROM tbFARepairJobReceipt rc)
    AND f.Serial NOT IN (SELECT g.Serial FROM tbFAJobGivenBack g)
    AND f.Serial NOT IN (SELECT q.RepairSerial FROM tbFAPODetail q
                         WHERE q.RepairSerial IS NOT NULL
                             AND q.PONum NOT IN (SELECT qo.PONum FROM tbFAPOHeader qo WHERE qo.POStatus = '2'))
    AND f.Serial NOT IN (SELECT d.RepairSerial FROM tbFACADetail d
                         WHERE d.RepairSerial IS NOT NULL AND COALESCE(d.RTNum, '') = ''
                             AND d.CANum IN (SELECT h.CANum FROM tbFACAHeader h
                                             WHERE COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'
                                                 AND h.CAStatus <> '2'));

-- A line of a posted job order that a cancelled receiving report holds, and
-- no standing one, and that holds no job: the cancel of a version before let
-- its job go without a trace. It stays received while its order stays
-- posted, as today's cancel leaves it: it takes back, as given back by that
-- report, a free job of its asset (the one its text names, where it names
-- exactly one, or else by age: the oldest line the oldest job), so that the
-- order's unpost frees it to be posted with that job again.
CREATE TEMPORARY TABLE tmpFALineLetGo (
    POSequence  TEXT NOT NULL PRIMARY KEY,
    PONum       TEXT NOT NULL,
    PropNum     TEXT NOT NULL,
    CANum       TEXT NOT NULL
);
INSERT INTO tmpFALineLetGo (POSequence, PONum, PropNum, CANum)
SELECT l.POSequence, MAX(l.PONum), MAX(l.PropNum), MAX(d.CANum)
FROM tbFAPODetail l
JOIN tbFAPOHeader o ON o.PONum = l.PONum AND o.POType = '2' AND o.POStatus = '3'
JOIN tbFACADetail d ON d.POSequence = l.POSequence AND COALESCE(d.RTNum, '') = ''
JOIN tbFACAHeader h ON h.CANum = d.CANum AND COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'
    AND h.CAStatus = '2'
WHERE l.IsFree = 0 AND COALESCE(l.PropNum, '') <> '' AND l.RepairSerial IS NULL
    AND l.POSequence NOT IN (SELECT s.POSequence FROM tbFACADetail s JOIN tbFACAHeader sh ON sh.CANum = s.CANum
                                 AND COALESCE(sh.RTNum, '') = '' AND COALESCE(sh.transType, '') <> 'RET'
                                 AND sh.CAStatus <> '2'
                             WHERE COALESCE(s.RTNum, '') = '' AND s.POSequence IS NOT NULL)
GROUP BY l.POSequence;

CREATE TEMPORARY TABLE tmpFALineJob (
    POSequence  TEXT NOT NULL PRIMARY KEY,
    Serial      BIGINT NOT NULL UNIQUE
);
-- The job the line's text names, where it names exactly one free job of its
-- asset and no other such line names it.
INSERT INTO tmpFALineJob (POSequence, Serial)
SELECT MAX(n.POSequence), n.Serial
FROM (SELECT k.POSequence, MAX(f.Serial) AS Serial
      FROM tmpFALineLetGo k
      JOIN tbFAPODetail l ON l.POSequence = k.POSequence
      JOIN tmpFAFreeJob f ON f.PropNum = k.PropNum
      JOIN tbFAAssetRepair x ON x.Serial = f.Serial AND x.Reason IS NOT NULL
          AND LENGTH(RTRIM(l.Specification)) >= LENGTH(RTRIM('REPAIR : ' || x.Reason))
          AND SUBSTR(RTRIM(l.Specification), LENGTH(RTRIM(l.Specification)) - LENGTH(RTRIM('REPAIR : ' || x.Reason)) + 1)
              = RTRIM('REPAIR : ' || x.Reason)
      GROUP BY k.POSequence
      HAVING COUNT(*) = 1) n
GROUP BY n.Serial
HAVING COUNT(*) = 1;
-- The other lines, oldest first, the other free jobs of their asset, oldest
-- first (each set numbered once and joined).
INSERT INTO tmpFALineJob (POSequence, Serial)
SELECT k.POSequence, j.Serial
FROM (SELECT POSequence, PropNum,
             ROW_NUMBER() OVER (PARTITION BY PropNum ORDER BY LENGTH(POSequence), POSequence) AS n
      FROM tmpFALineLetGo WHERE POSequence NOT IN (SELECT POSequence FROM tmpFALineJob)) k
JOIN (SELECT Serial, PropNum, ROW_NUMBER() OVER (PARTITION BY PropNum ORDER BY Serial) AS n
      FROM tmpFAFreeJob WHERE Serial NOT IN (SELECT Serial FROM tmpFALineJob)) j
    ON j.PropNum = k.PropNum AND j.n = k.n;

INSERT INTO tbFAJobGivenBack (PONum, PropNum, Serial, CANum)
SELECT k.PONum, k.PropNum, p.Serial, k.CANum
FROM tmpFALineJob p JOIN tmpFALineLetGo k ON k.POSequence = p.POSequence;

UPDATE tbFAPODetail SET RepairSerial =
    (SELECT p.Serial FROM tmpFALineJob p WHERE p.POSequence = tbFAPODetail.POSequence)
WHERE POSequence IN (SELECT POSequence FROM tmpFALineJob);

-- Such a line for which no free job of its asset is left (the job went to
-- another job order or report since) holds none, and stays received: it is
-- never offered, as today's cancel leaves a line whose job moved on.
CREATE TEMPORARY TABLE tmpFALineClosedNoJob (
    POSequence  TEXT NOT NULL PRIMARY KEY
);
INSERT INTO tmpFALineClosedNoJob (POSequence)
SELECT POSequence FROM tmpFALineLetGo WHERE POSequence NOT IN (SELECT POSequence FROM tmpFALineJob);

DELETE FROM tmpFAFreeJob WHERE Serial IN (SELECT Serial FROM tmpFALineJob);
DROP TABLE tmpFALineJob;
DROP TABLE tmpFALineLetGo;

-- Lines of one asset on one order, paired as a set. The lines whose job is
-- on their order and waiting (no report received it or through it, it was
-- not given back) are paired again; a line a report received stays as it
-- is. First every such line whose text names exactly one job of its asset
-- that its order holds or that is free takes it, where that job is one of
-- these lines' or free and no other line names it, also from another line
-- of the order that holds it by age alone; then the other lines, oldest
-- first, take the jobs left of these lines, oldest first.
CREATE TEMPORARY TABLE tmpFAWaitingLine (
    Serial      BIGINT NOT NULL PRIMARY KEY,
    POSequence  TEXT NOT NULL UNIQUE,
    PONum       TEXT NOT NULL,
    PropNum     TEXT NOT NULL,
    LinkedOn    TEXT
);
INSERT INTO tmpFAWaitingLine (Serial, POSequence, PONum, PropNum, LinkedOn)
SELECT j.Serial, MAX(l.POSequence), MAX(l.PONum), MAX(l.PropNum), MAX(j.Post_PODate)
FROM tbFAPODetail l
JOIN tbFAPOHeader o ON o.PONum = l.PONum AND o.POType = '2' AND COALESCE(o.POStatus, '') <> '2'
JOIN tbFAAssetRepair j ON j.Serial = l.RepairSerial AND j.PO = l.PONum AND j.PropNum = l.PropNum
    AND COALESCE(j.Post_PO, 0) = 1 AND COALESCE(j.Post_RR, 0) = 0
WHERE l.IsFree = 0 AND COALESCE(l.PropNum, '') <> ''
    AND j.Serial NOT IN (SELECT rc.Serial FROM tbFARepairJobReceipt rc)
    AND j.Serial NOT IN (SELECT rc.LineSerial FROM tbFARepairJobReceipt rc WHERE rc.LineSerial IS NOT NULL)
    AND j.Serial NOT IN (SELECT g.Serial FROM tbFAJobGivenBack g)
GROUP BY j.Serial
HAVING COUNT(*) = 1;

CREATE TEMPORARY TABLE tmpFALinePaired (
    POSequence  TEXT NOT NULL PRIMARY KEY,
    Serial      BIGINT NOT NULL UNIQUE
);
INSERT INTO tmpFALinePaired (POSequence, Serial)
SELECT MAX(n.POSequence), n.Serial
FROM (SELECT m.POSequence, MAX(m.PONum) AS PONum, MAX(y.Serial) AS Serial
      FROM tmpFAWaitingLine m
      JOIN tbFAPODetail l ON l.POSequence = m.POSequence
      JOIN tbFAAssetRepair y ON y.PropNum = m.PropNum AND y.RepairType = '1'
          AND COALESCE(y.Posted, 0) = 1 AND COALESCE(y.Cancelled, 0) = 0 AND y.Reason IS NOT NULL
          AND (y.PO = m.PONum OR (COALESCE(y.PO, '') = '' AND COALESCE(y.Post_RR, 0) = 0))
          AND LENGTH(RTRIM(l.Specification)) >= LENGTH(RTRIM('REPAIR : ' || y.Reason))
          AND SUBSTR(RTRIM(l.Specification), LENGTH(RTRIM(l.Specification)) - LENGTH(RTRIM('REPAIR : ' || y.Reason)) + 1)
              = RTRIM('REPAIR : ' || y.Reason)
      GROUP BY m.POSequence
      HAVING COUNT(*) = 1) n
LEFT JOIN tmpFAWaitingLine g ON g.Serial = n.Serial
WHERE g.PONum = n.PONum OR n.Serial IN (SELECT f.Serial FROM tmpFAFreeJob f)
GROUP BY n.Serial
HAVING COUNT(*) = 1;

INSERT INTO tmpFALinePaired (POSequence, Serial)
SELECT k.POSequence, j.Serial
FROM (SELECT POSequence, PONum, PropNum,
             ROW_NUMBER() OVER (PARTITION BY PONum, PropNum ORDER BY LENGTH(POSequence), POSequence) AS n
      FROM tmpFAWaitingLine WHERE POSequence NOT IN (SELECT POSequence FROM tmpFALinePaired)) k
JOIN (SELECT Serial, PONum, PropNum, ROW_NUMBER() OVER (PARTITION BY PONum, PropNum ORDER BY Serial) AS n
      FROM tmpFAWaitingLine WHERE Serial NOT IN (SELECT Serial FROM tmpFALinePaired)) j
    ON j.PONum = k.PONum AND j.PropNum = k.PropNum AND j.n = k.n;

-- Only the lines whose job changes.
DELETE FROM tmpFALinePaired
WHERE Serial = (SELECT m.Serial FROM tmpFAWaitingLine m WHERE m.POSequence = tmpFALinePaired.POSequence);

-- The receiving lines of such a line receive its new job (no report
-- received the old one).
UPDATE tbFACADetail SET RepairSerial =
    (SELECT p.Serial FROM tmpFALinePaired p WHERE p.POSequence = tbFACADetail.POSequence)
WHERE POSequence IN (SELECT POSequence FROM tmpFALinePaired)
    AND RepairSerial = (SELECT m.Serial FROM tmpFAWaitingLine m WHERE m.POSequence = tbFACADetail.POSequence);

-- A free job taken by its name is linked to the order as the line's old job
-- was, on the same day.
UPDATE tbFAAssetRepair SET
    PO = (SELECT m.PONum FROM tmpFALinePaired p JOIN tmpFAWaitingLine m ON m.POSequence = p.POSequence
          WHERE p.Serial = tbFAAssetRepair.Serial),
    Post_PO = 1,
    Post_PODate = (SELECT m.LinkedOn FROM tmpFALinePaired p JOIN tmpFAWaitingLine m ON m.POSequence = p.POSequence
                   WHERE p.Serial = tbFAAssetRepair.Serial)
WHERE Serial IN (SELECT Serial FROM tmpFALinePaired) AND COALESCE(PO, '') = '';

UPDATE tbFAPODetail SET RepairSerial =
    (SELECT p.Serial FROM tmpFALinePaired p WHERE p.POSequence = tbFAPODetail.POSequence)
WHERE POSequence IN (SELECT POSequence FROM tmpFALinePaired);

DROP TABLE tmpFALinePaired;
DROP TABLE tmpFAWaitingLine;
DROP TABLE tmpFAFreeJob;
DROP TABLE tmpFAReportJob;
DROP TABLE tmpFAReportAsset;
DROP TABLE tmpFAReport;

-- A job a job order holds that no line of the order holds, or that a
-- cancelled order holds, and that no report received or holds, is given
-- back to be put on the next job order: the job a line left for the one its
-- text names.
UPDATE tbFAAssetRepair SET PO = '', Post_PO = 0, Post_PODate = ''
WHERE COALESCE(Post_RR, 0) = 0
    AND PO IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2')
    AND (PO IN (SELECT c.PONum FROM tbFAPOHeader c WHERE c.POStatus = '2')
         OR NOT EXISTS (SELECT 1 FROM tbFAPODetail q
                        WHERE q.PONum = tbFAAssetRepair.PO AND q.RepairSerial = tbFAAssetRepair.Serial));

-- Every repair mark by the rule: an asset with an outside job out (not
-- received, or linked by the save of a report not yet posted or cancelled)
-- stands under repair, whatever an old post or cancel left; one with none
-- whose newest repair is an outside job is off repair. An asset whose newest
-- repair is in-house keeps its mark, unless a job is out.
CREATE TEMPORARY TABLE tmpFAJobOut (
    PropNum  TEXT NOT NULL PRIMARY KEY
);
INSERT INTO tmpFAJobOut (PropNum)
SELECT DISTINCT r.PropNum FROM tbFAAssetRepair r
WHERE r.RepairType = '1' AND COALESCE(r.Posted, 0) = 1 AND COALESCE(r.Cancelled, 0) = 0
    AND COALESCE(r.PropNum, '') <> ''
    AND (COALESCE(r.Post_RR, 0) = 0
         OR (r.ReceivedBy IS NULL AND r.RR IN (SELECT h.CANum FROM tbFACAHeader h
                                               WHERE COALESCE(h.RTNum, '') = ''
                                                   AND COALESCE(h.transType, '') <> 'RET'
                                                   AND COALESCE(h.CAStatus, '') NOT IN ('2', '3'))));

UPDATE tbFAAssetManager SET isRepair = 1
WHERE TransType IS NULL AND COALESCE(isRepair, 0) = 0 AND PropNum IN (SELECT PropNum FROM tmpFAJobOut);

UPDATE tbFAAssetManager SET isRepair = 0
WHERE TransType IS NULL AND isRepair = 1 AND PropNum NOT IN (SELECT PropNum FROM tmpFAJobOut)
    AND PropNum IN (SELECT r.PropNum FROM tbFAAssetRepair r
                    WHERE r.RepairType = '1' AND COALESCE(r.Posted, 0) = 1 AND COALESCE(r.Cancelled, 0) = 0
                        AND NOT EXISTS (SELECT 1 FROM tbFAAssetRepair n
                                        WHERE n.PropNum = r.PropNum AND n.Serial > r.Serial
                                            AND COALESCE(n.Posted, 0) = 1 AND COALESCE(n.Cancelled, 0) = 0));

DROP TABLE tmpFAJobOut;

-- Every job-order line's received mark by the rules: received while a
-- receiving report that is not cancelled holds it, or while its own job
-- stays received or was given back from its order.
UPDATE tbFAPODetail SET IsWithCA = CASE
    WHEN EXISTS (SELECT 1 FROM tbFACADetail d
                 WHERE COALESCE(d.RTNum, '') = '' AND d.POSequence = tbFAPODetail.POSequence
                     AND d.CANum IN (SELECT h.CANum FROM tbFACAHeader h
                                     WHERE COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'
                                         AND h.CAStatus <> '2'))
        OR (tbFAPODetail.RepairSerial IS NOT NULL
            AND (EXISTS (SELECT 1 FROM tbFAAssetRepair rj WHERE rj.Serial = tbFAPODetail.RepairSerial
                             AND COALESCE(rj.Post_RR, 0) = 1)
                 OR EXISTS (SELECT 1 FROM tbFAJobGivenBack gj WHERE gj.PONum = tbFAPODetail.PONum
                                AND gj.Serial = tbFAPODetail.RepairSerial)))
        OR tbFAPODetail.POSequence IN (SELECT c.POSequence FROM tmpFALineClosedNoJob c)
    THEN 1 ELSE 0 END
WHERE PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2');

DROP TABLE tmpFALineClosedNoJob;
