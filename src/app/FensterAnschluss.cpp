#include "app/FensterAnschluss.h"

#include "app/Start.h"
#include "app/Tastatur.h"
#include "config/Ablauf.h"
#include "config/DiagnoseSensoren.h"
#include "config/fenster/DiagnoseProtokollFenster.h"
#include "config/fenster/Fenster.h"
#include "config/fenster/HinweisFenster.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "devices/Kontakttasten.h"
#include "hitlink/Antworten.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "network/fenster/NetzFensterAnschluss.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"
#include "print/fenster/DruckFenster.h"
#include "programme/fenster/SchussSimulator.h"
#include "shots/SchussMeldungen.h"
#include "shots/fenster/MenuFenster.h"
#include "target/fenster/ScheibeFenster.h"
#include "targetbus/fenster/FehlerBoxen.h"

#include <QApplication>
#include <QColor>
#include <QMessageBox>
#include <QPalette>

namespace rux {

namespace {

// Keys from contacts go to the key dispatcher's key-down and key-up parts, shift state 0.
class TastaturVerteiler : public KontaktTastenZiel {
public:
    void Gedrueckt(int16_t KeyCode) override { TasteGedrueckt(KeyCode, 0); }
    void Losgelassen(int16_t KeyCode) override { TasteLosgelassen(KeyCode, 0); }
};

// The sensor lamps of the diagnosis window (loaded hidden when it is not): green for a
// set bit, the window text colour for a clear one.
void sensorLampenFaerben(uint8_t zustand)
{
    DiagnoseProtokollFenster& f = DiagnoseFenster();
    const QColor an(0, 192, 0);
    const QColor aus = f.palette().color(QPalette::WindowText);
    for (int bit = 0; bit < 8; ++bit)
        for (int shape : SensorLampen(bit))
            f.SensorFaerben(shape, (zustand >> bit) & 1 ? an : aus);
}

} // namespace

void FensterAnschliessen()
{
    static bool angeschlossen = false;
    if (angeschlossen)
        return;
    angeschlossen = true;
    FehlerBoxenAnschliessen();
    static TastaturVerteiler tastatur;
    SetKontaktTastenVerteiler(&tastatur);
    SprachAnzeigeSetzen(&Texte_Setzen_Anzeige);
    HinweisFensterAnbinden();
    frmMainFensterAnschliessen();
    // The panel's modules ask for their windows when one is wanted before the start-up step
    // that loads it (a Show or Freigeben ahead of it).
    QObject::connect(&Titelleiste(), &PanelModul::LadenAngefordert, [] { TitelleisteFensterLaden(); });
    QObject::connect(&Bedienfeld(), &PanelModul::LadenAngefordert, [] { BedienfeldFensterLaden(); });
    AnzeigeFensterAnschliessen();
    BedienfeldFensterAnschliessen();
    // The power-management messages are fixed English texts in the platform's own message
    // box; it waits for OK.
    SystemMeldung = [](bool fehler, const QString& titel, const QString& text) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        QMessageBox box(fehler ? QMessageBox::Critical : QMessageBox::Warning, titel, text, QMessageBox::Ok);
        box.exec();
    };
    MsgBoxAnzeige = [](const MsgBoxAufruf& a) { return MsgBox(a.Text, a.Knoepfe, a.Titel, nullptr); };
    QObject::connect(&DiagnoseSensoren(), &DiagnoseSensorenModul::Gemeldet, &DiagnoseSensoren(), &sensorLampenFaerben);
    MenuFensterBereitstellen();
    KX90PCFensterBereitstellen();
    DruckFensterAnschliessen();
    ScheibeFensterAnschliessen();
    NetzFensterAnschliessen();
    StartFensterAnschliessen();
    // The hit processing's reports to the windows that show them.
    SchussMeldungen& m = SchussMelder();
    QObject::connect(&m, &SchussMeldungen::SchussEditorSchilderGeaendert, &m, [] {
        // Only a loaded editor: the readouts are kept for the next one to show.
        if (Fenster::IsLoaded(QString::fromLatin1(SchussSimulatorFenster::FormName)))
            SchussSimulator().SchilderZeigen();
    });
    QObject::connect(&m, &SchussMeldungen::PreisWettbewerbBeendet, &m, [](int nr) {
        frmPreisSchiessen().KnopfFreiSetzen(nr, false);
    });
    QObject::connect(&m, &SchussMeldungen::KSTZeigen, &m, [] {
        KST().Load();
        KST().Show();
    });
    QObject::connect(&m, &SchussMeldungen::KSTEntladen, &m, [] { KST().Unload(); });
    QObject::connect(&m, &SchussMeldungen::DZORMZeigen, &m, [] { frmDZORM().show(); });
    QObject::connect(&m, &SchussMeldungen::FensterEntladen, &m, [](const QString& name) { Fenster::Unload(name); });
}

} // namespace rux
