#include "panel/Titelleiste.h"

#include "config/Einstellungen.h"
#include "config/Layout.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"

namespace rux {

TitelleisteForm::TitelleisteForm()
    : comLampe_(rux::Lampe::Gruen)
{
    // The design captions; the lane label keeps its text until the language texts give
    // it the lane's own.
    Uhr.Caption = QStringLiteral("Uhr");
    Linie.Caption = QStringLiteral("Linie 1");
    CountDown.Caption = QStringLiteral("CountDown");
    Schuetze.Caption = QStringLiteral("Linie1");
    instanz_ = this;

    // Load: the layout.
    TLInitialisieren();

    // The lamp follows the link after every poll tick; it repaints only on a change.
    frmMainForm& link = frmMain();
    connect(&link, &SerialLink::AnzeigeGeaendert, this, [this, &link] { ComLampeZeigen(link.shpComDisplay); });
}

TitelleisteForm::~TitelleisteForm()
{
    if (instanz_ == this)
        instanz_ = nullptr;
}

void TitelleisteForm::TLInitialisieren()
{
    // The sizes the lane layout gave the windows (twips); before the first layout the
    // bar's own design size.
    const double H = TitelleisteLayout.Hoehe > 0 ? TitelleisteLayout.Hoehe : 420;
    const double Wt = TitelleisteLayout.Breite > 0 ? TitelleisteLayout.Breite : 5880;
    layout_ = TLBerechnen(LinienEinstellungen.Modus, H, Wt, ScheibeLayout.Breite, AnzeigeLayout.Breite);
    hintergrund_ = layout_.Hintergrund;
    text_ = layout_.Text;
    comLampe_ = rux::Lampe::Rot;
    Uhr.Caption.clear();
    CountDown.Caption.clear();
    emit Angeordnet();
    emit Abgleichen();
}

void TitelleisteForm::FarbenSetzen(uint32_t BackColor, uint32_t ForeColor)
{
    hintergrund_ = BackColor;
    text_ = ForeColor;
    emit FarbenGeaendert();
}

void TitelleisteForm::ComLampeZeigen(rux::Lampe zustand)
{
    comLampe_ = zustand;
    emit ComLampeGeaendert();
}

TitelleisteForm& Titelleiste()
{
    static TitelleisteForm* modul = new TitelleisteForm;
    return *modul;
}

} // namespace rux
