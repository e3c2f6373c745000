-- The competition database of the partner system, as far as the lanes use it. One text for
-- SQLite and PostgreSQL: every name is double-quoted, since PostgreSQL folds unquoted names
-- to lower case. Statements end with ";" at the end of a line.

-- One row per lane and stand; registering a lane twice fails on the unique pair.
CREATE TABLE "LinienAnmeldung" (
    "Linie" INTEGER NOT NULL,
    "StandNr" INTEGER NOT NULL,
    UNIQUE ("Linie", "StandNr")
);

CREATE TABLE "WettkampfSchuetzen" (
    "WettkampfID" INTEGER NOT NULL,
    "Passnummer" VARCHAR(20) NOT NULL,
    "NachName" VARCHAR(50),
    "VorName" VARCHAR(50),
    "Geburtsdatum" DATE,
    "Geschlecht" VARCHAR(1),
    "StartNummer" INTEGER,
    "TitelName" VARCHAR(80),
    PRIMARY KEY ("WettkampfID", "Passnummer")
);

CREATE TABLE "DisziplinWaffe" (
    "DisziplinID" INTEGER NOT NULL,
    "WaffengattungNr" INTEGER NOT NULL
);

CREATE TABLE "Disziplin" (
    "DisziplinID" INTEGER PRIMARY KEY,
    "Bezeichnung" VARCHAR(60),
    "ProbeSchuesse" INTEGER,
    "ProbeZeit" INTEGER,
    "SchiessZeit" INTEGER,
    "Schusszahl" INTEGER,
    "Serienlaenge" INTEGER,
    "Wertung" INTEGER,
    "Stellungsanzahl" INTEGER
);
