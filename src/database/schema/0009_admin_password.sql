-- The administrator's code that unlocks the "System" page of the user and
-- system settings. Kept as an Argon2id hash only, never the code itself; the
-- first administrator to open the page sets it, an administrator who has
-- unlocked the page may change it. One row at most (PasswordRow may only
-- be 1); no row means no code has been set yet.
CREATE TABLE tbFASystemPassword (
    PasswordRow  SMALLINT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (PasswordRow = 1),
    PasswordHash TEXT NOT NULL,
    ChangedBy    TEXT,
    ChangedOn    TEXT NOT NULL
);
