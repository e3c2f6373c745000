/*
 * Turns lane settings and the current target kind into the faces of the panel's buttons, and turns
 * presses into actions. Face changes run through gesichtSetzen, which updates the stored face and
 * then signals the window, so the window can read the new state at once. A press enters at
 * BeschriftungGedrueckt and goes on by button to the action methods, which look at the settings
 * again and not at the face shown. Form_Load lays the buttons out first and then sets the faces;
 * construction and reset both end with it.
 */
#include "panel/Bedienfeld.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Ablauf.h"
#include "devices/KX90PC.h"
#include "lang/Sprache.h"
#include "target/Farbe.h"
#include "platform/Paths.h"
#include "print/DruckAuftrag.h"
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
#include <QHash>
#include <QPixmap>

namespace rux {

namespace {

// Indexed by Knopf, so the order must stay that of the enum.
constexpr const char* AnfangsCaption[4] = {"START", "ZOOM", "DRUCK", "Match"};

// A colour number as the caption shows it: through the lane's colour table and back.
uint32_t Farbnummer(uint32_t nummer)
{
    // Red goes into the lowest byte and blue into the third: pure red gives 255, pure blue
    // 16711680.
    const QColor c = FarbeAusNummer(nummer);
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// Set by the constructor. It lets the reset tell whether a panel exists without creating one.
BedienfeldForm* instanz = nullptr;

} // namespace

// Face pictures are read once per file version: faces change on every switch and hit.
QPixmap FlaechenBild(const QString& datei)
{
    struct Eintrag {
        QDateTime geaendert;
        // No file has size -1, so a new entry is read on its first request, even for a missing
        // file, whose size is reported as 0.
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

BedienfeldForm::BedienfeldForm()
{
    // Signals sent while the constructor runs reach nobody, since nothing can be connected yet. A
    // window made later has to fetch the faces and the layout itself.
    for (int i = 0; i < 4; ++i) {
        gesicht_[i].Caption = QString::fromLatin1(AnfangsCaption[i]);
        gesicht_[i].Farbe = Farbnummer(0xFF);
    }
    instanz = this;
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
        gesicht_[i].Bild.clear();
        gesicht_[i].Caption = QString::fromLatin1(AnfangsCaption[i]);
        gesicht_[i].Farbe = Farbnummer(0xFF);
    }
    breite_ = 7215;
    // Sent before Form_Load so that listeners clear their pictures first and then receive the new
    // faces; the other way round they would wipe what was just set.
    emit Zurueckgesetzt();
    Form_Load();
}

// ---- layout ----------------------------------------------------------------------------

void BedienfeldForm::KnoepfeAnordnen()
{
    // Laid out once, for the work-area width and the panel's height at load.
    breite_ = ArbeitsBreite > 0 ? ArbeitsBreite : 7215;
    // The qualifier is needed because the member of the same name hides the free function. For the
    // width 7215 the scale is floor(721500 / 810) = 890 units, a button is 890 / 4.2 = 211.9 wide
    // and 58 high, and the side ratio is about 0.274.
    layout_ = rux::KnoepfeAnordnen(breite_, 810, 375);
    // W stays 0 when the width is too small for even one scale unit; the previous ratio is then
    // kept.
    if (layout_.W > 0)
        KnopfSeitenRelation = layout_.KnopfSeitenRelation;
    emit Angeordnet();
}

// ---- faces -----------------------------------------------------------------------------

void BedienfeldForm::gesichtSetzen(Knopf k, bool aktiv, const QString& caption)
{
    // Each step on its own: a missing picture leaves the one there, caption and colour
    // are still set.
    const QString datei =
        platform::FindNoCase(platform::ProgramFolder(), aktiv ? QStringLiteral("QNameAkt.bmp") : QStringLiteral("QName.bmp"));
    // Becomes true when the wanted picture could be loaded, even if it is the one already shown.
    bool bildNeu = false;
    if (!datei.isEmpty() && !FlaechenBild(datei).isNull()) {
        gesicht_[k].Bild = datei;
        bildNeu = true;
    }
    gesicht_[k].Caption = caption;
    gesicht_[k].Farbe = Farbnummer(FarbCode(LinienEinstellungen.BedienfeldFarbe));
    // Sent last, so a slot that calls Gesicht(k) sees picture, caption and colour together.
    emit GesichtGeaendert(k, bildNeu);
}

// Several setters share the Druck or the Match button, and the last call wins. Texts and colour
// are taken at the call, so a changed language or colour shows only once a face is set again.
void BedienfeldForm::Start_Knopf() { gesichtSetzen(Start, true, Sprache.Bedienfeld.Start); }
void BedienfeldForm::Zoom_Knopf() { gesichtSetzen(Zoom, true, Sprache.Bedienfeld.Zoom); }
void BedienfeldForm::Druck_Knopf() { gesichtSetzen(Druck, true, Sprache.Bedienfeld.Druck); }
void BedienfeldForm::DruckMenue_Knopf() { gesichtSetzen(Druck, true, Sprache.Bedienfeld.DruckMenue); }
void BedienfeldForm::Neue_Scheibe_Knopf() { gesichtSetzen(Druck, true, Sprache.Bedienfeld.NeueScheibe); }
// Changes the look only: a press on an inactive face still reaches its action.
void BedienfeldForm::Druck_Knopf_Deaktiviert() { gesichtSetzen(Druck, false, QString()); }
void BedienfeldForm::Match_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.Match); }
void BedienfeldForm::Probe_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.Probe); }
void BedienfeldForm::Match_Knopf_Deaktiviert() { gesichtSetzen(Match, false, QString()); }
void BedienfeldForm::KST_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.KST); }
void BedienfeldForm::dZORM_Knopf() { gesichtSetzen(Match, true, QStringLiteral("dZORM")); }
void BedienfeldForm::KX90PC_Knopf() { gesichtSetzen(Match, true, Sprache.Bedienfeld.KX90PC); }

