#pragma once
// The advertising and message screen: a borderless window over the lane's work area that
// shows a picture (advertising, the blocked-lane picture, the request to insert a chip
// card) and over it a large one-line message. The range server, the card reader and its
// credit booking drive it; free advertising steps through the pictures found in the
// network folder by itself. Two invisible spots in the top left corner let an operator
// hide or show the screen and reconnect the network.
//
// It is loaded by its first use and never unloaded, only shown and hidden.
#include "config/fenster/Fenster.h"
#include "extras/WerbeBilder.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>

class QLabel;

namespace rux {

// A hidden file list: the names in Path that match Pattern (letter case ignored, sorted),
// read when Refresh is called.
class DateiListe {
public:
    QString Path;
    QString Pattern;
    void Refresh();
    int ListCount() const { return static_cast<int>(namen_.size()); }
    // The name (without folder) at index i; empty outside the list.
    QString List(int i) const { return i >= 0 && i < namen_.size() ? namen_.at(i) : QString(); }

private:
    QStringList namen_;
};

class frmWerbungFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmWerbung";

    frmWerbungFenster();

    // Shows the screen with a message: mode 0 hides the message, 1 keeps it until it is
    // changed, 2 keeps it for 10 s; any other mode leaves the label shown and its timer as
    // it was.
    void NachrichtAnzeigen(const QString& Text, uint8_t Modus);
    // Shows the screen without a message and shows it again every 250 ms.
    void ZeigeWerbung();
    void VersteckeWerbung();
    // Loads the picture Datei (a full path) and fits it to the screen; a missing file
    // changes nothing.
    void NeuesBild(const QString& Datei);

    // Free advertising (server command 82): the lane's own pictures HB_<lane>_*.bmp, else
    // the general ones HB_0_*.bmp, of the working network folder, one every 10 s.
    void FreieWerbungStarten();

    // Index of the current free-advertising picture, shared by both lists.
    int16_t gWerbeIndex = 0;
    DateiListe flbFreiWerbungLinie;       // the lane's own pictures
    DateiListe flbFreieWerbungAllgemein;  // pictures for all lanes

    QTimer tmrFreieWerbung;  // 10000 ms, off until free advertising starts
    QTimer tmrNachricht;     // 10000 ms: ends a message of mode 2
    QTimer tmrSichtbar;      // 250 ms while shown: shows the screen again

    void tmrFreieWerbung_Timer();
    void tmrNachricht_Timer();
    void tmrSichtbar_Timer();

    // The hidden spots: Shift + Ctrl + mouse-down on lblOsterei hides the screen with the
    // left button and shows it with any other; a click on lblNetzwerkLogon reconnects.
    void lblOsterei_MouseDown(Qt::MouseButton Button, int16_t Shift);
    void lblNetzwerkLogon_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend void WerbungZuruecksetzen();
    void fensterPlatzieren(int links, int oben);
    QLabel* imgWerbung = nullptr;
    QLabel* lblNachricht = nullptr;
    QLabel* lblOsterei = nullptr;
    QLabel* lblNetzwerkLogon = nullptr;
};

// The advertising screen; created (not shown) on first use.
inline frmWerbungFenster& frmWerbung()
{
    return Fenster::Laden<frmWerbungFenster>();
}

// Puts the records of this module back to their start values (tests start from them).
void WerbungZuruecksetzen();

} // namespace rux
