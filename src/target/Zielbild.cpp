// Hit-zone picture targets (kinds 1, 2, 6, 7): loading the target picture and its zone
// map, burning the hit markers into the working picture, scoring a hit by the zone map,
// and zooming, panning and saving the picture.
#include "target/Scheibe.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "platform/FileIo.h"
#include "platform/Lookup.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "target/Farbe.h"
#include "target/Trefferzonen.h"

#include <QBuffer>
#include <QImageReader>
#include <cerrno>
#include <cmath>

namespace rux {

namespace {

bool IstZielbildArt(int art)
{
    return art == 1 || art == 2 || art == 6 || art == 7;
}

bool IstUniversal(int art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

KartenMass aktuelleKarte()
{
    return {DefZahl(AktScheibe.KartonBreite), DefZahl(AktScheibe.KartonHoehe), DefZahl(AktScheibe.OffsetX),
            DefZahl(AktScheibe.OffsetY)};
}

} // namespace

bool ZielbildGroesseZulaessig(QSize Groesse)
{
    return Groesse.width() > 0 && Groesse.height() > 0 && Groesse.width() <= ZielbildMaxSeite
           && Groesse.height() <= ZielbildMaxSeite
           && static_cast<qint64>(Groesse.width()) * Groesse.height() <= ZielbildMaxPixel;
}

BegrenztesBild BildBegrenztLesen(const QString& Pfad, bool InhaltEntscheidet)
{
    BegrenztesBild b;
    QImageReader leser(Pfad);
    leser.setDecideFormatFromContent(InhaltEntscheidet);
    // (A bitmap stored top down gives its height negative.)
    b.angegeben = QSize(std::abs(leser.size().width()), std::abs(leser.size().height()));
    if (!b.angegeben.isEmpty() && !ZielbildGroesseZulaessig(b.angegeben)) {
        b.zuGross = true;
        return b;
    }
    // 8 bytes a pixel: the widest format a reader hands back.
    leser.setAllocationLimit(static_cast<int>((ZielbildMaxPixel * 8) >> 20));
    b.bild = leser.read();
    if (!b.bild.isNull() && !ZielbildGroesseZulaessig(b.bild.size())) {
        b.angegeben = b.bild.size();
        b.bild = QImage();
        b.zuGross = true;
        return b;
    }
    if (b.bild.isNull())
        b.fehler = leser.errorString();
    return b;
}

QImage ZielbildDateiLesen(const QString& Ordner, const QString& Name)
{
    // The folder may be a stored server folder in its Windows form.
    const QString pfad = platform::SafeJoin(platform::MapPath(Ordner), Name);
    if (pfad.isEmpty()) {
        Diagnose().Eintragen(0, QStringLiteral("Zielbild: kein gueltiger Dateiname: ") + Name);
        return {};
    }
    // A picture beyond what a target can show is refused before it is read, not taken at
    // the header's word.
    BegrenztesBild b = BildBegrenztLesen(pfad);
    if (b.zuGross) {
        Diagnose().Eintragen(0, QStringLiteral("Zielbild zu gross, nicht geladen: ") + pfad + QStringLiteral(" (")
                                    + QString::number(b.angegeben.width()) + QLatin1Char('x')
                                    + QString::number(b.angegeben.height()) + QLatin1Char(')'));
        return {};
    }
    if (b.bild.isNull())
        Diagnose().Eintragen(0, QStringLiteral("Zielbild nicht geladen: ") + pfad + QStringLiteral(" (") + b.fehler
                                    + QLatin1Char(')'));
    return std::move(b.bild);
}

// ---- loading and showing ----------------------------------------------------------------

QString ScheibeForm::zielbildOrdner() const
{
    // A programme set from outside takes its pictures from the stored result-server folder,
    // or from the working one when that cannot be reached.
    if (ProgrammGesperrt == -1) {
        const QString gespeichert = platform::MapPath(LinienEinstellungen.NetzwerkPfad);
        if (!gespeichert.isEmpty() && platform::LookupFolder(gespeichert) == platform::Lookup::Found)
            return gespeichert;
        return platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv);
    }
    return platform::ProgramFolder();
}

void ScheibeForm::TrefferZonenScheibe_Laden(const QString& pPfad)
{
    const QString name = DefText(AktScheibe.HinterGrundBildDatei);
    if (name.isEmpty())
        return;
    const QString hz = QStringLiteral("HZ_") + name;

    // The working picture is drawn on, so it is kept in a format a painter takes; the
    // zone map is read as it was loaded, so its colours stay exact.
    QImage bild = ZielbildDateiLesen(pPfad, LinienEinstellungen.TrefferZone != 0 ? hz : name);
    if (!bild.isNull() && bild.format() != QImage::Format_RGB32)
        bild = bild.convertToFormat(QImage::Format_RGB32);
    Zielbild.Picture = std::move(bild);
    const KartenMass karte = aktuelleKarte();
    Zielbild.ScaleWidth = karte.KartonBreite;
    Zielbild.ScaleHeight = karte.KartonHoehe;

    ZoomLeft = 0;
    ZoomTop = 0;
    ZoomWidth = Zielbild.ScaleWidth;
    ZoomHeight = Zielbild.ScaleHeight;
    ZoomIndex = 0;

    Hardcopy.Picture = Zielbild.Picture;
    Hardcopy.ScaleWidth = Zielbild.ScaleWidth;
    Hardcopy.ScaleHeight = Zielbild.ScaleHeight;
    darstellungEinpassen(Zielbild.Picture.width(), Zielbild.Picture.height());
    ZielBild_Darstellung->SetPicture(Hardcopy.Picture);

    Hitzone.Picture = ZielbildDateiLesen(platform::ProgramFolder(), hz);
    Hitzone.ScaleWidth = Zielbild.ScaleWidth;
    Hitzone.ScaleHeight = Zielbild.ScaleHeight;

    Hitzone.Visible = false;
    Zielbild.Visible = false;
}

void ScheibeForm::darstellungEinpassen(double w, double h)
{
    const QRectF r = Einpassen(ScheibenFeld, RandBreite, w, h);
    platzieren(*ZielBild_Darstellung, r.left(), r.top(), r.width(), r.height());
}

void ScheibeForm::TrefferZonenScheibe_darstellen(int16_t pMode)
{
    ZielBild_Darstellung->show();
    if (!Hardcopy.Picture.isNull())
        ZielBild_Darstellung->SetPicture(Hardcopy.Picture);

    const int index = AktDaten.LetzterIndex();
    const uint8_t trefferZone = LinienEinstellungen.TrefferZone;
    if (mZielbildNeuLaden == -1 || pMode == 1 || trefferZone != TrefferZoneGeladen) {
        TrefferZonenScheibe_Laden(zielbildOrdner());
        TrefferZoneGeladen = trefferZone;
        // One drawing of the markers 0..Index leaves the same picture as one per shot.
        if (index >= 0)
            TrefferAufZielbildZeichnen(index);
        if (mZielbildNeuLaden == -1) {
            mZielbildNeuLaden = 0;
            ZielbildZoomen();
        }
    } else if (index >= 0) {
        TrefferAufZielbildZeichnen(index);
    }
}

void ScheibeForm::TrefferAufZielbildZeichnen(int N)
{
    if (Zielbild.Picture.isNull() || !(Zielbild.ScaleWidth > 0) || !(Zielbild.ScaleHeight > 0))
        return;
    N = std::min(N, AktDaten.LetzterIndex());
    if (N < 0)
        return;
    const LinienEinstellungenTyp& e = LinienEinstellungen;

    // The crop and the display let go of a picture they share with the working picture,
    // so the markers are drawn in place; both take it again below.
    if (Hardcopy.Picture.constBits() == Zielbild.Picture.constBits())
        Hardcopy.Picture = QImage();
    if (ZielBild_Darstellung->Picture().constBits() == Zielbild.Picture.constBits())
        ZielBild_Darstellung->SetPicture(QImage());

    Zeichnung& z = zielbildMaler_;
    z.BildUebernehmen(std::move(Zielbild.Picture));
    z.Skala(Zielbild.ScaleWidth, Zielbild.ScaleHeight);
    z.DrawWidth = 1;
    z.ForeColor = 0xFFFFu;
    z.FillStyle = Zeichnung::Voll;
    z.SetFontName(QStringLiteral("Arial"));

    const double radius = DefZahl(AktWaffe.AnzeigeRadius);
    const double offX = DefZahl(AktScheibe.OffsetX);
    const double offY = DefZahl(AktScheibe.OffsetY);
    const int auswahl = static_cast<int>(AktDaten.MarkSchuss);
    uint32_t fuellung = 0;
    uint32_t rand = 0;
    double px = 0, py = 0;
    const auto marke = [&] {
        z.FillColor = fuellung;
        z.ForeColor = rand;
        z.Circle(px, py, radius + 3);
        z.Circle(px, py, radius + 1);
    };

    for (int i = 0; i <= N; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == auswahl) {
            fuellung = FarbNummer(e.FarbeMarkTreffer);
            rand = FarbNummer(e.FarbeMarkTrefferRand);
        } else if (e.ErgMarkeZeigen != 1) {
            fuellung = FarbNummer(e.FarbeAllerTreffer);
            rand = FarbNummer(e.FarbeAllerTrefferRaender);
        } else {
            // A friend hit of the double target unit is negative: its fill is by its size.
            const double w = vb::Int(std::fabs(static_cast<double>(AktDaten.Ringwert[k])));
            const int v = std::isfinite(w) && w >= 0 && w <= 12 ? static_cast<int>(w) : 0;
            fuellung = FarbNummer(e.FarbeErgMarke[v]);
            rand = FarbNummer(e.FarbeAllerTrefferRaender);
        }
        px = AktDaten.X_Pos[k] + offX + Zielbild.ScaleWidth / 2;
        py = Zielbild.ScaleHeight / 2 - (AktDaten.Y_Pos[k] + offY);
        marke();
        // The newest shot is never numbered; the number starts at the disc's centre.
        if (e.NummerierteTreffer == 1 && i < N) {
            z.ForeColor = fuellung;
            z.SetFontSize(10);
            // The number starts on the disc it numbers, in the disc's colour: its halo
            // keeps it readable there.
            z.TextUmrandung = true;
            z.Print(QLatin1Char(' ') + QString::number(i + 1));
            z.TextUmrandung = false;
        }
    }
    if (e.AktTrefferHerausheben == 1) {
        fuellung = FarbNummer(e.FarbeAktTreffer);
        rand = FarbNummer(e.FarbeAktTrefferRand);
    }
    marke();

