#include "panel/Bedienfeld.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "app/Tastatur.h"
#include "devices/fenster/KST.h"
#include "devices/KX90PC.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "lang/Sprache.h"
#include "shots/fenster/MausKonvention.h"
#include "target/Farbe.h"
#include "platform/Paths.h"
#include "print/Ausdruck.h"
#include "print/fenster/Druckmenu.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/MeldungZeigen.h"
#include "shots/Menu.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"
#include "target/Scheibe.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>

namespace rux {

namespace {

constexpr const char* BildNamen[4] = {"imgMenueknopf_Start", "imgMenueknopf_Zoom", "imgMenueKnopf_Druck",
                                      "imgMenueKnopf_Match"};
constexpr const char* BeschriftungNamen[4] = {"Menueknopf_Start", "Menueknopf_Zoom", "MenueKnopf_Druck",
                                              "MenueKnopf_Match"};
constexpr const char* AnfangsCaption[4] = {"START", "ZOOM", "DRUCK", "Match"};
constexpr double BildLinks[4] = {0, 1560, 3000, 4440};

} // namespace

// Face pictures are read once per file version: faces change on every switch and hit.
QPixmap FlaechenBild(const QString& datei)
{
    struct Eintrag {
        QDateTime geaendert;
        qint64 groesse = -1;
        QPixmap bild;
    };
    static QHash<QString, Eintrag> cache;
    const QFileInfo info(datei);
    Eintrag& e = cache[datei];
    if (e.groesse != info.size() || e.geaendert != info.lastModified()) {
        e.bild = QPixmap(datei);
        e.groesse = info.size();
        e.geaendert = info.lastModified();
    }
    return e.bild;
}

namespace {

void Platzieren(QWidget* w, const TwipRechteck& r)
{
    w->setGeometry(Form::TwRect(r.Links, r.Oben, r.Breite, r.Hoehe));
}

} // namespace

BedienfeldForm::BedienfeldForm()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setAutoFillBackground(true);
    setFont(ArialSchrift(15.75, true, true));
    FensterBauer b(this);
    resize(Tw(7215), Tw(810));  // the lane layout sizes it
    for (int i = 0; i < 4; ++i) {
        QLabel* bild = b.Beschriftung(QString::fromLatin1(BildNamen[i]), BildLinks[i], 0, 1335, 675);
        bild->setScaledContents(true);
        bild->setFrameStyle(QFrame::Box | QFrame::Plain);
        bild->setLineWidth(1);
        bilder_[i] = bild;
    }
    for (int i = 0; i < 4; ++i) {
        QLabel* l = b.Beschriftung(QString::fromLatin1(BeschriftungNamen[i]), BildLinks[i], 240, 1335, 375,
                                   QString::fromLatin1(AnfangsCaption[i]));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setFont(ArialSchrift(18, true, true));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, FarbeAusNummer(0xFF));
        l->setPalette(p);
        beschriftungen_[i] = l;
    }
    // The convention takes right and middle presses everywhere; the labels' own filter,
    // installed after it, sees every press first (the START label hides the camera for
    // any button).
    MausKonventionInstallieren(this);
    for (QLabel* l : bilder_)
        l->installEventFilter(this);
    for (QLabel* l : beschriftungen_)
        l->installEventFilter(this);
    Form_Load();
}

void BedienfeldForm::Form_Load()
{
    KnoepfeAnordnen();
    KnopfOberFlaechen_Laden();
}

void BedienfeldForm::Zuruecksetzen()
{
    for (int i = 0; i < 4; ++i) {
        bilder_[i]->clear();
        bildDatei_[i].clear();
        beschriftungen_[i]->setText(QString::fromLatin1(AnfangsCaption[i]));
        QPalette p = beschriftungen_[i]->palette();
        p.setColor(QPalette::WindowText, FarbeAusNummer(0xFF));
        beschriftungen_[i]->setPalette(p);
    }
    resize(Tw(7215), Tw(810));
    Form_Load();
}

// ---- layout ----------------------------------------------------------------------------

void BedienfeldForm::KnoepfeAnordnen()
{
    // Laid out once, for the work-area width and the panel's height at load.
    const double breite = ArbeitsBreite > 0 ? ArbeitsBreite : 7215;
    layout_ = rux::KnoepfeAnordnen(breite, 810, 375);
    resize(Tw(breite), height());
    if (!(layout_.W > 0))
        return;
    KnopfSeitenRelation = layout_.KnopfSeitenRelation;
    const int groesse = SchriftGroesseAnpassen(layout_.Ziel);
    for (int i = 0; i < 4; ++i) {
        Platzieren(bilder_[i], layout_.Bild(i));
        Platzieren(beschriftungen_[i], layout_.Beschriftung(i));
        // A fit that found no size keeps the labels' 18 pt.
        if (groesse > 0) {
            QFont lf = beschriftungen_[i]->font();
            lf.setPointSize(groesse);
            beschriftungen_[i]->setFont(lf);
        }
    }
}

