-- Job orders and receipts stored by the versions before, settled further by
-- the rules of the repair ledger.

-- A job-order line names the job it was imported for: its text ends with
-- "REPAIR : " and the job's reason. A line that 0019 paired by age with
-- another job of its asset takes the job its text names, where exactly one
-- outside job of the asset that its order holds, or that is free, has that
-- reason, and that job is free: on no other order, no other order line and
-- no standing report, not received, not given back, not cancelled. Only a line whose own job no
-- report has received (nor received through it) is paired again, and a job
-- only for one line. The job the line held before is given back below.
CREATE TEMPORARY TABLE tmpFALinePairedAgain (
    POSequence  TEXT NOT NULL PRIMARY KEY,
    PONum       TEXT NOT NULL,
    OldSerial   BIGINT NOT NULL,
    NewSerial   BIGINT NOT NULL UNIQUE,
    LinkedOn    TEXT
);
INSERT INTO tmpFALinePairedAgain (POSequence, PONum, OldSerial, NewSerial, LinkedOn)
SELECT MAX(k.POSequence), MAX(k.PONum), MAX(k.OldSerial), k.NewSerial, MAX(k.LinkedOn)
FROM (SELECT c.POSequence, MAX(c.PONum) AS PONum, MAX(c.OldSerial) AS OldSerial, MAX(c.NewSerial) AS NewSerial,
             MAX(c.LinkedOn) AS LinkedOn
      FROM (SELECT l.POSequence, l.PONum, j.Serial AS OldSerial, x.Serial AS NewSerial, j.Post_PODate AS LinkedOn
            FROM tbFAPODetail l
            JOIN tbFAPOHeader o ON o.PONum = l.PONum AND o.POType = '2' AND COALESCE(o.POStatus, '') <> '2'
            JOIN tbFAAssetRepair j ON j.Serial = l.RepairSerial AND j.PO = l.PONum AND COALESCE(j.Post_PO, 0) = 1
                AND COALESCE(j.Post_RR, 0) = 0
            JOIN tbFAAssetRepair x ON x.PropNum = l.PropNum AND x.Serial <> j.Serial AND x.RepairType = '1'
                AND COALESCE(x.Posted, 0) = 1 AND COALESCE(x.Cancelled, 0) = 0 AND x.Reason IS NOT NULL
                AND LENGTH(RTRIM(l.Specification)) >= LENGTH(RTRIM('REPAIR : ' || x.Reason))
                AND SUBSTR(RTRIM(l.Specification), LENGTH(RTRIM(l.Specification)) - LENGTH(RTRIM('REPAIR : ' || x.Reason)) + 1)
                    = RTRIM('REPAIR : ' || x.Reason)
            WHERE l.IsFree = 0 AND COALESCE(l.PropNum, '') <> ''
                AND j.Serial NOT IN (SELECT rc.Serial FROM tbFARepairJobReceipt rc)
                AND j.Serial NOT IN (SELECT rc.LineSerial FROM tbFARepairJobReceipt rc WHERE rc.LineSerial IS NOT NULL)
                AND j.Serial NOT IN (SELECT g.Serial FROM tbFAJobGivenBack g)
                -- the job named is free, or this order's and waiting
                AND COALESCE(x.Post_RR, 0) = 0 AND (COALESCE(x.PO, '') = '' OR x.PO = l.PONum)
                AND x.Serial NOT IN (SELECT rc.Serial FROM tbFARepairJobReceipt rc)
                AND x.Serial NOT IN (SELECT g.Serial FROM tbFAJobGivenBack g)
                AND x.Serial NOT IN (SELECT q.RepairSerial FROM tbFAPODetail q
                                     WHERE q.RepairSerial IS NOT NULL
                                         AND q.PONum NOT IN (SELECT qo.PONum FROM tbFAPOHeader qo WHERE qo.POStatus = '2'))
                AND x.Serial NOT IN (SELECT d.RepairSerial FROM tbFACADetail d
                                     WHERE d.RepairSerial IS NOT NULL AND COALESCE(d.RTNum, '') = ''
                                         AND d.CANum IN (SELECT h.CANum FROM tbFACAHeader h
                                                         WHERE COALESCE(h.RTNum, '') = ''
                                                             AND COALESCE(h.transType, '') <> 'RET'
                                                             AND h.CAStatus <> '2'))
                -- no other job the order holds, or that is free, has that reason
                AND NOT EXISTS (SELECT 1 FROM tbFAAssetRepair y
                                WHERE y.PropNum = l.PropNum AND y.Serial <> x.Serial AND y.RepairType = '1'
                                    AND COALESCE(y.Posted, 0) = 1 AND COALESCE(y.Cancelled, 0) = 0
                                    AND (y.PO = l.PONum OR (COALESCE(y.PO, '') = '' AND COALESCE(y.Post_RR, 0) = 0))
                                    AND RTRIM('REPAIR : ' || y.Reason) = RTRIM('REPAIR : ' || x.Reason))) c
      GROUP BY c.POSequence
      HAVING COUNT(*) = 1) k