    Zielbild.Picture = z.BildAbgeben();
    ZoomStufeAuffrischen();
}

// ---- scoring ---------------------------------------------------------------------------

bool ScheibeForm::HitDetection(float& X, float& Y, int16_t TrefferNummer, int16_t& Ergebnis)
{
    (void)TrefferNummer;
    if (Hitzone.Picture.isNull())
        return false;
    const double wr = DefZahl(AktWettbewerb.WertungsRadius);
    const double r = wr >= 0 ? wr : DefZahl(AktWaffe.AnzeigeRadius);
    int v = ZonenWertung(Hitzone.Picture, aktuelleKarte(), X, Y, r);

    const int art = DefGanz(AktScheibe.ScheibenArt);
    if (art == 1 && v > 0)
        emit KSTScheibeRunter();
    if (art == 6 && v > 0) {
        // The mirror's colour: green a friend (the hit counts negative), white down or away
        // (the hit counts 0).
        const int16_t seite = AktDaten.XEingabe >= 0 ? 1 : 0;
        const uint32_t farbe = DZORMSpiegelFarbe ? DZORMSpiegelFarbe(seite) : 0;
        if (farbe == 0xFF00u)
            v = -v;
        else if (farbe == 0xFFFFFFu)
            v = 0;
        const uint8_t modus = seite == 1 ? LinienEinstellungen.ZORM1Mode : LinienEinstellungen.ZORM0Mode;
        if (modus == 0)
            emit DZORMScheibeRunter(seite);
        else if (modus == 1)
            emit DZORMScheibeWeg(seite);
    }

    Hitzone.Visible = false;
    TrefferAufZielbildZeichnen(AktDaten.LetzterIndex());
    Hardcopy_CaptureClientRegion(ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight);
    Zielbild.Visible = false;
    Ergebnis = static_cast<int16_t>(v);
    return true;
}