int BedienfeldForm::SchriftGroesseAnpassen(int ziel)
{
    const double twipsProPixel = 1440.0 / (logicalDpiY() > 0 ? logicalDpiY() : 96);
    const double twipsProEinheit = layout_.TwipsProEinheitY > 0 ? layout_.TwipsProEinheitY : 8.1;
    QFont f = font();
    return rux::SchriftGroesseAnpassen(
        ziel,
        [&](int s) {
            f.setPointSize(s);
            setFont(f);
            return QFontMetricsF(f, this).height() * twipsProPixel / twipsProEinheit;
        },
        [&](int) { return static_cast<int>(std::lround(font().pointSizeF())); });
}

// ---- faces -----------------------------------------------------------------------------

void BedienfeldForm::gesichtSetzen(Knopf k, bool aktiv, const QString& caption)
{
    // Each step on its own: a missing picture leaves the one there, caption and colour
    // are still set.
    const QString datei =
        platform::FindNoCase(platform::ProgramFolder(), aktiv ? QStringLiteral("QNameAkt.bmp") : QStringLiteral("QName.bmp"));
    if (!datei.isEmpty()) {
        const QPixmap bild = FlaechenBild(datei);
        if (!bild.isNull()) {
            bilder_[k]->setPixmap(bild);
            bildDatei_[k] = datei;
        }
    }
    beschriftungen_[k]->setText(caption);
    const QColor farbe = FarbeAusNummer(FarbCode(LinienEinstellungen.BedienfeldFarbe));
    QPalette p = beschriftungen_[k]->palette();
    if (p.color(QPalette::WindowText) != farbe) {
        p.setColor(QPalette::WindowText, farbe);
        beschriftungen_[k]->setPalette(p);
    }
}

BedienfeldForm::Flaeche BedienfeldForm::Gesicht(Knopf k) const
{
    const QColor c = beschriftungen_[k]->palette().color(QPalette::WindowText);
    return {bildDatei_[k], beschriftungen_[k]->text(),
            uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16)};
}

void BedienfeldForm::Start_Knopf() { gesichtSetzen(Start, true, Sprache.Bedienfeld.Start); }
void BedienfeldForm::Zoom_Knopf() { gesichtSetzen(Zoom, true, Sprache.Bedienfeld.Zoom); }
void BedienfeldForm::Druck_Knopf() { gesichtSetzen(Druck, true, Sprache.Bedienfeld.Druck); }
void BedienfeldForm::DruckMenue_Knopf() { gesichtSetzen(Druck, true, Sprache.Bedienfeld.DruckMenue); }
void BedienfeldForm::Neue_Scheibe_Knopf() { gesichtSetzen(Druck, true, Sprache.Bedienfeld.NeueScheibe); }
void BedienfeldForm::Druck_Knopf_Deaktiviert() { gesichtSetzen(Druck, false, QString()); }
void BedienfeldForm::Match_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.Match); }
void BedienfeldForm::Probe_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.Probe); }
void BedienfeldForm::Match_Knopf_Deaktiviert() { gesichtSetzen(Match, false, QString()); }
void BedienfeldForm::KST_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.KST); }
void BedienfeldForm::dZORM_Knopf() { gesichtSetzen(Match, true, QStringLiteral("dZORM")); }
void BedienfeldForm::KX90PC_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.KX90PC); }

void BedienfeldForm::Druck_Knopf_Laden()
{
    // Printing off is not looked at here: the inactive face belongs to the printing.
    if (LinienEinstellungen.NeueScheibe != 0)
        Neue_Scheibe_Knopf();
    else if (LinienEinstellungen.LinieX_Druckmenu == 1)
        DruckMenue_Knopf();
    else
        Druck_Knopf();
}

void BedienfeldForm::KnopfOberFlaechen_Laden()
{
    Start_Knopf();
    Zoom_Knopf();
    Druck_Knopf_Laden();
    switch (DefGanz(AktScheibe.ScheibenArt)) {
    case 1: KST_Knopf(); break;
    case 2:
    case 7: MatchKnopfSetzen(); break;
    case 4:
        if (LinienEinstellungen.Rechnerfunktion == 0 || LinienEinstellungen.Rechnerfunktion == 2)
            KX90PC_Knopf();
        else
            MatchKnopfSetzen();
        break;
    case 6: dZORM_Knopf(); break;
    default: Match_Knopf(); break;
    }
}

// ---- actions ---------------------------------------------------------------------------

void BedienfeldForm::StartKnopfDruecken()
{
    if (LinienEinstellungen.Modus == 3) {
        Menu().hide();
        frmPreisSchiessen().Show();
        return;
    }
    if (!Menu().isVisible()) {
        frmPreisSchiessen().Hide();
        Menu().setVisible(true);
    }
    Menu().show();
    Menu().raise();
}

void BedienfeldForm::ZoomKnopfdruecken()
{
    if (BedienfeldAktionenErsatz) {
        BedienfeldAktionenErsatz->Zoom();
        return;
    }
    switch (DefGanz(AktScheibe.ScheibenArt)) {
    case 1:
    case 2:
    case 6:
    case 7: Scheibe().ZielbildZoomen(); break;
    default: AutoZoomBerechnen(-1); break;
    }
    Scheibe().Scheiben_Aufbau();
}

