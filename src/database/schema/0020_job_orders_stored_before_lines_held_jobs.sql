-- Job orders and receipts stored before each job-order line held one job,
-- settled by the rules of the repair ledger. Before, a job order's post took
-- every outside job of a line's asset, and a line's receipt received every
-- job of its asset on the order; 0019 paired each line with one of those
-- jobs and left the others as they were.

-- The job of the report's line a receipt was made through, where that is
-- another job than the one received (a receipt kept from before: one line
-- received several jobs of its asset); an edit of the report that keeps
-- that line keeps the receipt. Empty where a line of the report holds the
-- job received, and on a receipt of no job.
ALTER TABLE tbFARepairJobReceipt ADD COLUMN LineSerial BIGINT;

-- Such receipts: the job of the report's first line (in the order the lines
-- were stored) whose job is of the same asset. A receipt no line of the
-- report can be found for keeps none and goes with an edit as before.
UPDATE tbFARepairJobReceipt SET LineSerial = (
    SELECT d.RepairSerial
    FROM tbFACADetail d JOIN tbFAAssetRepair j ON j.Serial = d.RepairSerial
    WHERE d.CANum = tbFARepairJobReceipt.CANum AND COALESCE(d.RTNum, '') = ''
        AND j.PropNum = tbFARepairJobReceipt.PropNum
    ORDER BY LENGTH(d.CASequence), d.CASequence, d.CADetailID
    LIMIT 1)
WHERE Serial <> 0
    AND NOT EXISTS (SELECT 1 FROM tbFACADetail l
                    WHERE l.CANum = tbFARepairJobReceipt.CANum AND COALESCE(l.RTNum, '') = ''
                        AND l.RepairSerial = tbFARepairJobReceipt.Serial);

-- A job a job order holds that no line of the order holds, or that a
-- cancelled order holds, and that no report received or holds, is given
-- back as the order's post and cancel give one back: it may go on the next
-- job order.
UPDATE tbFAAssetRepair SET PO = '', Post_PO = 0, Post_PODate = ''
WHERE COALESCE(Post_RR, 0) = 0
    AND PO IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2')
    AND (PO IN (SELECT c.PONum FROM tbFAPOHeader c WHERE c.POStatus = '2')
         OR NOT EXISTS (SELECT 1 FROM tbFAPODetail q
                        WHERE q.PONum = tbFAAssetRepair.PO AND q.RepairSerial = tbFAAssetRepair.Serial));

-- Every job-order line's received mark by the rules: received while a
-- receiving report that is not cancelled holds it, or while its own job
-- stays received or was given back from its order.
UPDATE tbFAPODetail SET IsWithCA = CASE
    WHEN EXISTS (SELECT 1 FROM tbFACADetail d JOIN tbFACAHeader h ON h.CANum = d.CANum
                     AND COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'
                 WHERE COALESCE(d.RTNum, '') = '' AND h.CAStatus <> '2'
                     AND d.POSequence = tbFAPODetail.POSequence)
        OR (tbFAPODetail.RepairSerial IS NOT NULL
            AND (EXISTS (SELECT 1 FROM tbFAAssetRepair rj WHERE rj.Serial = tbFAPODetail.RepairSerial
                             AND COALESCE(rj.Post_RR, 0) = 1)
                 OR EXISTS (SELECT 1 FROM tbFAJobGivenBack gj WHERE gj.PONum = tbFAPODetail.PONum
                                AND gj.Serial = tbFAPODetail.RepairSerial)))
    THEN 1 ELSE 0 END
WHERE PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE o.POType = '2');