// ---- zoom and pan -------------------------------------------------------------------------

void ScheibeForm::ZielbildZoomen()
{
    ZielBild_Darstellung->hide();
    const ZoomFensterMass f = ZoomSchritt(ZoomIndex, DefGanz(AktScheibe.ZoomLevels), Zielbild.ScaleWidth,
                                          Zielbild.ScaleHeight);
    ZoomLeft = f.Left;
    ZoomTop = f.Top;
    ZoomWidth = f.Width;
    ZoomHeight = f.Height;
    if (ZoomLeft == 0 && ZoomTop == 0 && ZoomWidth == Zielbild.ScaleWidth && ZoomHeight == Zielbild.ScaleHeight) {
        Hardcopy.Picture = Zielbild.Picture;
        Hardcopy.ScaleWidth = Zielbild.ScaleWidth;
        Hardcopy.ScaleHeight = Zielbild.ScaleHeight;
    } else {
        {
            // A hit that arrives meanwhile waits for the running one.
            SchussWarteschlangenLauf lauf;
            platform::LetQueueRun();
        }
        Hardcopy_CaptureClientRegion(ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight);
    }
    ZielBild_Darstellung->SetPicture(Hardcopy.Picture);
    darstellungEinpassen(ZoomWidth, ZoomHeight);
    Hardcopy.Visible = false;
    ZielBild_Darstellung->show();
}

