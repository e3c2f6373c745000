#include "programme/Programm.h"

#include "config/Fenster.h"

namespace rux {

namespace {

// The programme-selection window until the programme selection is built: a window with
// the real name, so it can be shown, disabled, found and unloaded like the real one.
class ProgrammPlatzhalterFenster : public Form {
public:
    static constexpr const char* FormName = "Programm";
    ProgrammPlatzhalterFenster()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowTitle(QStringLiteral("Programmauswahl"));
        resize(Tw(6000), Tw(4000));
    }
};

} // namespace

Form& ProgrammForm::Fenster()
{
    return ::rux::Fenster::Laden<ProgrammPlatzhalterFenster>();
}

void ProgrammForm::SchliessenKnopf()
{
    ++SchliessenKnopfAufrufe;
    ::rux::Fenster::Unload(QString::fromLatin1(ProgrammPlatzhalterFenster::FormName));
}

void ProgrammZuruecksetzen()
{
    ProgrammAuswahlAktiv = 0;
    WaffenartIndexStart = 0;
    WaffenartIndex = 0;
    WaffenartNrStart = 0;
    WaffenartNr = 0;
    Kx90EinzelTraining = 0;
    ProjektorBildAktiv = 0;
}

} // namespace rux
