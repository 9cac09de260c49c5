-- What a receiving post saw of the asset's repairs when it received a job:
--   ReceivedAfterRepair  the asset's newest posted repair serial at that
--                        moment, so that only a repair posted after the
--                        receipt counts as the asset having moved on (a
--                        second repair posted before it does not)
ALTER TABLE tbFAAssetRepair ADD COLUMN ReceivedAfterRepair BIGINT;

-- Jobs received before this column: the repairs posted before the day of
-- the receipt, and the received job itself with every repair before it,
-- came before the receipt; one of the same day counts as after it.
UPDATE tbFAAssetRepair SET ReceivedAfterRepair =
    (SELECT COALESCE(MAX(r.Serial), 0) FROM tbFAAssetRepair r
     WHERE r.PropNum = tbFAAssetRepair.PropNum AND COALESCE(r.Posted, 0) = 1
         AND (r.Serial <= tbFAAssetRepair.Serial OR r.Transdate < tbFAAssetRepair.Post_RRDate))
WHERE ReceivedBy IS NOT NULL;
