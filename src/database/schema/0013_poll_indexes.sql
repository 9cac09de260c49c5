-- Indexes that let the main window's polls reach their answer without reading
-- every row at each tick.

-- The warranty alert and the Fixed Asset List's warranty listing: register
-- assets (posted, no transaction type) by the day their warranty ends.
CREATE INDEX ix_tbFAAssetManager_WarrantyEnd ON tbFAAssetManager (WarrantyEnd) WHERE Posted = 1 AND TransType IS NULL;

-- The prompt for requests and the transaction status list: requisition lines
-- not yet on a purchase order, by requisition. Once a line is on an order it
-- leaves this index, so it stays as small as the waiting work.
CREATE INDEX ix_tbFARIVDetail_waiting ON tbFARIVDetail (RIVNum) WHERE IsWithPO = '0';
