-- Whether the demo register is still to be built on a demo database. The
-- demo data set writes its one row (Due = 1) in the transaction that creates
-- the database; the start-up that builds the register clears it in the
-- transaction that stores the register, holding the row meanwhile, so the
-- register is built once: at the first start that gets past sign-in, also
-- when the start that created the database stopped at the first-administrator
-- dialog or was ended half-way. A database without demo data has no row.
CREATE TABLE tbFADemoRegister (
    DemoRow SMALLINT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (DemoRow = 1),
    Due     SMALLINT NOT NULL DEFAULT 0
);
