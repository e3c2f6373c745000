#pragma once
// The chip-card reader: the window that holds all reader code, and the card credit
// booking state it shares with the hit processing and the network link.
//
// The window is loaded at start-up when the setting KartenLeser is 1 and is never shown:
// its boxes and labels are the working store of the reader code (the data box holds the
// card text, the data display the last reply of the reader, the status field the card
// state, the message field the last card message), its buttons the reader's service
// functions. The card poll KLAbfrage, run from the network polling tick, notices card
// insertions and removals and queues their reports for the card station (queue 2).
#include "config/fenster/Fenster.h"
#include "extras/KartenBuchung.h"

#include <QString>
#include <QTimer>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rux {

// The copy of the card's INI text in the program folder.
inline constexpr const char* KartenIniName = "TUW-Karten.INI";

class frmKartenLeserFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmKartenLeser";

    frmKartenLeserFenster();

    // ---- the card's keys and the times of its use ----------------------------------------
    int32_t mFunktion = 0;
    int32_t mKartenNr = 0;
    int32_t mBenutzerNr = 0;
    QString mBenutzer = QStringLiteral("Muster");
    QString mAnfangszeit = QStringLiteral("0");
    QString mEndzeit = QStringLiteral("0");
    QString mAnfangsZeitDatum;
    QString mEndZeitDatum;
    QString mDauer = QStringLiteral("0");
    QString mKartenLeserPort;
    // 0 ready, 1 card in (insertion reported), 2 pause after a removal.
    int mKartenStatus = 0;

    // ---- public operations ---------------------------------------------------------------
    // Reads the card text into the data display and the data box.
    void KarteAuslesen();
    // Erases the card (the card station's code 03).
    void KarteLoeschen();
    // The card poll: status, insertion, removal (network polling tick).
    void KLAbfrage();
    // The card's keys and times from / into TUW-Karten.INI in the program folder.
    void INI_Speichern();
    void INI_Laden();

    // ---- service functions (the buttons) -------------------------------------------------
    void KartenLeserAktivieren(int Modus);  // 0: port from Text1, 1: from mKartenLeserPort
    void KartenLeserListe(int Modus);       // 0 list only, 1 also into Text1, 2 also mKartenLeserPort
    void KarteBeschreiben();
    void DatenKonvertieren(int Richtung);   // 0 decode, 1 encode
    void KartenIniSchreiben();
    void KartenDatenVorbelegen();
    void KartenFehlerAnzeigen(int32_t Fehler);

    void Timer2_Timer();

    QTimer Timer1;  // no action
    QTimer Timer2;  // ends the pause after a removal

private:
    // The controls (tests find them by name).
    QPushButton* Command3 = nullptr;     // "Kartenleser aktivieren"
    QPushButton* Command4 = nullptr;     // "Liste der Kartenleser"
    QPushButton* Command8a = nullptr;    // "Karte auslesen"
    QPushButton* Command8b = nullptr;    // "Kartebeschreiben"
    QPushButton* Konvertieren1 = nullptr;  // "Daten konvertieren" (encode)
    QPushButton* Konvertieren0 = nullptr;  // "Daten rekonvertieren" (decode)
    QPushButton* Command1 = nullptr;     // invisible: "System,Info"
    QPushButton* Command2 = nullptr;     // invisible: "System,Info,VersionText"
    QPushButton* Command4a = nullptr;    // invisible: "Device,Info"
    QPushButton* Command4b = nullptr;    // invisible: "Device,Select"
    QPushButton* Command5 = nullptr;     // invisible: "Card,Info"
    QPushButton* Command6 = nullptr;     // invisible: "Card,Info,Status"
    QLineEdit* Text1 = nullptr;          // reader port
    QPlainTextEdit* Text4 = nullptr;     // data box
    QLabel* Label1 = nullptr;            // data display
    QLabel* LabelSt = nullptr;           // card status
    QLabel* lblNachrichten = nullptr;    // last card message
    QLineEdit* Text3 = nullptr;          // invisible: device number
    QLineEdit* Text2 = nullptr;          // invisible: write PIN (from the PIN file), never shown

    // One reader command: result code; the reply text (up to its first zero byte).
    int32_t befehl(const QString& Befehl, int Puffer, QString* Antwort = nullptr, const QByteArray& Eingabe = {});
    // Sends "Befehl" with a 200-character reply; on success the reply (or Erfolg when given)
    // into the data display, otherwise the error display.
    void dienstBefehl(const QString& Befehl, const QString& Erfolg = QString());
    void beschreiben(const QString& Text, const QString& Erfolg);
    void kartenKnoepfe(bool an);
    void einstecken();
    void entnehmen();
    QString kartenFelder() const;
    // The data box's text with CR LF line ends, and the other way.
    QString datenText() const;
    void datenSetzen(const QString& Text);
    bool abfrageLaeuft_ = false;
};

// The card-reader window; loaded (not shown) on first use, unloaded through the registry
// (Fenster::Unload).
inline frmKartenLeserFenster& frmKartenLeser()
{
    return Fenster::Laden<frmKartenLeserFenster>();
}
// Unloads the card-reader window when it is loaded.
void KartenLeserEntladen();
bool KartenLeserGeladen();

// Puts the records of this module back to their start values (tests start from them).
void KartenLeserZuruecksetzen();

} // namespace rux
