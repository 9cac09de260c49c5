-- A new demo database: its register is built at the first start that gets
-- past sign-in (src/app/DemoRegister).
INSERT INTO tbFADemoRegister (DemoRow, Due) VALUES (1, 1);
