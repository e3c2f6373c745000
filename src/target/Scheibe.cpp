/*
 * Redraws the target view, lays out its margin and resets its state. A redraw fits the image to
 * the window, lets the target kind choose the drawing path, adds captions and readout, and only
 * then signals the window. The layout starts from the card width and lets the automatic zoom
 * settle the scale before it places the arrow buttons; captions and readout take their places from
 * those buttons. Centre, visible width and margin are shared values outside the class, so the
 * reset has to clear them as well as the view object.
 */
#include "target/Scheibe.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Berechnung.h"
#include "lang/Sprache.h"
#include "panel/Bedienfeld.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"
#include "target/Masseinheit.h"

#include <cmath>
#include <vector>

namespace rux {

namespace {

// The decimal a Single stands for (123.45 stored as 123.449997 is 123.45).
double Dezimal(float v)
{
    // The detour through text drops the binary tail that widening v directly would keep. Val takes
    // only the point as decimal sign, hence CStrPoint.
    return vb::Val(vb::CStrPoint(v));
}

} // namespace

void ScheibeForm::PanZuruecksetzen()
{
    ZentrumX = MittelPunkt;
    ZentrumY = MittelPunkt;
    Scheiben_Aufbau();
}

// ---- redraw -----------------------------------------------------------------------------

void ScheibeForm::Scheiben_Aufbau()
{
    bildAngleichen();
    const int art = DefGanz(AktScheibe.ScheibenArt);
    switch (art) {
    case 0:
    case 3:
    case 4:
    case 5:
        EbenenZeichnen(art);
        break;
    case 1:
    case 2:
    case 6:
    case 7:
        Bild.Cls();
        TrefferZonenScheibe_darstellen(0);
        if (art == 1)
            Bedienfeld().KST_Knopf();
        else if (art == 6)
            Bedienfeld().dZORM_Knopf();
        break;
    case 2000:
    case 2100:
    case 3000:
    case 3100:
        Bild.Cls();
        UniversalTarget_darstellen(-1);
        break;
    default:
        // No Cls here: RingScheibeZeichnen fills the target field itself and its mask repaints the
        // margin.
        RingScheibeZeichnen();
        break;
    }
    // The captions must follow the target, whose margin mask would otherwise cover them.
    Rand_Beschriftung();
    Bild.EbenenEnde();
    KoordinatenAusgabe();
    emit BildGeaendert();
}

void ScheibeForm::EbenenZeichnen(int Art)
{
    // In layers: what the last redraw drew alike stays, only what changed is drawn (see
    // Zeichnung::EbenenCls); the pixels are those of the full redraw.
    Bild.EbenenCls();
    RingScheibeZeichnen();
    if (Art == 4)
        StatistikOSPBerechnen();
}

void ScheibeForm::KnoepfeBerrechnen()
{
    // Without a card width (the built-in target of a first start) the unzoomed width the
    // start-up set stays: a width of 0 would leave the view without a scale.
    const double karton = DefZahl(AktScheibe.KartonBreite);
    SichtBreite = karton > 0 ? karton : SichtBreiteBasis;
    SichtBreiteBasis = SichtBreite;
    FlaecheProzent = 90;
    // Gives 5: the field takes 90 percent and the margin 5 on either side.
    RandProzent = static_cast<int16_t>(vb::Int((100 - FlaecheProzent) / 2.0));
    ZoomIndex = 0;
    AutoZoomBerechnen(-1);

    // These places are read only after AutoZoomBerechnen, because the zoom step it picks decides
    // the scale they are measured in.
    const double rand = RandBreite;
    const double m = MittelPunkt - vb::Int(RandBreite / 2.0);
    const double e = SichtBreite - RandBreite;
    // Clockwise from the top left corner: even indices are the corners, odd ones the middles of
    // the sides. Rand_Beschriftung relies on this numbering.
    const double platz[8][2] = {{0, 0}, {m, 0}, {e, 0}, {e, m}, {e, e}, {m, e}, {0, e}, {0, m}};
    for (int i = 0; i < 8; ++i)
        platzieren(Richtung(i), platz[i][0], platz[i][1], rand, rand);

    const RichtungKnopf& ecke = Richtung(0);
    // The button's place is converted back from pixels to scale units, which needs a scale. The
    // readout then starts at the lower right corner of button 0.
    if (ScaleWidth > 0 && ScaleHeight > 0)
        platzieren(*pbxKoordinaten, LeftVon(ecke) + WidthVon(ecke), TopVon(ecke) + HeightVon(ecke),
                   WidthVon(*pbxKoordinaten), HeightVon(*pbxKoordinaten));
    pbxKoordinaten->setVisible(LinienEinstellungen.Koordinaten == 1);
}

void ScheibeForm::Rand_Beschriftung()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const struct {
        uint8_t an;
        int knopf;
        QString text;
    } beschriftungen[] = {
        {e.DisziplinAnzeige, 0, DefText(AktWettbewerb.Bezeichnung)},
        {e.ProbeMatchAnzeige, 1, ProbeAktiv() ? Sprache.Bedienfeld.Probe : Sprache.Bedienfeld.Match},
        {e.ScheibeAnzeige, 6, DefText(AktScheibe.Bezeichnung)},
        {e.WaffenAnzeige, 5, DefText(AktWaffe.Bezeichnung)},
    };
    for (const auto& b : beschriftungen) {
        if (b.an != 1)
            continue;
        const RichtungKnopf& anker = Richtung(b.knopf);
        Bild.CurrentX = LeftVon(anker) + 1.1 * WidthVon(anker);
        Bild.CurrentY = TopVon(anker) + 0.1 * HeightVon(anker);
        // The ring numbers leave their own font size behind, so size and boldness are set here.
        Bild.SetFontSize(12);
        Bild.SetFontBold(true);
        Bild.ForeColor = FarbCode(e.BedienfeldFarbe);
        Bild.Print(b.text);
    }
}

