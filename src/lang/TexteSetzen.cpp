#include "lang/TexteSetzen.h"

#include "config/Fenster.h"
#include "config/Hinweis.h"
#include "lang/SprachTabelle.h"
#include "lang/Sprache.h"
#include "panel/Anzeige.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <map>
#include <QLabel>
#include <QPushButton>

namespace rux {

namespace {

// Puts the texts of one section on the window: its title and the captions of the buttons
// and labels the table names, in the table's order. Qt draws every text in Unicode: the
// character set of the language file was applied when its texts were decoded, so no font
// is touched here.
void AbschnittSetzen(Form* f, const char* abschnitt)
{
    for (const SprachSchluessel& s : SprachSchluesselTabelle()) {
        if (qstrcmp(s.Abschnitt, abschnitt) != 0 || !s.Text)
            continue;
        const QString& text = s.Text(Sprache);
        if (s.Ziel == SprachZiel::Titel) {
            f->setWindowTitle(text);
        } else if (s.Ziel == SprachZiel::Text && s.Index < 0) {
            const QString name = QString::fromLatin1(s.Steuerelement);
            if (auto* knopf = f->findChild<QAbstractButton*>(name))
                knopf->setText(text);
            else if (auto* schild = f->findChild<QLabel*>(name))
                schild->setText(text);
        }
    }
}

} // namespace

QString SteuerelementName(const char* Steuerelement, int Index)
{
    QString name = QString::fromLatin1(Steuerelement);
    if (Index >= 0)
        name += QString::number(Index);
    return name;
}

void TexteAufSteuerelemente(QWidget& f, int Lader, bool Vorgaben)
{
    for (const SprachSchluessel& s : SprachSchluesselTabelle()) {
        if (s.Lader != Lader || !s.Text)
            continue;
        const QString text = Vorgaben ? QString::fromLatin1(s.Vorgabe) : s.Text(Sprache);
        if (s.Ziel == SprachZiel::Titel) {
            f.setWindowTitle(text);
        } else if (s.Ziel == SprachZiel::Text) {
            const QString name = SteuerelementName(s.Steuerelement, s.Index);
            if (auto* knopf = f.findChild<QAbstractButton*>(name))
                knopf->setText(text);
            else if (auto* schild = f.findChild<QLabel*>(name))
                schild->setText(text);
            else if (auto* rahmen = f.findChild<QGroupBox*>(name))
                rahmen->setTitle(text);
        }
    }
}

QStringList ListenTexte(const char* Abschnitt, const char* Liste)
{
    std::map<int, QString> eintraege;
    for (const SprachSchluessel& s : SprachSchluesselTabelle())
        if (s.Ziel == SprachZiel::Eintrag && qstrcmp(s.Abschnitt, Abschnitt) == 0
            && qstrcmp(s.Steuerelement, Liste) == 0)
            eintraege[s.Index] = s.Text(Sprache);
    QStringList texte;
    for (const auto& [index, text] : eintraege)
        texte.append(text);
    return texte;
}

void ListeNeuFuellen(QComboBox& Liste, const QStringList& Texte, int Auswahl)
{
    const QSignalBlocker stumm(Liste);
    Liste.clear();
    Liste.addItems(Texte);
    Liste.setCurrentIndex(Auswahl >= 0 && Auswahl < Texte.size() ? Auswahl : -1);
}

void Texte_Setzen_Anzeige()
{
    // The results panel puts its own captions; the title bar and the control panel take
    // theirs once they are localised.
    if (Fenster::IsLoaded(QStringLiteral("Anzeige")))
        Anzeige().TexteSetzen();
}

void Texte_Setzen_Hinweis()
{
    Form* f = Hinweis().Fenster();
    if (!f)
        return;
    if (auto* ok = f->findChild<QPushButton*>(QStringLiteral("Bestaetigen")))
        ok->setText(Sprache.Hinweis.Bestaetigen);
    if (auto* abbruch = f->findChild<QPushButton*>(QStringLiteral("Abrechen")))
        abbruch->setText(Sprache.Hinweis.Abbrechen);
}

void Texte_Setzen_Menu()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("Menu")))
        AbschnittSetzen(f, "Menu");
}

void Texte_Setzen_CodeSchloss()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("CodeSchloss")))
        f->setWindowTitle(Sprache.CodeSchloss.Form_Caption);
}

} // namespace rux
