#pragma once
// Reloading stored results: the window "LadenAlterDaten" lists the result files the lane
// kept in its program folder ("herg<slot>.dat"; in prize shooting the older copies
// "hp_ergw<i>.alt") by their heading line and loads the chosen one back into the lane,
// so that shooting can go on from there. Opened by the main menu; it closes as soon as
// another window is activated.
#include "config/fenster/Fenster.h"

#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace rux {

class LadenAlterDatenFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "LadenAlterDaten";
    LadenAlterDatenFenster();

    // Fills BezeichnungsListe from DatenListe: for each file its first item, or for an
    // empty file the empty-file text with its position ("Leer ( 3)").
    void LadeBezeichnungen();

    // Loads the chosen entry (the button "Laden", a double click); nothing without a choice.
    void LadenKnopf_Click();
    // Closes without loading.
    void AbbrechenKnopf_Click();

    void Form_Activate();
    void Form_Deactivate();
    bool Form_Unload() override;

    // The hidden file list: its pattern, its folder and the names it holds, by name.
    QString Muster = QStringLiteral("herg*.Dat");
    QString Ordner;
    QStringList DatenListe;

protected:
    bool event(QEvent* e) override;

private:
    void Form_Load();

    QListWidget* BezeichnungsListe = nullptr;
    QPushButton *LadenKnopf = nullptr, *AbbrechenKnopf = nullptr;
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline LadenAlterDatenFenster& LadenAlterDaten()
{
    return Fenster::Laden<LadenAlterDatenFenster>();
}

} // namespace rux