void ScheibeForm::KoordinatenAusgabe()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.Koordinaten != 1) {
        pbxKoordinaten->hide();
        return;
    }
    pbxKoordinaten->show();
    pbxKoordinaten->GroesseAngleichen();
    Zeichnung& z = pbxKoordinaten->Bild;
    // Cleared before the tests below, so that without a valid selected shot the box is empty and
    // does not keep old coordinates.
    z.Cls();
    pbxKoordinaten->Refresh();
    if (AktDaten.Index < 0)
        return;
    const int i = static_cast<int>(AktDaten.MarkSchuss);
    if (!SchussDaten::GueltigesElement(i))
        return;
    QString einheit;
    const double x = InMassEinheit(Dezimal(AktDaten.X_Pos[static_cast<std::size_t>(i)]), e.MassEinheit, einheit);
    const double y = InMassEinheit(Dezimal(AktDaten.Y_Pos[static_cast<std::size_t>(i)]), e.MassEinheit, einheit);
    z.Print(QStringLiteral("X/W : ") + vb::CStr(x) + QLatin1Char(' ') + einheit);
    z.Print(QStringLiteral("Y/E : ") + vb::CStr(y) + QLatin1Char(' ') + einheit);
}

void ScheibeZuruecksetzen()
{
    ZoomIndex = 0;
    SichtBreite = 0;
    // With this at 0 too, KnoepfeBerrechnen has no width to fall back on: until a card width or a
    // new start value is set, the view has no scale.
    SichtBreiteBasis = 0;
    BezugsRingFaktor = 0;
    FlaecheProzent = 0;
    RandProzent = 0;
    ScheibeDruckLayout = 0;
    AktScheibenIndex = 0;
    ZielbildBasisDatei = QString{};
    PanRichtungX = std::array<int16_t, 9>{};
    PanRichtungY = std::array<int16_t, 9>{};
    UniversalObjektEbeneVergessen();
    // The window itself stays loaded; its print mode starts afresh.
    {
        ScheibeForm* f = &Scheibe();
        f->Ausdruck = false;
        f->mZielbildNeuLaden = 0;
        // This value differs from both settings, 0 and 1, so the next display of a picture target
        // loads its pictures again.
        f->TrefferZoneGeladen = ScheibeForm::KeineTrefferZoneGeladen;
        f->Picture = QImage();
        f->Zielbild = {};
        f->Hitzone = {};
        f->Hardcopy = {};
        f->Zielbild1 = {};
        f->Zielbild2 = {};
        for (int i = 0; i < 2; ++i) {
            f->lbxScheibe[i].clear();
            f->lbxObjekte[i].clear();
            f->lbxAuswertung[i].clear();
            f->lbxZoomLevels[i].clear();
        }
        f->ZielBild_Darstellung->SetPicture(QImage());
        f->ZoomLeft = f->ZoomTop = f->ZoomWidth = f->ZoomHeight = 0;
        // The margin layout moves the readout and keeps its size, so a size it lost once
        // would stay lost: it starts again as loaded.
        f->pbxKoordinaten->setGeometry(ScheibeForm::KoordinatenAnfang());
        f->pbxKoordinaten->hide();
    }
}

} // namespace rux
