-- Runs just before 0023, on a database that has not had it: the statistics
-- the files before 0020, 0021 and 0022 made for their give-back of jobs go,
-- so that an upgraded database holds what a new one holds.
{POSTGRESQL} DROP STATISTICS IF EXISTS st_tbFAAssetRepair_not_received;
