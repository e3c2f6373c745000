#include "programme/fenster/LadenAlterDaten.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/TextDatei.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/ErgebnisDatei.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "programme/fenster/Dialoge.h"
#include "shots/ProbeMatch.h"
#include "shots/Serien.h"
#include "config/SchussDaten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"

#include <QEvent>
#include <QFile>
#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace rux {

namespace {

// The heading of a result file: its first item, read in the station code page. A file
// that cannot be read gives an empty entry, so every entry keeps its file's position.
QString ersteZeile(QFile& datei)
{
    SeqFeldLeser leser(&datei);
    SeqFeld feld;
    return leser.Naechstes(feld) ? feld.Text : QString();
}

} // namespace

LadenAlterDatenFenster::LadenAlterDatenFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowTitle(QStringLiteral("Laden alter Daten"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    FensterBauer b(this);
    b.Groesse(6000, 4000);
    BezeichnungsListe = b.Liste(QStringLiteral("BezeichnungsListe"), 120, 120, 5760, 3120);
    BezeichnungsListe->setSelectionMode(QAbstractItemView::SingleSelection);
    LadenKnopf = b.Knopf(QStringLiteral("LadenKnopf"), 120, 3360, 2760, 480, QStringLiteral("Laden"));
    AbbrechenKnopf = b.Knopf(QStringLiteral("AbbrechenKnopf"), 3120, 3360, 2760, 480, QStringLiteral("Abbrechen"));
    connect(LadenKnopf, &QPushButton::clicked, this, [this] { LadenKnopf_Click(); });
    connect(AbbrechenKnopf, &QPushButton::clicked, this, [this] { AbbrechenKnopf_Click(); });
    connect(BezeichnungsListe, &QListWidget::itemDoubleClicked, this, [this] { LadenKnopf_Click(); });
    Form_Load();
}

void LadenAlterDatenFenster::Form_Load()
{
    ImArbeitsbereichZentrieren();
    if (LinienEinstellungen.Modus == 3)
        Muster = QStringLiteral("hp_ergw*.alt");
    Ordner = platform::ProgramFolder();
    DatenListe = platform::ListNoCase(Ordner, Muster);
    if (!DatenListe.isEmpty())
        LadeBezeichnungen();
    Texte_Setzen_LadenAlterDaten();
}

void LadenAlterDatenFenster::LadeBezeichnungen()
{
    BezeichnungsListe->clear();
    for (int i = 0; i < DatenListe.size(); ++i) {
        QFile datei(Ordner + QLatin1Char('/') + DatenListe[i]);
        QString eintrag;
        if (datei.open(QIODevice::ReadOnly)) {
            if (datei.size() == 0)
                eintrag = Sprache.LadenAlterDaten.LAD_Leer + QStringLiteral(" (") + vb::Str(double(i))
                          + QStringLiteral(")");
            else
                eintrag = ersteZeile(datei);
        }
        BezeichnungsListe->addItem(eintrag);
    }
}

void LadenAlterDatenFenster::LadenKnopf_Click()
{
    const QList<QListWidgetItem*> gewaehlt = BezeichnungsListe->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    const int i = BezeichnungsListe->row(gewaehlt.first());
    if (i < 0 || i >= DatenListe.size())
        return;
    AnzeigeTabellenLoeschen();
    GespeicherteSerienLoeschen();
    if (LinienEinstellungen.Modus == 3) {
        PreisAlteDatenLaden();
    } else {
        ErgebnisLesen(Ordner + QLatin1Char('/') + DatenListe[i]);
        SerieLaden();
    }
    // The shot count of the whole match, from the positions of the loaded competition.
    WettbewerbDef& w = AktWettbewerb;
    if (DefZahl(w.StellungsAnzahl) <= 0)
        w.StellungsAnzahl = 1;
    const double gesamt = DefZahl(w.StellungsAnzahl) * DefZahl(w.SchussZahl);
    if (std::isfinite(gesamt) && std::abs(gesamt) <= std::numeric_limits<int32_t>::max())
        w.GesamtSchussZahl = static_cast<int>(vb::RoundHalfEven(gesamt));
    // A record without match shots goes on in sighting.
    // The switch refills the lists from the sighting shots; the count, the sum, the mean
    // and the newest shot follow them, as after a hit. The loading computed the mean of
    // the empty match record it showed until now, so the sighting record's is computed here.
    if (MatchDaten.Leer() && !ProbeAktiv()) {
        ProbeMatchUmschalten();
        if (!AktDaten.Leer()) {
            MittelwertBerechnen();
            AnzeigeAktualisieren(-1);
        }
    }
    Fenster::Unload(this);
}

void LadenAlterDatenFenster::AbbrechenKnopf_Click()
{
    Fenster::Unload(this);
}

bool LadenAlterDatenFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    else if (e->type() == QEvent::WindowDeactivate && isVisible())
        Form_Deactivate();
    return Form::event(e);
}

void LadenAlterDatenFenster::Form_Activate()
{
    Texte_Setzen_LadenAlterDaten();
}

void LadenAlterDatenFenster::Form_Deactivate()
{
    // A click on another lane window closes the window at once.
    Fenster::Unload(this);
}

bool LadenAlterDatenFenster::Form_Unload()
{
    hide();
    KameraWiederZeigen();
    return true;
}

} // namespace rux
