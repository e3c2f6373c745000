#include "lang/fenster/TexteSetzen.h"

#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "config/fenster/TexteEinpassen.h"
#include "lang/SprachTabelle.h"
#include "lang/Sprache.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "programme/fenster/Options.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <map>

namespace rux {

QString SteuerelementName(const char* Steuerelement, int Index)
{
    QString name = QString::fromLatin1(Steuerelement);
    if (Index >= 0)
        name += QString::number(Index);
    return name;
}

namespace {

// The captions of the keys for which waehlen is true.
template <class W>
void SchluesselAufSteuerelemente(QWidget& f, bool Vorgaben, W&& waehlen)
{
    for (const SprachSchluessel& s : SprachSchluesselTabelle()) {
        if (!s.Text || !waehlen(s))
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
    // A language's caption may be longer than the design's: its control keeps its place
    // and size, the font gives way.
    BeschriftungenEinpassen(f);
}

// The delete and clear keys of a name keyboard's number block show the texts of their
// twins in the letter block.
void NummernblockZwillinge(QWidget& f, const QString& Loeschen, const QString& Neu)
{
    const std::pair<const char*, const QString*> zwillinge[] = {{"Taste37", &Loeschen}, {"Taste48", &Neu}};
    for (const auto& [name, text] : zwillinge)
        if (auto* k = f.findChild<QAbstractButton*>(QLatin1String(name)))
            k->setText(*text);
}

} // namespace

void TexteAufSteuerelemente(QWidget& f, int Lader, bool Vorgaben)
{
    SchluesselAufSteuerelemente(f, Vorgaben, [Lader](const SprachSchluessel& s) { return s.Lader == Lader; });
}

void AbschnittAufSteuerelemente(QWidget& f, const char* Abschnitt)
{
    SchluesselAufSteuerelemente(f, false,
                                [Abschnitt](const SprachSchluessel& s) { return qstrcmp(s.Abschnitt, Abschnitt) == 0; });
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
    // Qt draws every text in Unicode: the language's character set was applied when the
    // file was decoded, so no font is touched here.
    if (Fenster::IsLoaded(QString::fromLatin1(AnzeigeForm::FormName)))
        Anzeige().TexteSetzen();
    // The title bar's module keeps its captions for the whole run: a window loaded later
    // shows them in the language in force.
    TitelleisteForm& t = Titelleiste();
    t.Linie.Caption = LinienBeschriftung();
    t.Schuetze.Caption = t.Linie.Caption;
    t.Abgleichen();
    if (Bedienfeld().FensterGeladen())
        Bedienfeld().KnopfOberFlaechen_Laden();
}

void Texte_Setzen_Hinweis()
{
    // The two button captions only: each message brings its own title and text.
    if (Form* f = Fenster::Suchen(QStringLiteral("Hinweis")))
        TexteAufSteuerelemente(*f, 9);
}

void Texte_Setzen_Menu()
{
    // Only captions: which buttons the menu shows is the menu's own business.
    if (Form* f = Fenster::Suchen(QStringLiteral("Menu")))
        TexteAufSteuerelemente(*f, 13);
}

void Texte_Setzen_Druckmenu()
{
    // A doubled ampersand ("Probe && Match") shows as one: buttons read a single one as a
    // shortcut mark, as the captions were written for.
    if (Form* f = Fenster::Suchen(QStringLiteral("Druckmenu")))
        TexteAufSteuerelemente(*f, 6);
}

void Texte_Setzen_frmMain()
{
    // The telegram-part labels, the received-telegram label, the system label and the
    // refresh button have no key: they keep their captions.
    if (Form* f = Fenster::Suchen(QStringLiteral("frmMain")))
        TexteAufSteuerelemente(*f, 7);
}

void Texte_Setzen_frmDZORM()
{
    Form* f = Fenster::Suchen(QStringLiteral("frmDZORM"));
    if (!f)
        return;
    const Texte_dZORM& t = Sprache.dZORM;
    f->setWindowTitle(t.Form_Caption);
    const auto setzen = [f](const char* Name, int Index, const QString& Text, int Sichtbar) {
        if (auto* k = f->findChild<QAbstractButton*>(SteuerelementName(Name, Index))) {
            k->setText(Text);
            if (Sichtbar >= 0)
                k->setVisible(Sichtbar == 1);
        }
    };
    struct SeitenTexte {
        uint8_t Modus;
        const QString &Auf, &Nieder, &Freund, &Weg, &Feind;
    };
    const SeitenTexte seiten[] = {
        {LinienEinstellungen.ZORM0Mode, t.Auf0, t.Nieder0, t.Freund0, t.Weg0, t.Feind0},
        {LinienEinstellungen.ZORM1Mode, t.Auf1, t.Nieder1, t.Freund1, t.Weg1, t.Feind1},
    };
    for (int i = 0; i < 2; ++i) {
        const SeitenTexte& s = seiten[i];
        if (s.Modus > 1)
            continue;
        const bool freundFeind = s.Modus == 1;
        setzen("Auf", i, freundFeind ? s.Freund : s.Auf, -1);
        setzen("Nieder", i, freundFeind ? s.Weg : s.Nieder, -1);
        setzen("Feind", i, s.Feind, freundFeind ? 1 : 0);
        setzen("chkFreund", i, s.Freund, freundFeind ? 0 : 1);
    }
    setzen("Schliessen", -1, t.Schliessen, -1);
    BeschriftungenEinpassen(*f);
}

void Texte_Setzen_CodeSchloss()
{
    // The title only: the digits and ENTER keep their captions.
    if (Form* f = Fenster::Suchen(QStringLiteral("CodeSchloss")))
        TexteAufSteuerelemente(*f, 3);
}

void Texte_Setzen_KX90PC()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("KX90PC")))
        TexteAufSteuerelemente(*f, 18);
}

