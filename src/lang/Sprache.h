#pragma once
// Language texts: one process-wide text per key of the language file, each holding its
// German default until a language file replaces it. Placeholder until the localisation
// is built: holds the texts the parts built so far read.
#include <QString>

namespace rux {

struct SprachTexte {
    // section Hinweis
    QString HW_DateiExistNot = QStringLiteral("Datei existiert nicht:");
    QString HW_WettbewerbLaden = QStringLiteral("Wettbewerbsdaten laden");
    QString HW_Achtung = QStringLiteral("Achtung!");
    QString HW_AchtungComPort = QStringLiteral("Achtung! Com-Port-");
    QString HW_BelegtOrNichtDa = QStringLiteral("belegt oder nicht vorhanden!");
    QString HW_AndernComWaehlen = QStringLiteral("Bitte anderen Com-Port auswaehlen!");
    QString Bestaetigen = QStringLiteral("OK");       // notice window, OK button
    QString Abbrechen = QStringLiteral("Abbruch");    // notice window, cancel button
    QString HinweisText_Menu_Shutdown = QStringLiteral("Wollen Sie wirklich den Computer ABSCHALTEN?");
    QString HinweisText_Menu_SDTitel = QStringLiteral("Abschalten?");
    QString Hinweis_Menu_Beenden = QStringLiteral("Wollen Sie wirklich RUX beenden und in Windows wechseln?");
    QString Hinweis_Menu_BTitel = QStringLiteral("Beenden?");
    QString HW_RUX = QStringLiteral("RUX");
    QString HW_WettkNichtGestartet = QStringLiteral("Der Wettkampf wurde noch nicht gestartet!");
    // section Bedienfeld (captions of the Match button's faces)
    QString Bedienfeld_Match = QStringLiteral("Match");
    QString Bedienfeld_Probe = QStringLiteral("Probe");
    QString Bedienfeld_KST = QStringLiteral("KST");
    QString Bedienfeld_KX90PC = QStringLiteral("KX90PC");
    // section Anzeige (header rows of the league lists)
    QString Anzeige_Treffer_Liste = QStringLiteral("Ringe");
    QString Anzeige_Serien_Liste = QStringLiteral("Serie");
    // section Hinweis: new target, end of the shooting time (lane control)
    QString HW_Vexlan_Achtung = QStringLiteral("Achtung");
    QString HW_ProgWechsel1 = QStringLiteral("Achtung! Programmauswahl wechselt zur neuen Einstellung!");
    QString HW_ProgWechsel2 = QStringLiteral("Wenn Sie die alte Einstellung beibehalten wollen druecken Sie <Abbruch>!");
    QString HW_SchiessZeitFertig = QStringLiteral("Die Schiesszeit ist beendet!");
    QString HW_SchiessZeitEnde = QStringLiteral("Schiesszeitende");
    // section Menu (window caption and the ten button captions of the main menu)
    QString Menu_Form_Caption = QStringLiteral("Menu");
    QString Menu_Optionen = QStringLiteral("Optionen");
    QString Menu_ProgrammAuswahl = QStringLiteral("Programmauswahl");
    QString Menu_LadeAlteDaten = QStringLiteral("Laden alter Daten");
    QString Menu_SysOp = QStringLiteral("System-Operator");
    QString Menu_cmdShutDown = QStringLiteral("Computer abschalten");
    QString Menu_Schuss_Editor = QStringLiteral("Schusseditor");
    QString Menu_MultiEditorTaste = QStringLiteral("Multi-Editor");
    QString Menu_RUX_COM = QStringLiteral("RUX-Communicator");
    QString Menu_Network = QStringLiteral("Systemeinstellungen");
    QString Menu_Schliessen = QStringLiteral("Zurueck zu Windows");
    // section Titelleiste: key Linie, the lane caption of the title bar
    QString Titelleiste_Linie = QStringLiteral("Linie");
    // section CodeSchloss (caption of the operator code lock)
    QString CodeSchloss_Form_Caption = QStringLiteral("Code-Schloss");
    // section frmMain (serial-link window: caption and its message boxes)
    QString frmMain_Form_Caption = QStringLiteral("RUX-Communicator");
    QString frmMain_msgComShutdown1 = QStringLiteral("Wenn Sie das Fenster schliessen, wird die Kommunikation abgebrochen!");
    QString frmMain_msgComShutdown2 = QStringLiteral("Wollen Sie die Kommunikation abbrechen?");
    QString frmMain_msgMessComAddresse = QStringLiteral("Eingabe der Addresse ungueltig (zulaessige Werte von 1- 64)");
    QString frmMain_msgMessComAddrTitel = QStringLiteral("Eingabefehler");
    QString frmMain_msgKoordinaten = QStringLiteral("Eingabe der Y-Koordinate ist ungueltig (zulaessige Werte von -750 bis +750)");
    // section Hinweis: notices of the hit processing
    QString HW_Hinweis = QStringLiteral("Hinweis");
    QString HW_LetzterProbeSchuss = QStringLiteral("Das war der letzte Probeschuss! Jetzt auf Match umschalten!");
    QString HW_LetzterSchuss = QStringLiteral("Dies war Ihr LETZTER Schuss!");
    QString HW_MaxSchuss1 = QStringLiteral("Sie haben schon 150 Schuss absolviert!");
    QString HW_MaxSchuss2 = QStringLiteral("Weitere Schuesse werden nicht mehr registriert!");
};

inline SprachTexte Sprache;

} // namespace rux
