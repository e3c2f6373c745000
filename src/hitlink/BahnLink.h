#pragma once
// The lane's one serial link, "frmMain": the link core (SerialLink) with the operations of
// its window "RUX-Communicator". It exists for the whole run, so the requests other parts
// write into it (Adresse, PaperMovement, txtAddress with AddrOK_Knopf) are kept while it is
// not loaded and are served by the next poll cycle once it is. Naming it opens no port: the
// link runs only while it is loaded.
//
//   frmMain().Load()     loads it (the window comes hidden); loading brings the link up
//                        (opens the port, starts the poll timer). Nothing when loaded.
//   frmMain().Unload()   unloads it without the closing question; the port, the timers
//                        and the link state end with it.
//   frmMain().Show()     loads when needed and shows the window (main menu button).
//   frmMain().Neustart() unload and load again: the link takes over changed settings.
//
// The module holds the link and its loaded state and never names the window: the window
// (hitlink/fenster/frmMain.h, registered as "frmMain") is built, shown, hidden and unloaded
// on the signals below and reports back when it is bound and when it goes. A lane without
// windows runs the same link; nobody answers the window's signals there.
#include "hitlink/Link.h"

#include <QPointer>

namespace rux {

class frmMainForm : public SerialLink {
    Q_OBJECT
public:
    frmMainForm();
    ~frmMainForm() override;

    void Load();
    void Unload();
    void Neustart();
    bool IsLoaded() const { return geladenModul_; }
    void Show();
    void Hide();
    // The link (this object).
    SerialLink* Link() { return this; }

    // ---- what the window reports -------------------------------------------------------
    // The window built on FensterLadenAngefordert binds itself; its unload step
    // (Form_Unload) ends the link; a window deleted without an unload (the end of the
    // program) ends the link when it is the bound one.
    void FensterAnbinden(QObject* fenster) { fenster_ = fenster; }
    QObject* FensterObjekt() const { return fenster_.data(); }
    void FensterEntladen(QObject* fenster);
    void FensterWeg(QObject* fenster);

signals:
    // Load: the window is to be built (hidden) and to show the settings, before the link
    // comes up; then, with the link up, to show the port, its texts and the display
    // fields and to load what runs beside the link.
    void FensterLadenAngefordert();
    void FensterGeladenMelden();
    // Show (and raise; activate when asked) the window; hide it; unload it.
    void ZeigenAngefordert(bool aktivieren);
    void VerbergenAngefordert();
    void EntladenAngefordert();

private:
    bool geladenModul_ = false;
    QPointer<QObject> fenster_;
};

// The serial-link object; created on first use, never loaded by naming it.
frmMainForm& frmMain();

// The lane's link as the core parts reach it.
inline frmMainForm& BahnLink()
{
    return frmMain();
}

} // namespace rux
