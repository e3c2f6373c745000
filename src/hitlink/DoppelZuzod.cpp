#include "hitlink/DoppelZuzod.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Berechnung.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <cmath>
#include <limits>

namespace rux {

namespace {

constexpr int FehlerUeberlauf = 6;
constexpr int FehlerDivisionDurchNull = 11;
constexpr int FehlerSchluesselVergeben = 457;

constexpr double Pi = 3.14159265;
// Reply latency of 200 ms in ticks.
constexpr double Latenz = 200.0 / TickMs;
// The back hit is continued this far (1/100 mm) beyond the back unit by the projection of
// the detailed hit telegrams.
constexpr double Projektion = 50000.0;

// Whole number of v, halves to even, as a 32-bit value; false on overflow.
bool ganz(double v, int32_t& out)
{
    if (!std::isfinite(v))
        return false;
    const double r = vb::RoundHalfEven(v);
    if (r < static_cast<double>(std::numeric_limits<int32_t>::min())
        || r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(r);
    return true;
}

// v as a Single; false when it does not fit.
bool single(double v, float& out)
{
    if (std::isnan(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(v);
    return true;
}

// Quotient a / b, failing like the system's division: 0 / 0 overflows, x / 0 divides by
// zero.
int teilen(double a, double b, double& out)
{
    if (b == 0.0)
        return a == 0.0 ? FehlerUeberlauf : FehlerDivisionDurchNull;
    out = a / b;
    return std::isfinite(out) ? 0 : FehlerUeberlauf;
}

QString zahl(float v) { return vb::CStr(v); }
QString zahl(int v) { return QString::number(v); }

} // namespace

int32_t TickAusHundertstel(int32_t Hundertstel, double SyncBasis)
{
    double sekunden = Hundertstel / 100.0 - SyncBasis;
    if (sekunden < -43200.0)
        sekunden += 86400.0;
    int32_t tick = 0;
    ganz(sekunden * 1000.0 / TickMs, tick);
    return tick;
}

// ---- ShotListe ---------------------------------------------------------------------------

ShotListe::Eintrag ShotListe::Item(const QString& Key) const
{
    for (const auto& [key, shot] : mEintraege)
        if (key == Key)
            return shot;
    return {};
}

bool ShotListe::Add(Eintrag Shot, const QString& Key)
{
    if (Item(Key))
        return false;
    mEintraege.emplace_back(Key, std::move(Shot));
    return true;
}

bool ShotListe::Remove(const QString& Key)
{
    for (auto it = mEintraege.begin(); it != mEintraege.end(); ++it) {
        if (it->first == Key) {
            mEintraege.erase(it);
            return true;
        }
    }
    return false;
}

bool ShotListe::Enthaelt(const Eintrag& Shot) const
{
    for (const auto& eintrag : mEintraege)
        if (eintrag.second == Shot)
            return true;
    return false;
}

std::vector<ShotListe::Eintrag> ShotListe::Schnappschuss() const
{
    std::vector<Eintrag> liste;
    liste.reserve(mEintraege.size());
    for (const auto& eintrag : mEintraege)
        liste.push_back(eintrag.second);
    return liste;
}

// ---- combined position -----------------------------------------------------------------

void DoubleZuzodTrefferCalc(float& XOut, float& YOut, float X1, float /*Y1*/, float X2, float Y2)
{
    const double DLXOffset = LinienEinstellungen.DLXOffset;
    const double DLZOffset = LinienEinstellungen.DLZOffset;

    int fehler = 0;
    [&] {
        const double t = static_cast<double>(X2) - (static_cast<double>(X1) - DLXOffset);
        double q = 0;
        if ((fehler = teilen(t, DLZOffset, q)))
            return;
        const double w = std::atan(q) * 180.0 / Pi;
        if (w >= 10.0 || w <= -10.0) {
            // Too steep for two views of one shot: take the back unit's hit as it is.
            XOut = X2;
            YOut = Y2;
            return;
        }
        // w in degrees shifts the coordinate as a plain number.
        const double y = X2 >= 0 ? static_cast<double>(Y2) - w : static_cast<double>(Y2) + w;
        const double s = std::tan(w * Pi / 180.0) * DLZOffset;
        const double x = static_cast<double>(X2) + s + w * s / DLZOffset;
        float xs = 0;
        float ys = 0;
        if (!single(x, xs) || !single(y, ys)) {
            fehler = FehlerUeberlauf;
            return;
        }
        XOut = xs;
        YOut = ys;
    }();
    if (fehler)
        Diagnose().Eintragen(3, QStringLiteral("Error in DoubleZuzodTrefferCalc - Err.Number=")
                                    + QString::number(fehler));
}

// ---- pairing -----------------------------------------------------------------------------

DoppelZuzod::DoppelZuzod(CfgDataTyp& cfg, uint8_t& linkAddress,
                         std::function<int32_t()> getSynchroniseTime,
                         std::function<void(uint8_t)> adresseAnzeigen)
    : mCfg(cfg)
    , mLinkAddress(linkAddress)
    , mGetSynchroniseTime(std::move(getSynchroniseTime))
    , mAdresseAnzeigen(std::move(adresseAnzeigen))
{
}

void DoppelZuzod::ShotListenLeeren()
{
    ShotListVorne.Leeren();
    ShotListHinten.Leeren();
    ShotListIndex = 1;
}

void DoppelZuzod::adresseWechseln(uint8_t Adresse)
{
    mLinkAddress = Adresse;
    mCfg.UnitAddress = Adresse;
    if (mAdresseAnzeigen)
        mAdresseAnzeigen(Adresse);
    LinienEinstellungen.Zieladresse = Adresse;
}

// Keeps the back unit's hit position (AktDaten) for the front unit's hit; a position
// beyond 32 bits keeps nothing.
bool DoppelZuzod::hintenMerken()
{
    int32_t x = 0;
    int32_t y = 0;
    if (!ganz(AktDaten.XEingabe, x) || !ganz(AktDaten.YEingabe, y))
        return false;
    HintenX = x;
    HintenY = y;
    return true;
}

void DoppelZuzod::protokollSchritt(const char* Marke)
{
    const QString trenner = QStringLiteral(" , ");
    Diagnose().Eintragen(16, QString::fromLatin1(Marke) + zahl(int(mCfg.UnitAddress)) + trenner
                                 + zahl(int(HintenX)) + trenner + zahl(int(HintenY)) + trenner
                                 + zahl(AktDaten.XEingabe) + trenner + zahl(AktDaten.YEingabe)
                                 + trenner + zahl(int(mCfg.FirstAddress)) + trenner
                                 + zahl(int(mCfg.SecondAddress)));
}

int DoppelZuzod::SaveHitDataDoppel(int32_t T)
{
    if (LinienEinstellungen.ZeitSync == 1) {
        // Keep the hit until its partner from the other unit arrives.
        auto shot = std::make_shared<clsShot>();
        if (int f = shot->setX(AktDaten.XEingabe))
            return f;
        if (int f = shot->setY(AktDaten.YEingabe))
            return f;
        if (int f = shot->setHitTime(T))
            return f;
        if (int f = shot->setIndex(ShotListIndex))
            return f;
        if (ShotListIndex == std::numeric_limits<int32_t>::max())
            return FehlerUeberlauf;
        ++ShotListIndex;
        ShotListe& liste = mLinkAddress == mCfg.FirstAddress ? ShotListHinten : ShotListVorne;
        if (!liste.Add(shot, shot->Schluessel()))
            return FehlerSchluesselVergeben;
        return 0;
    }

    if (mCfg.UnitAddress == mCfg.FirstAddress) {
        // Back unit: keep its position and poll the front unit for the second view.
        protokollSchritt("1 : ");
        adresseWechseln(mCfg.SecondAddress);
        if (!hintenMerken())
            return FehlerUeberlauf;
        protokollSchritt("2 : ");
        return 0;
    }

    // Front unit: combine with the kept back hit and go back to the back unit.
    protokollSchritt("3 : ");
    const float x1 = AktDaten.XEingabe;
    const float y1 = AktDaten.YEingabe;
    DoubleZuzodTrefferCalc(AktDaten.XEingabe, AktDaten.YEingabe, x1, y1,
                           static_cast<float>(HintenX), static_cast<float>(HintenY));
    adresseWechseln(mCfg.FirstAddress);
    protokollSchritt("4 : ");
    SchussUebergeben();
    return 0;
}

int DoppelZuzod::SaveDetHitDataDoppel()
{
    const bool zeitSync = LinienEinstellungen.ZeitSync == 1;
    if (mCfg.UnitAddress == mCfg.FirstAddress) {
        if (!hintenMerken())
            return FehlerUeberlauf;
        if (!zeitSync)
            mCfg.UnitAddress = mCfg.SecondAddress;
        return 0;
    }

    // Continue the line from the front hit through the back hit beyond the back unit.
    AktDaten.XEingabe = static_cast<float>(HintenX);
    double faktor = 0;
    if (int f = teilen(Projektion, LinienEinstellungen.DLZOffset, faktor))
        return f;
    const double y = static_cast<double>(HintenY)
        + (static_cast<double>(HintenY) - static_cast<double>(AktDaten.YEingabe)) * faktor;
    float ys = 0;
    if (!single(y, ys))
        return FehlerUeberlauf;
    AktDaten.YEingabe = ys;
    SchussUebergeben();
    if (!zeitSync)
        mCfg.UnitAddress = mCfg.FirstAddress;
    return 0;
}

void DoppelZuzod::verfall(ShotListe& Liste, int32_t Jetzt, const char* Seite)
{
    for (const auto& s : Liste.Schnappschuss()) {
        if (!Liste.Enthaelt(s))
            continue;
        const int64_t alter = int64_t(Jetzt) - int64_t(s->HitTime());
        QString text;
        // A hit stamped in the current tick, or a little ahead of it (the unit's clock
        // runs slightly ahead of the lane's), is fresh and waits for its partner: only a
        // hit far ahead means the link clock started again below it.
        if (alter >= -Verfallszeit) {
            if (alter <= Verfallszeit)
                continue;
            text = QStringLiteral("CheckDoubleZuzod-Timeout-");
        } else {
            // The link tick started again below the hit's tick: the hit can never pair.
            text = QStringLiteral("CheckDoubleZuzod-SyncOverflow-");
        }
        Liste.Remove(s->Schluessel());
        Diagnose().Eintragen(3, text + QString::fromLatin1(Seite) + QStringLiteral(": X=")
                                    + zahl(s->X()) + QStringLiteral("/Y=") + zahl(s->Y())
                                    + QStringLiteral(" , T=") + zahl(int(s->HitTime())));
    }
}

void DoppelZuzod::CheckDoubleZuzodShotList()
{
    const int32_t jetzt = mGetSynchroniseTime ? mGetSynchroniseTime() : 0;

    if (ShotListHinten.Leer() && ShotListVorne.Leer())
        return;

    if (!ShotListHinten.Leer() && !ShotListVorne.Leer()) {
        // Walk what the lists hold now; a shot paired or removed meanwhile is skipped (the
        // hit processing may let the message queue run between two pairs).
        const auto vorne = ShotListVorne.Schnappschuss();
        for (const auto& h : ShotListHinten.Schnappschuss()) {
            if (!ShotListHinten.Enthaelt(h))
                continue;
            for (const auto& v : vorne) {
                if (!ShotListVorne.Enthaelt(v))
                    continue;
                const int64_t abstand = int64_t(v->HitTime()) - int64_t(h->HitTime());
                if (abstand > PaarungsFenster || abstand < -PaarungsFenster)
                    continue;

                DoubleZuzodTrefferCalc(AktDaten.XEingabe, AktDaten.YEingabe, v->X(), v->Y(),
                                       h->X(), h->Y());
                int32_t tick = 0;
                int32_t sekunden = 0;
                if (!ganz(double(h->HitTime()) - Latenz, tick)
                    || !ganz(tick / (1000.0 / TickMs), sekunden)) {
                    Diagnose().Eintragen(
                        3, QStringLiteral("Error in CheckDoubleZuzodShotList - Err.Number=")
                            + QString::number(FehlerUeberlauf));
                    return;
                }
                AktDaten.TrefferTick = tick;
                AktDaten.TrefferZeit = static_cast<float>(sekunden) + AktDaten.SyncBasis;
                AktDaten.TrefferUhrzeit = SekundenZuZeit(AktDaten.TrefferZeit);

                ShotListHinten.Remove(h->Schluessel());
                ShotListVorne.Remove(v->Schluessel());
                Diagnose().Eintragen(3, QStringLiteral("CheckDoubleZuzod-Zuordnung: XV=")
                                            + zahl(v->X()) + QStringLiteral("/YV=") + zahl(v->Y())
                                            + QStringLiteral(" , TV=") + zahl(int(v->HitTime()))
                                            + QStringLiteral(" <=> "));
                Diagnose().Eintragen(3, QStringLiteral("CheckDoubleZuzod-Zuordnung: XH=")
                                            + zahl(h->X()) + QStringLiteral("/YH =") + zahl(h->Y())
                                            + QStringLiteral(", TH=") + zahl(int(h->HitTime())));
                SchussUebergeben();
                break;
            }
        }
    }

    verfall(ShotListVorne, jetzt, "Vorne");
    if (ShotListHinten.Leer())
        return;
    verfall(ShotListHinten, jetzt, "Hinten");
}

} // namespace rux
