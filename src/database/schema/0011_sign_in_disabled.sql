-- Sign-ins an administrator has disabled: refused at sign-in like a wrong
-- password. The hash and right codes stay, so the sign-in can be enabled again.
ALTER TABLE PASSWORD.tbUserCredential ADD COLUMN Disabled SMALLINT NOT NULL DEFAULT 0;
