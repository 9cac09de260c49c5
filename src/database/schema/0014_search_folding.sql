-- Searches ignore case alike on both backends: FOLDED(text) is the text under
-- the full Unicode upper-case mapping, the one the program folds typed search
-- text with (QString::toUpper), so that "Straße" is found by "straße",
-- "STRASSE" and "STRAßE", and "ﬁlter" by "FILTER". SQLite gets FOLDED at every
-- connection from the program (platform/db/Database.cpp). PostgreSQL's own
-- UPPER maps one letter to one letter and keeps "ß" and "ﬁ"; under ICU's root
-- locale it maps them as Qt does. The function is plain SQL, so the server
-- writes it into each statement in place of the call.
{POSTGRESQL} CREATE FUNCTION folded(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE STRICT PARALLEL SAFE RETURN UPPER(t COLLATE "und-x-icu");
