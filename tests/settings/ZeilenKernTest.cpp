// The settings window's table without a window: every control and working copy has one
// row, and each row's stored setting goes into its working copy and, changed there, back
// into that setting alone.
#include "config/EinstellungenTabelle.h"
#include "ZeilenParameter.h"
#include "settings/Zeilen.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using rux::LinienEinstellungenTyp;
using rux::NetzwerkZeile;

using ruxtest::Speichern;
using ruxtest::Zeile;
using ruxtest::Zeilen;

TEST(NetzwerkZeilen, JedesSteuerelementUndJedeArbeitskopieHatEineZeile)
{
    std::set<std::string> namen;
    for (const NetzwerkZeile& z : rux::NetzwerkZeilen()) {
        EXPECT_TRUE(namen.insert(z.Steuerelement).second) << z.Steuerelement;
        EXPECT_EQ(rux::NetzwerkZeileVon(QLatin1String(z.Steuerelement)), &z);
        int gleich = 0;
        for (const NetzwerkZeile& andere : rux::NetzwerkZeilen())
            gleich += andere.Kopie == z.Kopie;
        EXPECT_EQ(gleich, 1) << z.Steuerelement << ": one working copy, one control";
    }
    EXPECT_EQ(rux::NetzwerkZeileVon(QStringLiteral("optDruckKnopfFunktion")), nullptr);
}

// Every key as the writer would put it (the record's fields that rux.ini holds).
QStringList Satz(LinienEinstellungenTyp satz)
{
    QStringList t;
    for (const rux::EinstellungsSchluessel& s : rux::EinstellungenTabelle())
        t << s.Schluessel + QLatin1Char('=') + rux::FeldText(satz, s);
    return t;
}

class ZeilenKernTest : public ::testing::TestWithParam<Zeile> {};

TEST_P(ZeilenKernTest, NurDieEigeneEinstellungAendertSich)
{
    const NetzwerkZeile& z = *GetParam().z;
    LinienEinstellungenTyp vorher{};
    Speichern(z, vorher, 7);
    rux::NetzwerkArbeitskopien k = rux::ArbeitskopienAusEinstellungen(vorher);
    const double kopie = rux::KopieLesen(z, k);
    if (const std::optional<double> gespeichert = rux::GespeichertLesen(z, vorher)) {
        EXPECT_EQ(kopie, rux::ArbeitswertAus(z.Um, *gespeichert));
    }
    ASSERT_TRUE(rux::KopieSetzen(z, k, kopie + 1));

    LinienEinstellungenTyp nachher = vorher;
    rux::ZeilenZurueckschreiben(k, nachher);

    LinienEinstellungenTyp erwartet = vorher;
    // Rows written by the window's own code, and the camera's boxes, stay as they were.
    const bool eigen = (z.Sonderfall & rux::EigenesZurueckschreiben)
        || std::holds_alternative<std::monostate>(z.Gespeichert);
    if (!eigen) {
        Speichern(z, erwartet, rux::GespeicherterWert(z.Um, kopie + 1));
        EXPECT_NE(rux::GespeichertLesen(z, nachher), rux::GespeichertLesen(z, vorher));
    }
    EXPECT_EQ(rux::GespeichertLesen(z, nachher), rux::GespeichertLesen(z, erwartet));
    EXPECT_EQ(Satz(nachher), Satz(erwartet));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, ZeilenKernTest, ::testing::ValuesIn(Zeilen()),
                         ruxtest::ZeilenName);

} // namespace
