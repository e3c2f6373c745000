#include "devices/KX90PC.h"

#include "config/Einstellungen.h"
#include "devices/QvZeilen.h"
#include "hitlink/frmMain.h"
#include "network/DutyList.h"
#include "shots/ProbeMatch.h"

namespace rux {

namespace {

// Queues Zeile for every lane of the group but the own one; with Band the own lane, when
// it lies in the range, advances its paper band instead.
void anSlaves(const QString& Zeile, bool Band = false)
{
    const LinienEinstellungenTyp& E = LinienEinstellungen;
    for (int n = E.ErsteLinie; n <= E.LetzteLinie; ++n) {
        // Lane numbers start at 0: below it, 10 + n would be the queue of another channel
        // (the range server, the card station, the lane's own master).
        if (n < 0)
            continue;
        DutyListe& queue = DutyList.Laden(10 + n);
        if (n != E.LinienNummer)
            queue.AddItem(Zeile);
        else if (Band)
            frmMain().PaperMovement = E.Papiervorschub_Aktiv;
    }
}

} // namespace

void KX90PCForm::Einzel2Slaves()
{
    anSlaves(QStringLiteral("7  Einzelner Betrieb"));
}

void KX90PCForm::Gemeinsam2Slaves()
{
    anSlaves(QStringLiteral("8  Gemeinsamer Betrieb"));
}

void KX90PCForm::Betrieb2Slaves()
{
    if (Betrieb == 0)
        Einzel2Slaves();
    else if (Betrieb == 1)
        Gemeinsam2Slaves();
}

void KX90PCForm::Data2Slaves()
{
    anSlaves(QStringLiteral("0  NOP"));
    anSlaves(QStringLiteral("1  HD,HS,HK,HW laden"));
}

void KX90PCForm::Program2Slaves()
{
    anSlaves(ProgrammZeile());
}

void KX90PCForm::Entsperren2Slaves()
{
    anSlaves(QStringLiteral("2  Slaves entsperren"));
}

void KX90PCForm::Match2Slaves()
{
    anSlaves(QStringLiteral("3  Match"));
}

void KX90PCForm::Probe2Slaves()
{
    anSlaves(QStringLiteral("4  Probe"));
}

void KX90PCForm::Bandvorschub2Slaves()
{
    anSlaves(QStringLiteral("5  Bandvorschub"), true);
}

void KX90PCForm::SerieNullen2Slaves()
{
    anSlaves(QStringLiteral("6  ") + QString::number(int(GestarteteSerien) - 1));
}

} // namespace rux
