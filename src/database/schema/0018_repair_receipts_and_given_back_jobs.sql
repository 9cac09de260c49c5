-- What a receiving post did with the asset of a job-order line, one row per
-- report and asset, whether it received a repair job or none (a job-order
-- line whose order holds no outside job of the asset still ends an open
-- in-house repair), so that a cancel, or an edit that drops the line, puts
-- back exactly that:
--   TookOffRepair  1 when the post took the asset off repair
--   AfterTransfer  the asset's newest transfer serial then (0: none)
--   AfterRepair    the asset's newest posted repair serial then (0: none)
-- A later transfer or repair moves the asset on: the receipt then stands.
-- The jobs the post received keep its number in tbFAAssetRepair.ReceivedBy.
CREATE TABLE tbFARepairReceipt (
    CANum          TEXT NOT NULL,
    PropNum        TEXT NOT NULL,
    TookOffRepair  SMALLINT NOT NULL,
    AfterTransfer  BIGINT NOT NULL,
    AfterRepair    BIGINT NOT NULL,
    PRIMARY KEY (CANum, PropNum)
);

-- Receipts before this table: what the jobs received kept of them. A receipt
-- that received no job kept nothing; its cancel puts nothing back.
INSERT INTO tbFARepairReceipt (CANum, PropNum, TookOffRepair, AfterTransfer, AfterRepair)
SELECT ReceivedBy, PropNum, MAX(COALESCE(ReceivedOffRepair, 0)), MAX(COALESCE(ReceivedAfterTransfer, 0)),
       MAX(COALESCE(ReceivedAfterRepair, Serial))
FROM tbFAAssetRepair
WHERE ReceivedBy IS NOT NULL AND PropNum IS NOT NULL
GROUP BY ReceivedBy, PropNum;

ALTER TABLE tbFAAssetRepair DROP COLUMN ReceivedOffRepair;
ALTER TABLE tbFAAssetRepair DROP COLUMN ReceivedAfterTransfer;
ALTER TABLE tbFAAssetRepair DROP COLUMN ReceivedAfterRepair;

-- The repair jobs a receiving report's cancel gave back from their job order
-- (to be put on a new job order): the order's line for that asset stays
-- received, and the order takes no job of the asset again. Kept by order and
-- asset, since an edit of the order stores its lines anew.
CREATE TABLE tbFAJobGivenBack (
    PONum    TEXT NOT NULL,
    PropNum  TEXT NOT NULL,
    Serial   BIGINT NOT NULL,
    CANum    TEXT NOT NULL,
    PRIMARY KEY (PONum, PropNum, Serial)
);

-- A purchase-order line counts as received while a receiving report that is
-- not cancelled holds it; a cancel used to leave its lines received.
UPDATE tbFAPODetail SET IsWithCA = 0
WHERE IsWithCA = 1
    AND PONum IN (SELECT o.PONum FROM tbFAPOHeader o WHERE COALESCE(o.POType, '1') <> '2')
    AND NOT EXISTS (SELECT 1 FROM tbFACADetail d JOIN tbFACAHeader h ON h.CANum = d.CANum
                        AND COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'
                    WHERE d.POSequence = tbFAPODetail.POSequence AND COALESCE(d.RTNum, '') = ''
                        AND h.CAStatus <> '2');
