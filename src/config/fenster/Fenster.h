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
#include <cstdint>
#include <utility>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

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

    // A key-down the window handles itself instead of the function-key dispatcher (after
    // the dispatcher's scoring part has seen it). Return true when the window took it.
    virtual bool FunktionsTasteAbfangen(int16_t /*KeyCode*/, int16_t /*Shift*/) { return false; }

    // A key the window keeps from the key dispatcher altogether (neither down nor up).
    virtual bool TasteNichtVerteilen(int16_t /*KeyCode*/) const { return false; }

    // Layouts are given in twips; this converts to pixels of the screen (1440 per inch).
    static int Tw(double twips);
    static QRect TwRect(double left, double top, double width, double height);

    // The work area of the lane in pixels (the screen until the layout has set it).
    static QRect Arbeitsbereich();
    // Centres the window in the work area, as dialogs do when they load.
    void ImArbeitsbereichZentrieren();

protected:
    // A window the lane shows for its whole run (the target view, the results panel, the
    // title bar, the control panel): a close request of the window system (the close box,
    // Alt+F4 under a window manager) leaves it as it is. Only the lane unloads it.
    void SchliessAnfrageAbweisen() { schliessAnfrageAbweisen_ = true; }

    void closeEvent(QCloseEvent* event) override;
    // Holds back the deferred delete of an unloaded window while a queue run or a modal
    // loop is active (see Fenster::Unload).
    bool event(QEvent* event) override;

private:
    friend struct FensterRegister;
    QString name_;
    bool entladen_ = false;  // set once the registry lets the window go
    bool schliessAnfrageAbweisen_ = false;
};

namespace Fenster {

// The loaded form named name (letter case ignored), or nullptr.
Form* Suchen(const QString& name);
bool IsLoaded(const QString& name);

// Unload request: asks the form; when it agrees the form is taken out of the registry at
// once and hidden. It is deleted only from the outermost event loop: never inside a queue
// run of the lane (LetQueueRun, the wait for a notice) nor inside a modal loop, because
// whoever ran the queue, or Qt's own activation handling that called into the lane, may
// still hold it (without a window manager the hide moves the activation at once, and a
// deactivation handler that runs the queue would otherwise delete the window under Qt's
// feet). Returns true when the form was unloaded (or was not loaded at all).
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

// Builds the controls of a window, the one way every window of the lane is built.
//
// Each control gets the system's control name as its objectName ("cmdOK", "lblStatus";
// an element of a control array carries its index in the name, "ComPortTaste0") and its
// place in twips (1440 per inch, 15 per pixel at 96 dpi), relative to the container the
// builder places into. The window keeps the controls it needs as private members; tests
// find them by name (findChild<QPushButton*>("cmdOK")) and drive them with QTest.
//
//   FensterBauer b(this);
//   b.Groesse(3750, 1545);
//   auto* ok = b.Knopf("cmdOK", 495, 1020, 1140, 390, "OK");
//   QGroupBox* r = b.Rahmen("frmAddress", 120, 2520, 4455, 1260, "Adresseinstellung");
//   auto* txt = b.In(r).Feld("txtAddress", 960, 330, 555, 315);
//
// A name may be empty for a caption nobody refers to. Texts are shown as given.
class FensterBauer {
public:
    // Places into container (the window itself, a frame, a tab page).
    explicit FensterBauer(QWidget* container);

    // The same builder placing into another container of the window.
    FensterBauer In(QWidget* container) const { return FensterBauer(container); }
    QWidget* Container() const { return container_; }

    // The container's fixed size in twips (the window's size for a window).
    void Groesse(double width, double height);

    // Command button, label, text field (line edit), check box, option button, list box,
    // combo box, frame.
    QPushButton* Knopf(const QString& name, double left, double top, double width, double height,
                       const QString& text);
    QLabel* Beschriftung(const QString& name, double left, double top, double width, double height,
                         const QString& text = QString());
    QLineEdit* Feld(const QString& name, double left, double top, double width, double height,
                    const QString& text = QString());
    QCheckBox* Kasten(const QString& name, double left, double top, double width, double height,
                      const QString& text);
    QRadioButton* Option(const QString& name, double left, double top, double width, double height,
                         const QString& text);
    QListWidget* Liste(const QString& name, double left, double top, double width, double height);
    QComboBox* Auswahl(const QString& name, double left, double top, double width, double height);
    QGroupBox* Rahmen(const QString& name, double left, double top, double width, double height,
                      const QString& text);

    // Any other control (scroll bar, tab strip, a drawn shape): constructed as
    // W(args..., container), then named and placed like the others.
    template <class W, class... A>
    W* Element(const QString& name, double left, double top, double width, double height, A&&... args)
    {
        auto* w = new W(std::forward<A>(args)..., container_);
        platzieren(w, name, left, top, width, height);
        return w;
    }

private:
    static void platzieren(QWidget* w, const QString& name, double left, double top, double width, double height);
    QWidget* container_;
};

// The lane's window font: "Arial" at a point size of the window designs (fractional sizes
// such as 15.75 and 20.25 kept), bold and italic as asked.
QFont ArialSchrift(double Punkte, bool Fett = false, bool Kursiv = false);

} // namespace rux
