-- The receiving line a register unit was received on (its CASequence). A
-- report may hold two lines of one item without order line (a manual
-- receipt) at different costs: the line key tells them apart. Units posted
-- before this column have none and are matched by report, order line and
-- item, as before.
ALTER TABLE tbFAAssetManager ADD COLUMN CASequence TEXT;

-- What a receiving post did with a repair job of a job-order line, so that a
-- cancel, or an edit that drops the line, takes back exactly that:
--   ReceivedBy             the receiving report whose post received the job
--   ReceivedOffRepair      1 when that post took the asset off repair
--   ReceivedAfterTransfer  the asset's newest transfer serial at that moment
--                          (0: none), so that a later transfer is told apart
--                          from one of the same day before the receipt
-- A report that only links the job (a hand-entered job order saved and not
-- posted) leaves them empty.
ALTER TABLE tbFAAssetRepair ADD COLUMN ReceivedBy TEXT;
ALTER TABLE tbFAAssetRepair ADD COLUMN ReceivedOffRepair SMALLINT;
ALTER TABLE tbFAAssetRepair ADD COLUMN ReceivedAfterTransfer BIGINT;

-- Jobs received before these columns: a job linked to a report whose asset is
-- off repair was taken off by that report's post. Transfers then kept only
-- their day: one on the day of the receipt counts as after it.
UPDATE tbFAAssetRepair SET ReceivedBy = RR, ReceivedOffRepair = 1,
    ReceivedAfterTransfer = (SELECT COALESCE(MAX(t.Serial), 0) FROM tbFAAssetTransfer t
                             WHERE t.PropNum = tbFAAssetRepair.PropNum AND t.Transdate < tbFAAssetRepair.Post_RRDate)
WHERE Post_RR = 1 AND COALESCE(RR, '') <> '' AND COALESCE(Posted, 0) = 1
    AND EXISTS (SELECT 1 FROM tbFAAssetManager a WHERE a.PropNum = tbFAAssetRepair.PropNum
                AND a.TransType IS NULL AND COALESCE(a.isRepair, 0) = 0);