// NeueScheibe goes before the print menu, the same precedence BeschriftungGedrueckt uses, so face
// and action agree.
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
    // The cases must match those in MatchKnopfDruecken, or the button would show one function and
    // carry out another.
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
        emit PreisSchiessenZeigen();
        return;
    }
    // The prize shooting window is told to hide only when the menu was not yet open; an open menu
    // is just brought to the front.
    if (!Menu().isVisible()) {
        emit PreisSchiessenVerbergen();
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
    // Redraws after either kind of zoom, since the new view has to be set before the target is
    // built.
    Scheibe().Scheiben_Aufbau();
}

void BedienfeldForm::DruckKnopfDruecken()
{
    if (BedienfeldAktionenErsatz) {
        BedienfeldAktionenErsatz->Druck();
        return;
    }
    // Any value but 1 makes the press do nothing; so does a print menu setting other than 0 or 1
    // below.
    if (LinienEinstellungen.DruckEin != 1)
        return;
    if (LinienEinstellungen.LinieX_Druckmenu == 0)
        DruckAuftrag().AusdruckStarten();
    else if (LinienEinstellungen.LinieX_Druckmenu == 1)
        DruckAuftrag().DruckmenuZeigen();
}

void BedienfeldForm::MatchKnopfDruecken()
{
    if (BedienfeldAktionenErsatz) {
        BedienfeldAktionenErsatz->Match();
        return;
    }
    // While this is nonzero the key is ignored for every target kind.
    if (WertungsBlockAktiv != 0)
        return;
    const int art = DefGanz(AktScheibe.ScheibenArt);
    switch (art) {
    case 1:
        emit KSTZeigen();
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
        emit DZORMZeigen();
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
    // 1 means go ahead, so the switch happens without a question when none is due.
    int antwort = 1;
    // With several positions the question comes in both directions. With one, it comes only when
    // leaving sighting with Index at 0 or more.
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
                // A remainder means the position is not complete: with 20 shots per position, 27
                // shots leave 7 and add the warning, while 40 leave none.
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

void BedienfeldForm::BeschriftungGedrueckt(Knopf k, Qt::MouseButton taste)
{
    if (k == Start && LinienEinstellungen.CamWin != 0) {
        platform::LetQueueRun();
        emit KameraVerbergen();
        platform::LetQueueRun();
    }
    // Right and middle belong to the mouse convention; any other button is the left one.
    if (taste == Qt::RightButton || taste == Qt::MiddleButton)
        return;
    switch (k) {
    case Start:
        // Comes after the check for right and middle, so only a press that really starts stops the
        // scanner.
        if (LinienEinstellungen.BarCodeScanner == 1)
            emit BarcodeScannerStoppen();
        StartKnopfDruecken();
        break;
    case Zoom: ZoomKnopfdruecken(); break;
    case Druck:
        // This path skips DruckKnopfDruecken, so neither DruckEin nor a set
        // BedienfeldAktionenErsatz affects it.
        if (LinienEinstellungen.NeueScheibe != 0)
            NeueScheibeStarten();
        else
            DruckKnopfDruecken();
        break;
    case Match: MatchKnopfDruecken(); break;
    }
}

BedienfeldForm& Bedienfeld()
{
    // Never deleted, so references to the panel stay valid until the process ends.
    static BedienfeldForm* modul = new BedienfeldForm;
    return *modul;
}

void BedienfeldZuruecksetzen()
{
    // Does nothing before the first use of Bedienfeld(), as a panel made later starts in the
    // loaded state anyway.
    if (instanz)
        instanz->Zuruecksetzen();
}

} // namespace rux