void BedienfeldForm::DruckKnopfDruecken()
{
    if (BedienfeldAktionenErsatz) {
        BedienfeldAktionenErsatz->Druck();
        return;
    }
    if (LinienEinstellungen.DruckEin != 1)
        return;
    if (LinienEinstellungen.LinieX_Druckmenu == 0)
        AusdruckStarten();
    else if (LinienEinstellungen.LinieX_Druckmenu == 1)
        Druckmenu().show();
}

void BedienfeldForm::MatchKnopfDruecken()
{
    if (BedienfeldAktionenErsatz) {
        BedienfeldAktionenErsatz->Match();
        return;
    }
    if (WertungsBlockAktiv != 0)
        return;
    const int art = DefGanz(AktScheibe.ScheibenArt);
    switch (art) {
    case 1:
        KST().Load();
        KST().Show();
        KST_Knopf();
        return;
    case 2:
    case 7: MatchKnopfSetzen(); return;
    case 4:
        if (LinienEinstellungen.Rechnerfunktion == 0 || LinienEinstellungen.Rechnerfunktion == 2) {
            KX90PC().Load();
            KX90PC().Show();
        }
        return;
    case 6:
        frmDZORM().show();
        dZORM_Knopf();
        return;
    case 0:
    case 3:
    case 5: break;
    default:
        // Universal targets switch at once; lane control refreshes what it needs.
        ProbeMatchUmschalten();
        return;
    }

    // Ring targets: the switch, confirmed first when the lane asks.
    const int stellungen = DefGanz(AktWettbewerb.StellungsAnzahl);
    const int schussZahl = DefGanz(AktWettbewerb.SchussZahl);
    const bool probe = ProbeAktiv();
    int antwort = 1;
    if (LinienEinstellungen.ProbeMatchAbfrage == 1 && (stellungen > 1 || (probe && AktDaten.Index >= 0))) {
        Hinweis().HinweisMeldung = 10;
        QString text;
        if (probe) {
            text = Sprache.Hinweis.HW_PM_Probe_Nach_Match;
        } else {
            text = Sprache.Hinweis.HW_PM_Match_Nach_Probe;
            if (stellungen > 1 && AktDaten.Index >= 0) {
                text = QStringLiteral("ACHTUNG Stellungswechsel!") + QChar(13) + text;
                // A SchussZahl of 0 or less has no positions to end: no warning, and no
                // division by zero.
                const int anzahl = static_cast<int>(AktDaten.Anzahl);
                if (schussZahl > 0 && anzahl % schussZahl != 0)
                    text += QString(QChar(13)) + QChar(13) + QStringLiteral("Damit wird auch diese Stellung BEENDET!");
            }
        }
        Hinweis().HinweisFenster(text, 1, Sprache.Hinweis.HW_PM_Probe_Match_Umschaltung, 4, 0);
        Hinweis().HinweisMeldung = 10;
        antwort = MeldungZeigen();
    }
    if (antwort != 1)
        return;
    ProbeMatchUmschalten();
    if (AktDaten.Index >= 0)
        AnzeigeAktualisieren(-1);
}

// ---- mouse -----------------------------------------------------------------------------

void BedienfeldForm::beschriftungGedrueckt(Knopf k, Qt::MouseButton taste)
{
    if (k == Start && LinienEinstellungen.CamWin != 0) {
        platform::LetQueueRun();
        frmCamera().Hide();
        platform::LetQueueRun();
    }
    // Right and middle belong to the mouse convention; any other button is the left one.
    if (taste == Qt::RightButton || taste == Qt::MiddleButton)
        return;
    switch (k) {
    case Start:
        if (LinienEinstellungen.BarCodeScanner == 1)
            frmBarcodeScanner().BCSStoppen();
        StartKnopfDruecken();
        break;
    case Zoom: ZoomKnopfdruecken(); break;
    case Druck:
        if (LinienEinstellungen.NeueScheibe != 0)
            NeueScheibeStarten();
        else
            DruckKnopfDruecken();
        break;
    case Match: MatchKnopfDruecken(); break;
    }
}

bool BedienfeldForm::eventFilter(QObject* obj, QEvent* ev)
{
    // A double click is the second press of the button.
    if (ev->type() != QEvent::MouseButtonPress && ev->type() != QEvent::MouseButtonDblClick)
        return Form::eventFilter(obj, ev);
    const auto taste = static_cast<QMouseEvent*>(ev)->button();
    for (int i = 0; i < 4; ++i) {
        if (obj == beschriftungen_[i]) {
            beschriftungGedrueckt(static_cast<Knopf>(i), taste);
            // Right and middle go on to the convention.
            return taste != Qt::RightButton && taste != Qt::MiddleButton;
        }
        if (obj == bilder_[i])
            return true;  // the pictures have no mouse handlers of their own
    }
    return Form::eventFilter(obj, ev);
}

void BedienfeldZuruecksetzen()
{
    if (auto* f = dynamic_cast<BedienfeldForm*>(Fenster::Suchen(QString::fromLatin1(BedienfeldForm::FormName))))
        f->Zuruecksetzen();
}

} // namespace rux