void Texte_Setzen_KX90PCSettings()
{
    Form* f = Fenster::Suchen(QStringLiteral("KX90PCSettings"));
    if (!f)
        return;
    TexteAufSteuerelemente(*f, 19);
    if (auto* b = f->findChild<QComboBox*>(QStringLiteral("cmbBetrieb")))
        ListeNeuFuellen(*b, ListenTexte("KX90PCSettings", "cmbBetrieb"), -1);
    if (auto* s = f->findChild<QComboBox*>(QStringLiteral("cmbStarts")))
        ListeNeuFuellen(*s, ListenTexte("KX90PCSettings", "cmbStarts"), -1);
}

void Texte_Setzen_Programm()
{
    Form* f = Fenster::Suchen(QStringLiteral("Programm"));
    if (!f)
        return;
    // The space key is one blank whatever the file says (the load forced it); digits,
    // arrows and key symbols keep their captions; the quick list's cancel item is put
    // there by the window's load.
    TexteAufSteuerelemente(*f, 21);
    NummernblockZwillinge(*f, Sprache.ProgrammAuswahl.Taste32_Loeschen, Sprache.ProgrammAuswahl.Taste33_Neu);
}

void Texte_Setzen_Options()
{
    auto* f = dynamic_cast<OptionsFenster*>(Fenster::Suchen(QString::fromLatin1(OptionsFenster::FormName)));
    if (!f)
        return;
    // The caption takes the unit button's caption before the buttons get theirs: on the
    // load's run the design's "meter" or "yards", on every later run the language text.
    f->RefDistBeschriftung();
    TexteAufSteuerelemente(*f, 17);
    // A stored mode outside the list shows no item; the setting stays as it is.
    if (auto* kreis = f->findChild<QComboBox*>(QStringLiteral("StreuKreis")))
        ListeNeuFuellen(*kreis, ListenTexte("Options", "StreuKreis"), LinienEinstellungen.StreuKreis);
}

void Texte_Setzen_SchussSimulator()
{
    // The numbers in the labels and boxes stay as they are.
    if (Form* f = Fenster::Suchen(QStringLiteral("SchussSimulator")))
        TexteAufSteuerelemente(*f, 22);
}

void Texte_Setzen_LadenAlterDaten()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("LadenAlterDaten")))
        TexteAufSteuerelemente(*f, 12);
}

void Texte_Setzen_frmSchussZaehler()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("frmSchussZaehler")))
        TexteAufSteuerelemente(*f, 25);
}

void Texte_Setzen_MultiEditor()
{
    // The character keys type their caption: the table gives key i the text of key number
    // i, so the digits come as the language file orders them, not by their value.
    if (Form* f = Fenster::Suchen(QStringLiteral("MultiEditor")))
        TexteAufSteuerelemente(*f, 14);
}

void Texte_Setzen_frmTrefferDarstellung()
{
    Form* f = Fenster::Suchen(QStringLiteral("frmTrefferDarstellung"));
    if (!f)
        return;
    TexteAufSteuerelemente(*f, 24);
    const QString& wert = Sprache.TrefferDarstellung.cmdErgebnisWert;
    for (int i = 0; i <= 12; ++i)
        if (auto* k = f->findChild<QAbstractButton*>(SteuerelementName("cmdErgebnisWert", i)))
            k->setText(wert + QLatin1Char(' ') + QString::number(i));
    BeschriftungenEinpassen(*f);
}

void Texte_Setzen_frmPreisschiessenEinstellung()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("frmPreisschiessenEinstellung")))
        TexteAufSteuerelemente(*f, 26);
}

void Texte_Setzen_KST()
{
    if (Form* f = Fenster::Suchen(QStringLiteral("KST")))
        TexteAufSteuerelemente(*f, 10);
}

void Texte_Setzen_frmSchuetzeEingabe()
{
    Form* f = Fenster::Suchen(QStringLiteral("frmSchuetzeEingabe"));
    if (!f)
        return;
    // The space key and the number block's frame are one blank whatever the file says (the
    // load forced them); the digits and the two arrows keep their captions.
    TexteAufSteuerelemente(*f, 8);
    NummernblockZwillinge(*f, Sprache.frmSchuetzenEingabe.Taste32_Loeschen, Sprache.frmSchuetzenEingabe.Taste33_Neu);
}

void Texte_Setzen_frmPreisSchiessen()
{
    // The competition buttons show the names the prize settings give them.
    if (Form* f = Fenster::Suchen(QStringLiteral("frmPreisSchiessen")))
        AbschnittAufSteuerelemente(*f, "frmPreisschiessen");
}

void Texte_Setzen_frmPreisWCheck()
{
    // The competition boxes show the names the prize settings give them.
    if (Form* f = Fenster::Suchen(QStringLiteral("frmPreisWCheck")))
        AbschnittAufSteuerelemente(*f, "frmPreisWCheck");
}

} // namespace rux
