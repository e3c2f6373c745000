#pragma once
// The lane's windows and their registry.
//
// Every window of the lane is a Form: a top-level QWidget with the window's name. A form
// is loaded when it is first named (its accessor creates it through Fenster::Laden) and
// stays loaded until it is unloaded; an unload request asks the form first (Form_Unload),
// and a form may refuse it (the main menu and the diagnosis window only hide themselves,
// an unanswered notice stays). The registry keeps the loaded forms in load order: the
// diagnosis window lists them under "Aktive Fenster", and the key dispatcher asks it
// whether a key comes from a lane window.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCloseEvent;

namespace rux {

class Form : public QWidget {
    Q_OBJECT
public:
    // A top-level window named name, registered as loaded from here on.
    explicit Form(const QString& name);
    ~Form() override;

    const QString& Name() const { return name_; }

    // The unload request of the window (the close box, Fenster::Unload). Return false to
    // keep the window loaded; a form that refuses may hide itself instead.
    virtual bool Form_Unload() { return true; }

    // Layouts are given in twips; this converts to pixels of the screen (1440 per inch).
    static int Tw(double twips);
    static QRect TwRect(double left, double top, double width, double height);

    // The work area of the lane in pixels (the screen until the layout has set it).
    static QRect Arbeitsbereich();
    // Centres the window in the work area, as dialogs do when they load.
    void ImArbeitsbereichZentrieren();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend struct FensterRegister;
    QString name_;
    bool entladen_ = false;  // set once the registry lets the window go
};

namespace Fenster {

// The loaded form named name (letter case ignored), or nullptr.
Form* Suchen(const QString& name);
bool IsLoaded(const QString& name);

// Unload request: asks the form; when it agrees the form is taken out of the registry at
// once, hidden and deleted when control returns to the event loop. Returns true when the
// form was unloaded (or was not loaded at all).
bool Unload(const QString& name);
bool Unload(Form* form);

// Loaded forms in the order they were loaded.
QList<Form*> Geladen();

// The lines the diagnosis window shows under "Aktive Fenster":
// " Forms.Count = n", then " hWND i = name (shown|hidden)" for each loaded form.
QStringList AktiveFensterListe();

// The accessor of a form: the loaded instance, or a new one (F::FormName names it).
template <class F>
F& Laden()
{
    if (auto* f = dynamic_cast<F*>(Suchen(QString::fromLatin1(F::FormName))))
        return *f;
    return *new F();
}

} // namespace Fenster
} // namespace rux
