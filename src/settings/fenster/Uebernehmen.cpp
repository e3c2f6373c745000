#include "settings/fenster/Uebernehmen.h"

#include "config/DateiLaenge.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/EinstellungenTabelle.h"
#include "config/fenster/Anwendung.h"
#include "config/fenster/Fenster.h"
#include "devices/fenster/KST.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmDZORM.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "extras/fenster/frmWerbung.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/SpracheLaden.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "print/fenster/Ausdruck.h"
#include "programme/fenster/Programm.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/Zeilen.h"
#include "settings/fenster/Steuerelemente.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QPlainTextEdit>
#include <cmath>
#include <exception>

namespace rux {

namespace {

void melden(const QString& text)
{
    EinstellungMelden(text);
}

// One step of the accept: a failure is logged and the accept goes on.
template <class F>
void schritt(const char* name, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        melden(QStringLiteral("%1: %2").arg(QLatin1String(name), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        melden(QStringLiteral("%1: Fehler").arg(QLatin1String(name)));
    }
}

// A network folder: one trailing separator is cut (a bare "/" stays). The working value
// takes the folder; the stored setting only when it is not the program folder, so that a
// folder missing at start-up (and therefore shown as the program folder) is not lost by
// accepting without a change.
void ordnerSchreiben(QString Kopie, QString& Aktiv, QString& Gespeichert)
{
    if (Kopie.size() > 1 && (Kopie.endsWith(QLatin1Char('\\')) || Kopie.endsWith(QLatin1Char('/'))))
        Kopie.chop(1);
    Aktiv = Kopie;
    const QString lokal = QDir::cleanPath(platform::MapPath(Kopie));
    if (lokal != QDir::cleanPath(platform::ProgramFolder()))
        Gespeichert = Kopie;
}

// A language file the load would take: there, with content, readable.
bool sprachDateiBrauchbar(const QString& datei)
{
    if (DateiLaengePruefen(datei) <= 0)
        return false;
    platform::ProfileFile f;
    return f.load(datei);
}

void menuKnopf(MenuKnopf* MenuForm::*knopf, uint8_t wert)
{
    if (!Fenster::IsLoaded(QString::fromLatin1(MenuForm::FormName)))
        return;
    if (wert == 0)
        (Menu().*knopf)->setEnabled(false);
    else if (wert == 1)
        (Menu().*knopf)->setEnabled(true);
}

uint8_t haken(const QWidget* dialog, const char* name)
{
    const auto* k = dialog->findChild<QCheckBox*>(QLatin1String(name));
    return k ? static_cast<uint8_t>(k->checkState() == Qt::Checked ? 1 : k->checkState() == Qt::PartiallyChecked ? 2 : 0)
             : 0;
}

} // namespace

std::optional<double> ZahlAusText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(vb::DecimalSeparator(), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

uint8_t ArbeitskopienZurueckschreiben(const NetzwerkArbeitskopien& K)
{
    auto& E = LinienEinstellungen;
    const uint8_t alterModus = E.Modus;

    schritt("Ergebnisserver", [&] { ordnerSchreiben(K.NetzwerkPfad, E.NetzwerkPfad_Aktiv, E.NetzwerkPfad); });
    schritt("Anzeigeserver", [&] {
        ordnerSchreiben(K.AnzeigeNetzwerkPfad, E.AnzeigeNetzwerkPfad_Aktiv, E.AnzeigeNetzwerkPfad);
    });
    schritt("Gruppe", [&] { ordnerSchreiben(K.QVGruppenVerz, E.QVGruppenVerz_Aktiv, E.QVGruppenVerz); });
    // Another lane or stand number: the lane registers again with the competition database.
    schritt("Liniennummer", [&] {
        if (K.LinienNummer != E.LinienNummer)
            LinieAngemeldet = 0;
    });
    schritt("Standnummer", [&] {
        if (K.Standnummer != E.Standnummer) {
            EinstellungSchreiben("Standnummer", K.Standnummer, E.Standnummer);
            LinieAngemeldet = 0;
        }
    });
    schritt("Anzeigemodus", [&] {
        if (K.Modus != alterModus) {
            AnzeigeTabellenLoeschen();
            GespeicherteSerienLoeschen();
        }
    });
    // Every row of the table that is written as it stands, at one point: after the
    // comparisons above, which need the stored values, and before the effects below, which
    // read the new ones.
    schritt("Werte", [&] {
        ZeilenZurueckschreiben(K, E);
        E.Papiervorschub = E.Papiervorschub_Aktiv;
        // Derived; a last lane before the first (a negative size) keeps the size it had.
        EinstellungSchreiben("GruppenGroesse", double(E.LetzteLinie) - double(E.ErsteLinie), E.GruppenGroesse);
        // The automatic recording counts only with the camera on.
        const int automatik = K.CamWinEin ? K.CamWinAutomatik : 0;
        EinstellungSchreiben("CamWin", double(K.CamWinEin) + automatik, E.CamWin);
    });
    schritt("KartenLeser", [&] {
        if (K.KartenLeser != E.KartenLeser) {
            if (K.KartenLeser == 1) {
                frmKartenLeser();
            } else {
                KartenLeserEntladen();
                // Without the reader shooting needs no card.
                KarteAktiv = 1;
            }
        }
        E.KartenLeser = K.KartenLeser;
    });
    schritt("ShutDownTaste", [&] { menuKnopf(&MenuForm::cmdShutDown, E.ShutDownTaste); });
    schritt("OptionTaste", [&] { menuKnopf(&MenuForm::Optionen, E.OptionTaste); });
    schritt("BarCodeScanner", [&] {
        if (E.BarCodeScanner == 1) {
            frmBarcodeScanner().Show();
            frmBarcodeScanner().BCSStarten();
        } else {
            frmBarcodeScannerEntladen();
        }
    });
    // An unchanged code keeps what is stored (a hash); a new one goes in clear into the
    // record, and the save stores it hashed.
    schritt("SysOpCode", [&] {
        if (K.SysOpCodeNeu)
            E.SysOpCode = K.SysOpCode.isEmpty() ? SysOpCodeVorgabe() : K.SysOpCode;
    });
    // SprachMode and UCPfad are not edited: they keep their values.
    schritt("Sprache", [&] {
        if (K.SprachNr == E.SprachNr)
            return;
        const QString datei =
            platform::FindNoCase(platform::ProgramFolder(), QStringLiteral("Sprache_%1.ini").arg(K.SprachNr));
        // A language that cannot be loaded would start the next run with every text empty.
        if (!sprachDateiBrauchbar(datei)) {
            melden(QStringLiteral("Sprache %1 nicht uebernommen, %2 fehlt oder ist leer")
                       .arg(K.SprachNr)
                       .arg(datei));
            return;
        }
        ProgrammFensterEntladen();
        E.SprachNr = K.SprachNr;
        QString pfad = datei;
        Sprache_Laden(pfad);
    });
    schritt("Druckknopf", [&] {
        E.NeueScheibe = K.NeueScheibe;
        E.LinieX_Druckmenu = K.Druckmenu;
    });
    schritt("BedienfeldFarbe", [&] {
        if (K.BedienfeldFarbe < 0)
            return;
        EinstellungSchreiben("BedienfeldFarbe", K.BedienfeldFarbe, E.BedienfeldFarbe);
        if (K.BedienfeldFarbe != K.BedienfeldFarbeBeimOeffnen)
            Bedienfeld().KnopfOberFlaechen_Laden();
    });
    schritt("ErgebnisAnzGross", [&] {
        if (K.ErgebnisAnzGross == E.ErgebnisAnzGross)
            return;
        E.ErgebnisAnzGross = K.ErgebnisAnzGross;
        // Only the 800-pixel layout places the enlarged lists differently.
        if (TwipsProPixelX > 0 && std::lround(double(ArbeitsBreite) / TwipsProPixelX) == 800) {
            Fenster::Unload(QString::fromLatin1(AnzeigeForm::FormName));
            TabellenAnordnen();
            Anzeige().show();
        }
    });
    return alterModus;
}

void DialogeZurueckschreiben()
{
    auto& E = LinienEinstellungen;
    schritt("Trefferdarstellung", [&] {
        Form* d = Fenster::Suchen(QString::fromLatin1(frmTrefferDarstellungFenster::FormName));
        if (!d)
            return;
        auto farbe = [d](const QString& name, double& ziel) {
            if (const auto* f = d->findChild<Farbfeld*>(name))
                ziel = f->BackColor();
        };
        farbe(QStringLiteral("shpAktuellerTreffer"), E.FarbeAktTreffer);
        farbe(QStringLiteral("shpAktuellerTrefferRand"), E.FarbeAktTrefferRand);
        farbe(QStringLiteral("shpAlleTreffer"), E.FarbeAllerTreffer);
        farbe(QStringLiteral("shpAlleTrefferRand"), E.FarbeAllerTrefferRaender);
        farbe(QStringLiteral("shpMarkierteTreffer"), E.FarbeMarkTreffer);
        farbe(QStringLiteral("shpMarkierteTrefferRand"), E.FarbeMarkTrefferRand);
        for (int i = 0; i <= 12; ++i)
            farbe(QStringLiteral("shpErgebnisWert%1").arg(i), E.FarbeErgMarke[i]);
        E.ErgMarkeZeigen = haken(d, "chkFarbeErgebniswerte");
        E.AktTrefferHerausheben = haken(d, "chkFarbeAktuellerTreffer");
        E.TrefferAlsErgMarke = haken(d, "chkVollausgefuellterPunkt");
        E.AktTrefferAlsErgMarke = haken(d, "chkNurAktuellenTreffer");
        platform::LetQueueRun();
        Fenster::Unload(d);
    });
    schritt("Preisschiessen", [&] {
        auto* d = qobject_cast<frmPreisschiessenEinstellungFenster*>(
            Fenster::Suchen(QString::fromLatin1(frmPreisschiessenEinstellungFenster::FormName)));
        if (!d)
            return;
        E.PreisCode = haken(d, "chkPreisCode");
        E.QOR3100Verbindung = d->mVerbindung;
        platform::LetQueueRun();
        Fenster::Unload(d);
    });
    schritt("Schusszaehler", [&] {
        auto* d = qobject_cast<frmSchussZaehlerFenster*>(
            Fenster::Suchen(QString::fromLatin1(frmSchussZaehlerFenster::FormName)));
        if (!d)
            return;
        E.SchussZaehler = haken(d, "chkSchussZaehler");
        auto zahl = [d](const char* feld, double& ziel) {
            if (const auto* t = d->findChild<QLineEdit*>(QLatin1String(feld)))
                if (const std::optional<double> v = ZahlAusText(t->text()))
                    ziel = *v;
        };
        zahl("tbxSchussZGrenze", E.SchussZGrenze);
        zahl("tbxSchussZGrenzeAkt", E.SchussZGrenzeakt);
        zahl("tbxZaehlerStand", E.SchussZStand);
        if (const auto* t = d->findChild<QPlainTextEdit*>(QStringLiteral("tbxSchussZMeldung")))
            E.SchussZMeldung = t->toPlainText();
        E.SchussZVielfachesNr = d->pSchussZVielfachesNr;
        platform::LetQueueRun();
        Fenster::Unload(d);
    });
}

void UebernahmeAnwenden(uint8_t AlterModus)
{
    const auto& E = LinienEinstellungen;
    schritt("Speichern", [] { EinstellungenSpeichern(); });
    schritt("Netzwerkstatus", [] { NetzwerkStatusAnzeigen(); });
    schritt("Layout", [] {
        ArbeitsbereichSetzen();
        LayoutBerechnen();
        LayoutAnwenden();
    });
    schritt("Knoepfe", [] { Bedienfeld().KnopfOberFlaechen_Laden(); });
    schritt("Druckknopf", [] { DruckKnopfAktualisieren(); });
    schritt("Kamera", [&] {
        if (E.CamWin == 0)
            return;
        platform::LetQueueRun();
        frmCamera().Show();
        platform::LetQueueRun();
    });
    schritt("Moduswechsel", [&] {
        if (E.Modus == AlterModus)
            return;
        if (E.Modus == 3) {
            PreisDateiNamenBilden();
            PreisIniLesen();
            PreisSchiessenNeustart();
        } else {
            // Its opening runs in full; it is closed again below.
            Programm().Show();
        }
    });
    schritt("Gruppenrolle", [&] {
        if (E.Rechnerfunktion == 1) {
            KX90PCSettings().Unload();
            KX90PC().Unload();
        }
    });
    schritt("Programmauswahl", [] { ProgrammFensterEntladen(); });
    // No hits are read from here until the serial link is loaded again.
    schritt("Geraete", [] {
        KST().Unload();
        Fenster::Unload(QString::fromLatin1(frmDZORMFenster::FormName));
        frmMain().Unload();
        frmSerialIn().Unload();
        frmKSController().Unload();
    });
}

void UebernahmeAbschliessen()
{
    schritt("Serielle Verbindung", [] { frmMain().Load(); });
    schritt("Blockieren", [] {
        if (LinienEinstellungen.Blockieren == 1)
            frmWerbung().NeuesBild(platform::FindNoCase(platform::ProgramFolder(), QStringLiteral("block.bmp")));
    });
}

} // namespace rux
