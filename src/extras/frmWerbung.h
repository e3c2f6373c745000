#pragma once
// Advertising and message screen. Placeholder until the visitor displays are built: what
// the start-up and the range server ask of it (pictures, messages, shown or hidden, the
// free-advertising timer, index and file lists), reported and kept as state.
#include "config/Platzhalter.h"
#include "platform/Paths.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>

namespace rux {

// The advertising picture named by the range server (its full path; empty until one is
// named) and the block picture while the lane shows it (empty otherwise). Kept for the
// whole run, never saved.
inline QString WerbeBild;
inline QString BlockBild;

class frmWerbungForm {
public:
    // A hidden file list: the files of Path that match Pattern (letter case ignored),
    // read afresh by Refresh.
    struct DateiListe {
        QString Path;
        QString Pattern;
        QStringList Eintraege;
        void Refresh() { Eintraege = platform::ListNoCase(Path, Pattern); }
        int ListCount() const { return static_cast<int>(Eintraege.size()); }
        QString List(int i) const { return Eintraege.value(i); }
    };
    struct Bildfeld {
        QImage Picture;
    };

    frmWerbungForm()
    {
        // The first step of free advertising sets the timer to its pace.
        QObject::connect(&tmrFreieWerbung, &QTimer::timeout, [this] { tmrFreieWerbung.setInterval(10000); });
    }

    // Shows the picture over the whole work area when the file exists; otherwise nothing.
    void NeuesBild(const QString& Datei)
    {
        PlatzhalterGerufen("frmWerbung.NeuesBild", Datei);
        if (!QFile::exists(Datei))
            return;
        Bild = Datei;
        imgWerbung.Picture = QImage(Datei);
        Sichtbar = true;
        Nachricht.clear();
    }
    // Shows the screen with the text as a message: mode 0 hides the message, 1 keeps it,
    // 2 keeps it for 10 s.
    void NachrichtAnzeigen(const QString& Text, uint8_t Modus)
    {
        PlatzhalterGerufen("frmWerbung.NachrichtAnzeigen", Text, Modus);
        Sichtbar = true;
        Nachricht = Modus == 0 ? QString() : Text;
    }
    // Shows the screen without a message and keeps it in front.
    void ZeigeWerbung()
    {
        PlatzhalterGerufen("frmWerbung.ZeigeWerbung");
        Sichtbar = true;
        Nachricht.clear();
    }
    // Hides the screen.
    void VersteckeWerbung()
    {
        PlatzhalterGerufen("frmWerbung.VersteckeWerbung");
        Sichtbar = false;
        Nachricht.clear();
    }

    QString Bild;       // the picture file last shown
    QString Nachricht;  // the message shown, empty for none
    bool Sichtbar = false;

    // Free advertising: its timer, the index of the picture shown (-1 before the first),
    // the lists of the general pictures and of this lane's pictures, the picture control.
    QTimer tmrFreieWerbung;
    int16_t gWerbeIndex = 0;
    DateiListe flbFreieWerbungAllgemein, flbFreiWerbungLinie;
    Bildfeld imgWerbung;
};

inline frmWerbungForm& frmWerbung()
{
    static frmWerbungForm f;
    return f;
}

// Puts the screen and the pictures back to their start values (tests start from them).
inline void WerbungZuruecksetzen()
{
    WerbeBild.clear();
    BlockBild.clear();
    frmWerbungForm& f = frmWerbung();
    f.tmrFreieWerbung.stop();
    f.tmrFreieWerbung.setInterval(10000);
    f.Bild.clear();
    f.Nachricht.clear();
    f.Sichtbar = false;
    f.gWerbeIndex = 0;
    f.flbFreieWerbungAllgemein = {};
    f.flbFreiWerbungLinie = {};
    f.imgWerbung = {};
}

} // namespace rux
