/*
 * Keeps the loaded captions and messages in memory as plain data, two levels deep: one struct per
 * section, gathered in a single object that the whole program shares. A language load fills the
 * strings through the accessors of the key table, and readers pick them by member name, so a
 * mistyped name fails at compile time. Nothing here signals a change: a text already put on a
 * control stays as it was until it is put on again after the next load. There is no lock either,
 * so loading and reading must not overlap on different threads.
 */
#pragma once
// Language texts: one process-wide text per key of the language file, grouped by the
// file's sections and named as the keys (Sprache.Hinweis.HW_Achtung). Every text is
// empty until a language load finds a file; from then on it holds what the last load
// read (the file's value, or the key's German default when the file lacks the key).
// The keys, their defaults and their order are in SprachTabelle.h.
#include <QString>

namespace rux {

// One of five sections without a Form_Caption, next to Bedienfeld, DBZugriff, Drucken and
// Titelleiste. Code that titles windows from their section cannot count on that member being
// there.
struct Texte_Anzeige {
    QString Aktueller_Schuss, Rahmen_Nummer, Rahmen_Ringe, Ergebnis_Rahmen, Gesamt_Ergebnis,
        Rahmen_Anzahl, Rahmen_Summe, Rahmen_Rang, Rahmen_Durchschnitt, Rahmen_LSchuss,
        Rahmen_LTeiler, Rahmen_Gesamt, Schild_TabNr, Schild_TabRg, Schild_TabLg, Schild_TabZt,
        Schild_SrNr, Schild_Erg, Schild_Ringe, Schild_Nummern, Schild_Lage, Serien_Liste,
        Treffer_Liste;
};
// KST and KX90PC are single strings here, although sections of the same names exist one level up:
// Sprache.Bedienfeld.KST is a QString, Sprache.KST a struct of four strings.
struct Texte_Bedienfeld {
    QString Druck, DruckMenue, NeueScheibe, KST, Match, KX90PC, Probe, Start, Zoom;
};
// A section with a single key still gets its own struct, as do frmDemos and Titelleiste, so that a
// text is reached by section and then key without exceptions.
struct Texte_CodeSchloss {
    QString Form_Caption;
};
struct Texte_DBZugriff {
    QString DB_Oeffnen, DB_Zugriff, DB_Leiter;
};
struct Texte_Drucken {
    QString DR_Name, DR_Match, DR_Probe, DR_SpaltenKopf, DR_SpaltenKopfLS, DR_Fortsetzung,
        DR_Serie, DR_ErgebnisDer, DR_GesamtLinksLauf, DR_GesamtRechtsLauf, DR_GesamtErgebnis,
        DR_Teiler;
};
// The trailing numbers count from 0: optDrucker0 to optDrucker3 are four texts, optProtokoll and
// optDruckArt have three each. They are separate members, not an array, so code holding a number
// cannot index them here; the table's Index field carries the element instead.
struct Texte_Druckmenu {
    QString Form_Caption, frmProtokollDrucker, optDrucker0, optDrucker1, optDrucker2, optDrucker3,
        fraProtokollOptionen, optProtokoll0, optProtokoll1, optProtokoll2, frmDruckArt,
        optDruckArt0, optDruckArt1, optDruckArt2, cmdDrucken, cmbSchliessen;
};
// Texts for the serial-link window. ComPortTaste0/1 and Comadress0/1 belong to its two-element
// button arrays, where 0 is Plus and 1 is Minus. The msg members have no control of that name in
// the window class.
struct Texte_frmMain {
    QString Form_Caption, fraSettings, lblGain, lblTimeout, lblThPlus, lblThMinus, lblXOffset,
        lblYOffset, lblDDelta, lblDSensor, frmAddress, lblAddress, Comadress0, Comadress1,
        cmdAddrOk, cmdSetAdr, frmHitIn, frmHitX, frmHitY, lblActHitList, cmdCancel, cmdHitSim,
        Rahmen_ComPort, Schild_ComPort, ComPortTaste0, ComPortTaste1, Com_Uebernehmen, Check_RS485,
        chkVerzoegerung, cmdComAbfrage, cmdVerzDelay, lblComAbfrage, chkFunk, fraIOMon, lblComNo,
        lblComdst, lblComOK, lblReply, msgComShutdown1, msgComShutdown2, msgMessComAddresse,
        msgMessComAddrTitel, msgKoordinaten;
};
// Key names give the number first and the label after it. 0 to 25 follow the alphabet, so the
// number is the letter's distance from A (Taste25_Z); 26 to 28 are the umlauts and 29 to 34
// punctuation and editing keys. This section has no digit keys.
struct Texte_frmSchuetzenEingabe {
    QString Form_Caption, butOk, lblName, Taste0_A, Taste1_B, Taste2_C, Taste3_D, Taste4_E,
        Taste5_F, Taste6_G, Taste7_H, Taste8_I, Taste9_J, Taste10_K, Taste11_L, Taste12_M,
        Taste13_N, Taste14_O, Taste15_P, Taste16_Q, Taste17_R, Taste18_S, Taste19_T, Taste20_U,
        Taste21_V, Taste22_W, Taste23_X, Taste24_Y, Taste25_Z, Taste26_AE, Taste27_OE, Taste28_UE,
        Taste29_Minus, Taste30_Komma, Taste31_Dot, Taste32_Loeschen, Taste33_Neu, Taste34_Space,
        fraPreisNumLock;
};
// Numbers inside these names are not a running index: the HW_Vexlan texts use 0, 3 and 4 only,
// some again with an S, and HW_Vexlan_Achtung has none. Endings 1 and 2, as in HW_MaxSchuss1 and
// HW_MaxSchuss2, mark separate keys, so a change to one leaves the other as it is.
struct Texte_Hinweis {
    QString Form_Caption, Bestaetigen, Abbrechen, HinweisText_PS_butPEnde1,
        HinweisText_PS_butPEnde2, HinweisText_PS_butPEndeTitel, HinweisText_Menu_Shutdown,
        HinweisText_Menu_SDTitel, Hinweis_Menu_Beenden, Hinweis_Menu_BTitel, HW_Vexlan_Achtung,
        HW_Vexlan0_NDefBef, HW_Vexlan0_NetStoer, HW_Vexlan3_UebertF, HW_Vexlan4_KnComMode,
        HW_Vexlan0S_NetStoer, HW_Vexlan3S_UebertF, HW_Vexlan4S_KnComMode, HW_SchiessZeitFertig,
        HW_SchiessZeitEnde, HW_LetzterSchuss, HW_Hinweis, HW_MaxSchuss1, HW_MaxSchuss2,
        HW_ProgWechsel1, HW_ProgWechsel2, HW_ProgFalScheibe, HW_Achtung, HW_Netzwerkfehler,
        HW_NoServerFound, HW_WechselZumOffline, HW_RUXNetzFehler, HW_AchtungComPort,
        HW_BelegtOrNichtDa, HW_AndernComWaehlen, HW_DateiExistNot, HW_WettbewerbLaden,
        HW_WettkNichtGestartet, HW_RUX, HW_Druckerfehler, HW_Kontrolle2V3, HW_WKbeendet,
        HW_LetzterProbeSchuss, HW_EndeProbeZeit, HW_DB_Abrechen_Um_Zu_Speichern,
        HW_DB_Schuss_Nicht_Gespeichert, HW_DB_Wiederholen_Druecken, HW_DB_Zugriffs_Fehler,
        HW_DB_Schuss_Vorhanden, HW_DB_Linie, HW_DB_Passnr, HW_DB_Schussnr,
        HW_DB_Schuss_Als_Schussnr, HW_DB_uebernehmen, HW_PM_Probe_Nach_Match,
        HW_PM_Match_Nach_Probe, HW_PM_Probe_Match_Umschaltung, HW_Ausdruck, HW_Ausdruck_Beendet,
        HW_SE_Offset_Uebernehmen_Titel, HW_SE_Offset_Uebernehmen_Text, HW_UngueltigeEingabe;
};
struct Texte_KST {
    QString Form_Caption, Auf, Nieder, Schliessen;
};
// Two sets of the same five texts, told apart by the final 0 or 1, with one Schliessen for both.
// Auf and Nieder without a number belong to the KST section.
struct Texte_dZORM {
    QString Form_Caption, Auf0, Nieder0, Freund0, Weg0, Feind0, Auf1, Nieder1, Freund1, Weg1,
        Feind1, Schliessen;
};
struct Texte_LadenAlterDaten {
    QString Form_Caption, Laden, Abbrechen, LAD_Leer;
};
// LadeAlteDaten is one string of this section; the section of texts is spelled LadenAlterDaten.
// The two are easily confused when completing a name.
struct Texte_Menu {
    QString Form_Caption, Optionen, ProgrammAuswahl, LadeAlteDaten, SysOp, cmdShutDown,
        Schuss_Editor, MultiEditorTaste, RUX_COM, Network, Schliessen, MN_WettkampfLauft,
        MN_Online, MN_Offline;
};
// Numbers 0 to 31 carry the same labels as in frmSchuetzenEingabe, but from 32 on they part:
// Taste33 is the digit 6 here and Neu there, and the blank is 43 instead of 34. The digits are not
// in order either (Taste41_0, Taste38_1, Taste34_2), so a digit cannot be worked out from its key
// number; go by the label in the name.
struct Texte_MultiEditor {
    QString Form_Caption, Rahmen_Menu, MenuPunkt0_Scheibe, MenuPunkt1_Waffe, MenuPunkt2_Klasse,
        MenuPunkt3_Disziplin, Rahmen_Dateiname, Rahmen_Arbeitsbereich, Taste0_A, Taste1_B,
        Taste2_C, Taste3_D, Taste4_E, Taste5_F, Taste6_G, Taste7_H, Taste8_I, Taste9_J, Taste10_K,
        Taste11_L, Taste12_M, Taste13_N, Taste14_O, Taste15_P, Taste16_Q, Taste17_R, Taste18_S,
        Taste19_T, Taste20_U, Taste21_V, Taste22_W, Taste23_X, Taste24_Y, Taste25_Z, Taste26_AE,
        Taste27_OE, Taste28_UE, Taste29_Minus, Taste30_Komma, Taste31_Dot, Taste32_Dash, Taste33_6,
        Taste34_2, Taste35_7, Taste36_5, Taste37_4, Taste38_1, Taste39_8, Taste40_3, Taste41_0,
        Taste42_9, Taste43_Space, Taste44_Neu, Taste45_BckSpc, Taste46_Schliessen, Taste47_Laden,
        Taste48_Speichern, Taste49_Voheriges, Taste50_Naechstes, Taste51_Eingabe;
};
// The largest section. Related members do not always stand together: fraZeitSync and chkZeitSync
// come long before optZeitSyncMode0 and optZeitSyncMode1, and Position0 follows Position3. Search
// for the whole name before adding a text. Where a name has two numbers, as in optZORM0Mode1, the
// first matches the frame (fraZORM0) and the second is the option within it.
struct Texte_Netzwerk {
    QString Form_Caption, Tab_Netzwerk, fraBuLi_PELKO, lblLaufwerk, lblVerzeichnis, lblMeldung,
        chkServerSicherung, fraExitWindows, optShutDown0, optShutDown1, optShutDown2, optShutDown3,
        optShutDown4, optShutDown5, fraVerbindungsArt, optVerbindungsArt0, optVerbindungsArt1,
        optVerbindungsArt2, Tab_AnzeigeModi, Rahmen_Modus, Modus0_Training, Modus1_BuLi1,
        Modus2_BuLi2, Modus3_BuLi3, Modus4_BuLi4, fra_Einstellungen, cbxGrossAnzeige,
        cbxDisziplinAnzeige, cbxWaffeAnzeige, cbxScheibeAnzeige, cbxProbeMatchAnzeige, cbxErgebnis,
        cbxSofortDruck, cbxDruckMenu, chkNeueScheibe, chkShutDownStattDruck, cbxZehntelAnzeige,
        chkAnzGross, cmdFarbTestProbeEcke, Tab_Messrahmen, Rahmen_Berechnung,
        Rahmen_NachKommaStellen, frmDrehung, fraDZORM, fraZORM0, optZORM0Mode0, optZORM0Mode1,
        fraZORM1, optZORM1Mode0, optZORM1Mode1, lblZORMComPort, Tab_Diverses, Rahmen_MikroPapier,
        MikroPlus, MikroMinus, cbxBandVorschub, Rahmen_XOffset, Rahmen_YOffset, fraEingabe,
        fraFarbe, cmbFarbe0_Rot, cmbFarbe1_Blau, cmbFarbe2_Gelb, cmbFarbe3_Schwarz,
        cmbFarbe4_Weiss, cmbFarbe5_Gruen, frmNeustart, cbxHDAktNeuStart, cbxHDAktNeuStartAbfrage,
        fraAnzeige, lblAnzeigeLaufwerk, lblAnzeigeVerzeichnis, lblAnzeigeStatus,
        cbxAnzeigeAktivieren, Tab_TestsUDemos, Tab_Druck, fraDruckZoom, fraDruckXPos, fraDruckYPos,
        fraDruckOpt, cbxDruckKnopf, cbxTitelDruck, cbxProtokoll, Tab_System, Rahmen_Linienummer,
        fraStandNr, fraCode, frmSlots, Rahmen_UmschaltenVorschub, fraAutoSenor, fraBedienung,
        chkShutDown, chkProbeMatchAbfrage, chxAutoSensor, DruckerEin, NetzwerkDrucker, fraZeitSync,
        chkZeitSync, fraScheibeBegrenzung, chkScheibenBegrenzung, Tab_Seiko, PRahmen,
        optPrint0_SimplePrint, optPrint1_PPlusPrint, optPrint2_CallPrint, fraRuxCam, chkRuxCamEin,
        lblRuxCamRandBez, lblRuxCamSizeBez, chkRuxCamAutomatik, fraKartenLeser, chkKartenLeser,
        fraSchussSensor, chkSchussSensor, fraBildSchirm, chkBildGroesseEinstellen, lblL, lblT,
        lblX, lblY, Tab_Sprache, optSprache0_deutsch, optSprache1_english, optSprache2_japanisch,
        optSprache3_russisch, optSprache4_tuerkisch, optSprache5_franzoesisch,
        optSprache6_italienisch, optSprache7_hollaendisch, optSprache8_arabisch, optSprache9_user,
        fraSprachen, Tab_KX40_90, fraHostOSlave, optHostOSlave0, optHostOSlave1, optHostOSlave2,
        chkFreierSlave, fraWertungsCode0, fraWertungsCode1, fraErsteLinie, fraLetzteLinie,
        fraGruppe, lblQVLaufwerk, lblQVVerzeichnis, lblQVStatusMeldung, fraHardwareOut,
        optHardwareOut0, optHardwareOut1, optHardwareOut2, fraAusgangsNr, fraMasterSync,
        optMasterSync0, optMasterSync1, Tab_MenuBedienfeld, fraMenuTasten, chkOptionen,
        chkProgrammAuswahl, chkLadenAlterDaten, chkCodeSchloss, chkSchussEditor, chkMultiEditor,
        chkRUXCommunicator, chkSystemEinstellung, chkZurueckZuWindows, fraBedienfeld,
        Tab_Bedienung, fraDruckknopf, cmdDruckEinstellung, fraMehrstellungskampf,
        chkAutoMatchProbe, fraTastaturmodul, optTastaturModul0, optTastaturModul1,
        optTastaturModul2, optTastaturModul3, chkQuickMenu, Tab_DrehKlapp, Tab_BandKontrolle,
        Tab_TabelleScheibe, fraScheibenEinstellung, cbxISSFZehntel, cbxISSFTrefferPos,
        cmdTrefferDarstellung, fraDoppelRoroz, chkDoppelRoroz, fraXOffsetVordereMesseinheit,
        fraYOffsetVordereMesseinheit, fraZOffsetVordereMesseinheit, Schliessen, Abbrechen, Reset,
        Logon, cmdSchussZaehler, cmdEinstellungPreisschiessen, chkVertikaleSpiegelung,
        chkAnzeige2Aktivieren, chkAusdruckNachMatch, chkBlockieren, chkLinienNrAusdrucken, chkORIS,
        chkSerialIn, fraSerialSync, Schild_ComPort, chkProjektor, optZeitSyncMode0,
        optZeitSyncMode1, fraVorschubVerzoegerung, fraOnlineAnzeige, OnlineAnzeigeKeine,
        OnlineAnzeigeText, OnlineAnzeigeSym, OnlineAnzeigeTextSym, fraRangDemo, Platz1, Platz2,
        fraRangListe, Position1, Position2, Position3, Position0, fraWerbung, cbxWerbung, cmdOK;
};
struct Texte_frmDemos {
    QString Form_Caption;
};
// optRefDistEinheit0 and optRefDistEinheit1 are a pair although the Streukreis texts stand between
// them. Their position has no effect on readers, who use the names.
struct Texte_Options {
    QString Form_Caption, Rahmen_Zoom, UITZoom, AutoZoom, Rahmen_Anzeige, TrefferKreuze,
        Nummerierung, TrefferZone, MittlereTrefferLage, chkTrefferKreise, chkKoordinaten,
        optMassEinheit0, optMassEinheit1, optMassEinheit2, optMassEinheit3, fraRefDist,
        optRefDistEinheit0, fraStreukreis, StreukreisKeinen, StreukreisInnen, StreukreisMitte,
        StreukreisAussen, optRefDistEinheit1, Zehner_Serie, Rahmen_Verzoegerung,
        Rahmen_Zeitanzeigen, Uhr, CountDown, OptionSchliessen, OPT_Ring, OPT_ZoomStufen,
        chkTrefferVergroessern;
};
struct Texte_KX90PC {
    QString Form_Caption, Einstellung, fraProgramm, Start, Stop;
};
struct Texte_KX90PCSettings {
    QString Form_Caption, Abbrechen, fraAblaeufe, fraBetrieb, fraSchiesszeit, fraVorlaufZeit,
        Schliessen, Einzel, Gemeinsam, fraStarts, Startx1, Startx2;
};
struct Texte_frmPreisschiessen {
    QString Form_Caption, butOptionen, butPEnde, butSysOp;
};
struct Texte_frmPreisWCheck {
    QString Form_Caption, butOk, chkWAlle, Frame1;
};
// Taste0 to Taste34 have the same names as in frmSchuetzenEingabe but are strings of their own,
// read from this section, so a translation has to supply both sets. Abbrechen and AbbrechenText
// are two different keys as well.
struct Texte_ProgrammAuswahl {
    QString Form_Caption, Rahmen_Wettbewerb, Schild_SpeicherStelle, Rahmen_SchussAnzahl,
        Rahmen_SchiessZeit, Rahmen_Position, Rahmen_SerienGroesse, Rahmen_Klasse, Rahmen_Waffenart,
        Rahmen_Beschuss, Rahmen_Schuetze, Eingeben, Geschlecht0_Maennlich, Geschlecht1_Weiblich,
        Taste0_A, Taste1_B, Taste2_C, Taste3_D, Taste4_E, Taste5_F, Taste6_G, Taste7_H, Taste8_I,
        Taste9_J, Taste10_K, Taste11_L, Taste12_M, Taste13_N, Taste14_O, Taste15_P, Taste16_Q,
        Taste17_R, Taste18_S, Taste19_T, Taste20_U, Taste21_V, Taste22_W, Taste23_X, Taste24_Y,
        Taste25_Z, Taste26_AE, Taste27_OE, Taste28_UE, Taste29_Minus, Taste30_Komma, Taste31_Dot,
        Taste32_Loeschen, Taste33_Neu, Taste34_Space, fraNummernBlock, Schliessen, Abbrechen,
        frmWertung, cbxZehntel, cbxTeiler, fraQuickMenu, lblHochTasteBez, lblRunterTasteBez,
        lblEnterTasteBez, lblShutDownTasteBez, AbbrechenText;
};
// Taste11_Loeschen is the only numbered key of this section. Its 11 has nothing to do with the
// letter keyboards, where 11 is L and Loeschen, where present, is 32.
struct Texte_SchussSimulator {
    QString Form_Caption, Rahmen_X_Position, Rahmen_Y_Position, Rahmen_Eingabe_X_Position,
        Rahmen_Eingabe_Y_Position, Rahmen_Ausgabe_X_Position, Rahmen_Ausgabe_Y_Position,
        Radius_Rahmen, Winkel_Rahmen, Bestaetigen, Taste11_Loeschen, cmdEingabeInPos,
        cmdZufallsSchuss, fraXMesswert, fraYMesswert, fraXOffset, fraYOffset, cmdOffsetBerechnen,
        cmdOffsetUebernehmen;
};
struct Texte_Titelleiste {
    QString Linie;
};
// The three hit groups each have a pair of texts, one plain and one ending in Rand, such as
// cmdAlleTreffer and cmdAlleTrefferRand; cmdErgebnisWert has no such partner.
struct Texte_TrefferDarstellung {
    QString Form_Caption, fraTrefferFarbe, fraVorherigeTreffer, cmdAlleTreffer, cmdAlleTrefferRand,
        fraMarkieterTreffer, cmdMarkierterTreffer, cmdMarkierterTrefferRand, fraAktuellerTreffer,
        chkFarbeAktuellerTreffer, cmdAktuellerTreffer, cmdAktuellerTrefferRand,
        fraErgebnissWertFarben, chkFarbeErgebniswerte, cmdErgebnisWert, chkVollausgefuellterPunkt,
        chkNurAktuellenTreffer, optSimScheibe0, optSimScheibe1, cmdOK;
};
struct Texte_SchussZaehler {
    QString Form_Caption, chkSchussZaehler, cmdErhoehen, cmdSchussZaehlerOk, fraSchussZGrenze,
        fraSchussZMeldung, fraSchussZStand;
};
struct Texte_PreisschiessEinstellung {
    QString Form_Caption, fraPreisSchiessen, chkPreisCode, chkQOR3100, chkSeperat, chkTAVIMO, cmdOK;
};

// The table's Text functions take this struct by reference and return one string inside it, so
// they work on any instance, not just the shared one. A new text needs a member in its section and
// a row in the table; without the row the table-driven load has no way to reach it and it stays
// empty. There are 27 sections but loader numbers only up to 26, so a member's position here
// cannot stand for its loader number. RUXCharset has no string here, which is why its Text
// function is nullptr.
struct SprachAbschnitte {
    Texte_Anzeige Anzeige;
    Texte_Bedienfeld Bedienfeld;
    Texte_CodeSchloss CodeSchloss;
    Texte_DBZugriff DBZugriff;
    Texte_Drucken Drucken;
    Texte_Druckmenu Druckmenu;
    Texte_frmMain frmMain;
    Texte_frmSchuetzenEingabe frmSchuetzenEingabe;
    Texte_Hinweis Hinweis;
    Texte_KST KST;
    Texte_dZORM dZORM;
    Texte_LadenAlterDaten LadenAlterDaten;
    Texte_Menu Menu;
    Texte_MultiEditor MultiEditor;
    Texte_Netzwerk Netzwerk;
    Texte_frmDemos frmDemos;
    Texte_Options Options;
    Texte_KX90PC KX90PC;
    Texte_KX90PCSettings KX90PCSettings;
    Texte_frmPreisschiessen frmPreisschiessen;
    Texte_frmPreisWCheck frmPreisWCheck;
    Texte_ProgrammAuswahl ProgrammAuswahl;
    Texte_SchussSimulator SchussSimulator;
    Texte_Titelleiste Titelleiste;
    Texte_TrefferDarstellung TrefferDarstellung;
    Texte_SchussZaehler SchussZaehler;
    Texte_PreisschiessEinstellung PreisschiessEinstellung;
};

// Being inline, this is one object however many source files include the header, so a load in one
// place is seen everywhere. Before the first successful load a reader gets an empty string, not
// the German default, because the defaults sit in the table. Testing for empty does not find every
// text without words: a key marked Leerzeichen holds one blank after the read.
inline SprachAbschnitte Sprache;

} // namespace rux