-- a job two lines name goes to neither
GROUP BY k.NewSerial
HAVING COUNT(*) = 1;

-- The receiving lines of such a line receive its new job (no report received
-- the old one).
UPDATE tbFACADetail SET RepairSerial =
    (SELECT p.NewSerial FROM tmpFALinePairedAgain p WHERE p.POSequence = tbFACADetail.POSequence)
WHERE POSequence IN (SELECT POSequence FROM tmpFALinePairedAgain)
    AND RepairSerial = (SELECT p.OldSerial FROM tmpFALinePairedAgain p WHERE p.POSequence = tbFACADetail.POSequence);

-- The new job is linked to the order as the old one was, on the same day.
UPDATE tbFAAssetRepair SET
    PO = (SELECT p.PONum FROM tmpFALinePairedAgain p WHERE p.NewSerial = tbFAAssetRepair.Serial),
    Post_PO = 1,
    Post_PODate = (SELECT p.LinkedOn FROM tmpFALinePairedAgain p WHERE p.NewSerial = tbFAAssetRepair.Serial)
WHERE Serial IN (SELECT NewSerial FROM tmpFALinePairedAgain);

UPDATE tbFAPODetail SET RepairSerial =
    (SELECT p.NewSerial FROM tmpFALinePairedAgain p WHERE p.POSequence = tbFAPODetail.POSequence)
WHERE POSequence IN (SELECT POSequence FROM tmpFALinePairedAgain);

DROP TABLE tmpFALinePairedAgain;

-- A job a job order holds that no line of the order holds, or that a
-- cancelled order holds, and that no report received or holds, is given
-- back to be put on the next job order: the old job of a line paired again,
-- and the job of a line an edit dropped from an unposted order.
UPDATE tbFAAssetRepair SET PO = '', Post_PO = 0, Post_PODate = ''
WHERE COALESCE(Post_RR, 0) = 0
    AND PO IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2')
    AND (PO IN (SELECT c.PONum FROM tbFAPOHeader c WHERE c.POStatus = '2')
         OR NOT EXISTS (SELECT 1 FROM tbFAPODetail q
                        WHERE q.PONum = tbFAAssetRepair.PO AND q.RepairSerial = tbFAAssetRepair.Serial));

-- A job linked to a posted receiving report that no post received (the
-- earliest version's post of a job order entered by hand received nothing;
-- a receipt kept before the received-by column, while another job of the
-- asset was out, kept none) is received by that report, as its post does
-- today: its receipt is kept, so that the report's unpost or cancel takes it
-- back exactly. What the asset was then is read from the dates, as the
-- receipts kept before were: a transfer or repair of the day of the receipt
-- counts as after it, the received job and every repair before it as before.
-- The receipt goes with the report's line that holds the job or, where none
-- does, with its first line holding a job of the same asset.
CREATE TEMPORARY TABLE tmpFAOldReceipt (
    Serial           BIGINT NOT NULL PRIMARY KEY,
    CANum            TEXT NOT NULL,
    PropNum          TEXT NOT NULL,
    WasUnderRepair   SMALLINT NOT NULL
);
INSERT INTO tmpFAOldReceipt (Serial, CANum, PropNum, WasUnderRepair)
SELECT r.Serial, r.RR, r.PropNum,
       CASE WHEN r.PropNum IN (SELECT a.PropNum FROM tbFAAssetManager a
                               WHERE a.TransType IS NULL AND a.isRepair = 1 AND a.PropNum IS NOT NULL)
            THEN 1 ELSE 0 END
