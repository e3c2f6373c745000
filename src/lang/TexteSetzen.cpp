#include "lang/TexteSetzen.h"

#include "config/Fenster.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"

#include <QLabel>
#include <QPushButton>

namespace rux {

void Texte_Setzen_Hinweis()
{
    Form* f = Hinweis().Fenster();
    if (!f)
        return;
    if (auto* ok = f->findChild<QPushButton*>(QStringLiteral("Bestaetigen")))
        ok->setText(Sprache.Bestaetigen);
    if (auto* abbruch = f->findChild<QPushButton*>(QStringLiteral("Abrechen")))
        abbruch->setText(Sprache.Abbrechen);
}

namespace {

void knopfText(Form* f, const char* name, const QString& text)
{
    if (auto* k = f->findChild<QPushButton*>(QString::fromLatin1(name)))
        k->setText(text);
}

} // namespace

void Texte_Setzen_Menu()
{
    // Qt draws every text in Unicode: the character set of the language file has been
    // applied when its texts were decoded, so only the captions are set here.
    Form* f = Fenster::Suchen(QStringLiteral("Menu"));
    if (!f)
        return;
    f->setWindowTitle(Sprache.Menu_Form_Caption);
    knopfText(f, "Optionen", Sprache.Menu_Optionen);
    knopfText(f, "ProgrammAuswahl", Sprache.Menu_ProgrammAuswahl);
    knopfText(f, "LadeAlteDaten", Sprache.Menu_LadeAlteDaten);
    knopfText(f, "SysOp", Sprache.Menu_SysOp);
    knopfText(f, "cmdShutDown", Sprache.Menu_cmdShutDown);
    knopfText(f, "Schuss_Editor", Sprache.Menu_Schuss_Editor);
    knopfText(f, "MultiEditorTaste", Sprache.Menu_MultiEditorTaste);
    knopfText(f, "RUX_COM", Sprache.Menu_RUX_COM);
    knopfText(f, "Network", Sprache.Menu_Network);
    knopfText(f, "Schliessen", Sprache.Menu_Schliessen);
}

void Texte_Setzen_CodeSchloss()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("CodeSchloss")))
        f->setWindowTitle(Sprache.CodeSchloss_Form_Caption);
}

} // namespace rux