void ScheibeForm::ZoomStufeAuffrischen()
{
    ZoomIndex = static_cast<int16_t>(ZoomIndex + 1);
    ZielbildZoomen();
}

void ScheibeForm::ZielbildRuecken(int16_t pVektorIndex)
{
    const int i = std::clamp<int>(pVektorIndex, 0, 8);
    const ZoomFensterMass f = ZoomRuecken({ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight}, PanRichtungX[i], PanRichtungY[i],
                                          Zielbild.ScaleWidth, Zielbild.ScaleHeight);
    ZoomLeft = f.Left;
    ZoomTop = f.Top;
    Hardcopy_CaptureClientRegion(ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight);
    ZielBild_Darstellung->SetPicture(Hardcopy.Picture);
    darstellungEinpassen(ZoomWidth, ZoomHeight);
    ZielBild_Darstellung->show();
}

void ScheibeForm::Richtung_MouseDown(int Index)
{
    const int art = DefGanz(AktScheibe.ScheibenArt);
    if (IstZielbildArt(art)) {
        ZielbildRuecken(static_cast<int16_t>(Index));
        return;
    }
    const int i = std::clamp(Index, 0, 8);
    const double links = RandBreite;
    const double rechts = static_cast<double>(RandBreite) + ScheibenFeld;
    ZentrumX = std::clamp(ZentrumX + PanRichtungX[i] * static_cast<double>(PanSchritt), links, rechts);
    ZentrumY = std::clamp(ZentrumY + PanRichtungY[i] * static_cast<double>(PanSchritt), links, rechts);
    if (IstUniversal(art)) {
        Bild.Cls();
        UniversalTarget_darstellen(static_cast<int16_t>(i));
        emit BildGeaendert();
    } else {
        Scheiben_Aufbau();
    }
}

bool ScheibeForm::ExternalZoom(double& ZoomStufe)
{
    const double l = std::isfinite(ZoomStufe) ? vb::RoundHalfEven(ZoomStufe) : -1;
    if (!(l >= 0 && l <= 25)) {
        Diagnose().Eintragen(0, QStringLiteral("Zoomstufe abgelehnt: ") + vb::CStr(ZoomStufe));
        return false;
    }
    const int stufe = static_cast<int>(l);
    ZoomStufe = stufe - 1;
    uint8_t& flagge = LinienEinstellungen.ZoomStufe[stufe];
    const uint8_t gemerkt = flagge;
    flagge = 1;
    // The flag is put back however the zoom ends.
    struct Zurueck {
        uint8_t& f;
        uint8_t w;
        ~Zurueck() { f = w; }
    } zurueck{flagge, gemerkt};
    ZoomIndex = static_cast<int16_t>(stufe - 1);
    AutoZoomBerechnen(-1);
    return true;
}

bool ScheibeForm::ZielbildSpeichern()
{
    const QString ordner = platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv);
    const QString name = QStringLiteral("Bild") + QString::number(LinienEinstellungen.LinienNummer) + QStringLiteral(".bmp");
    const QString pfad = platform::SafeJoin(ordner, name);
    const QImage bild = ZielBild_Darstellung->Picture();
    QString fehler;
    if (bild.isNull()) {
        fehler = QStringLiteral("kein Bild");
    } else if (pfad.isEmpty()) {
        fehler = QStringLiteral("kein Ordner");
    } else {
        // A Windows bitmap of 24 bits a pixel, as the range server reads it. Made whole in
        // memory first: the file is replaced in one step with every write checked, so a
        // full share never leaves a cut picture in place of the last one.
        QByteArray bytes;
        QBuffer puffer(&bytes);
        if (!puffer.open(QIODevice::WriteOnly) || !bild.convertToFormat(QImage::Format_RGB888).save(&puffer, "BMP")) {
            fehler = QStringLiteral("BMP nicht erzeugt");
        } else {
            errno = 0;
            if (!platform::ReplaceFile(pfad, bytes, false)) {
                const int e = errno;
                fehler = platform::ErrorText(e);
            }
        }
    }
    if (!fehler.isEmpty()) {
        Diagnose().Eintragen(0, QStringLiteral("Zielbild nicht gespeichert: ") + ordner + QLatin1Char('/') + name
                                    + QStringLiteral(" (") + fehler + QLatin1Char(')'));
        return false;
    }
    return true;
}

} // namespace rux
