-- Runs just before the migration of this number, on a database that has not
-- had it. The migration gives back the jobs a job order holds on none of its
-- lines, choosing them by COALESCE(Post_RR, 0) = 0; PostgreSQL, knowing
-- nothing of that expression, takes a handful of jobs to match and pairs
-- them with every job-order header in a loop, which grows with the square of
-- the rows where orders wait for their receipt. Statistics on the expression,
-- read now from that column alone, let it join them once; the file run
-- before 0023 drops them.
-- SQLite plans the statement well without.
{POSTGRESQL} CREATE STATISTICS IF NOT EXISTS st_tbFAAssetRepair_not_received ON (COALESCE(Post_RR, 0)) FROM tbFAAssetRepair;
{POSTGRESQL} ANALYZE tbFAAssetRepair (Post_RR);