FROM tbFAAssetRepair r
WHERE COALESCE(r.Post_RR, 0) = 1 AND r.ReceivedBy IS NULL AND COALESCE(r.PropNum, '') <> ''
    AND r.RR IN (SELECT h.CANum FROM tbFACAHeader h
                 WHERE COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET' AND h.CAStatus = '3')
    AND NOT EXISTS (SELECT 1 FROM tbFARepairJobReceipt c
                    WHERE c.CANum = r.RR AND c.PropNum = r.PropNum AND c.Serial = r.Serial);

INSERT INTO tbFARepairJobReceipt (CANum, PropNum, Serial, TookOffRepair, AfterTransfer, AfterRepair, LineSerial)
SELECT k.CANum, k.PropNum, k.Serial, 0,
       (SELECT COALESCE(MAX(t.Serial), 0) FROM tbFAAssetTransfer t
        WHERE t.PropNum = r.PropNum AND t.Transdate < r.Post_RRDate),
       (SELECT COALESCE(MAX(q.Serial), 0) FROM tbFAAssetRepair q
        WHERE q.PropNum = r.PropNum AND COALESCE(q.Posted, 0) = 1
            AND (q.Serial <= r.Serial OR q.Transdate < r.Post_RRDate)),
       CASE WHEN EXISTS (SELECT 1 FROM tbFACADetail l WHERE l.CANum = k.CANum AND COALESCE(l.RTNum, '') = ''
                             AND l.RepairSerial = k.Serial) THEN NULL
            ELSE (SELECT d.RepairSerial
                  FROM tbFACADetail d JOIN tbFAAssetRepair dj ON dj.Serial = d.RepairSerial
                  WHERE d.CANum = k.CANum AND COALESCE(d.RTNum, '') = '' AND dj.PropNum = k.PropNum
                  ORDER BY LENGTH(d.CASequence), d.CASequence, d.CADetailID
                  LIMIT 1) END
FROM tmpFAOldReceipt k JOIN tbFAAssetRepair r ON r.Serial = k.Serial;

UPDATE tbFAAssetRepair SET ReceivedBy = RR WHERE Serial IN (SELECT Serial FROM tmpFAOldReceipt);

-- A job linked to a cancelled receiving report by its save, which no post
-- received, goes back as today's cancel leaves it: on no order and no
-- report, to be ordered anew.
UPDATE tbFAAssetRepair SET PO = '', Post_PO = 0, Post_PODate = '', RR = '', Post_RR = 0, Post_RRDate = ''
WHERE COALESCE(Post_RR, 0) = 1 AND ReceivedBy IS NULL
    AND RR IN (SELECT h.CANum FROM tbFACAHeader h
               WHERE COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET' AND h.CAStatus = '2');

-- Every repair mark by the rules: an asset with an outside job out (not
-- received, or linked by the save of a report not yet posted or cancelled)
-- stands under repair; one with none whose newest repair is an outside job
-- is off repair (that job's receipt, or a later one, found none out). An
-- asset whose newest repair is in-house keeps its mark, unless a job is out.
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

-- The receipts made here took their asset off repair where it stood under
-- repair before and is off now.
UPDATE tbFARepairJobReceipt SET TookOffRepair = 1
WHERE EXISTS (SELECT 1 FROM tmpFAOldReceipt k
              WHERE k.Serial = tbFARepairJobReceipt.Serial AND k.CANum = tbFARepairJobReceipt.CANum
                  AND k.WasUnderRepair = 1)
    AND PropNum NOT IN (SELECT a.PropNum FROM tbFAAssetManager a
                        WHERE a.TransType IS NULL AND a.isRepair = 1 AND a.PropNum IS NOT NULL);

DROP TABLE tmpFAJobOut;
DROP TABLE tmpFAOldReceipt;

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
    THEN 1 ELSE 0 END
WHERE PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2');
