#pragma once
// Definition-file editor "Multi-Editor": the operator edits the library files of targets,
// weapons, classes and competitions on the lane, with an on-screen keyboard, one name and
// its value at a time, and writes the file back under its name or a new one. Opened by the
// full main menu; its items live until it is closed.
#include "config/fenster/Fenster.h"
#include "programme/DefEditorInhalt.h"

class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;

namespace rux {

class MultiEditorFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "MultiEditor";
    MultiEditorFenster();

    // A press of key Taste(Index): the on-screen keyboard (0 to 45) and the commands
    // (46 close, 47 read again, 48 write, 49 previous, 50 next, 51 take the value).
    void Taste_Click(int Index);
    // The choice of a file kind, MenuPunkt(Index): 0 targets, 1 weapons, 2 classes,
    // 3 competitions.
    void MenuPunkt_Click(int Index);

    bool Form_Unload() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void dateiNehmen(const QString& Name);
    void listeFuellen();
    void paarZeigen();
    void speichern();
    void laden();
    void hinweis(const QString& Text);

    DefEditorInhalt inhalt_;
    QChar art_ = QLatin1Char('s');
    QListWidget* DateiAnzeige = nullptr;
    QLineEdit* DateiName = nullptr;
    QLabel* Schild_FeldInhalt = nullptr;
    QLineEdit* FeldInhalt = nullptr;
    QLineEdit* aktivesFeld_ = nullptr;  // the box the keyboard edits
    QList<QPushButton*> Taste;
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline MultiEditorFenster& MultiEditor()
{
    return Fenster::Laden<MultiEditorFenster>();
}

} // namespace rux
