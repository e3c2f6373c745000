#pragma once
// What the lane's core asks of the printing. The printers' side (the page printer, the
// print menu, the prize shooting's pages) is attached at start-up; the core names none of
// it. Requests that only start a print are signals, delivered directly inside the step
// that emits them, so a print keeps its place in the order of the steps. Requests that
// give an answer are hooks: unset they print nothing and answer false.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

namespace rux {

class SchussDaten;

class DruckAuftragModul : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DruckAuftragModul() override = default;

    // The strip printer (print/Streifendrucker.h): the header of a new strip, the whole
    // current record, a strip started anew and empty, whole lines appended. False on an
    // error or when nothing was sent.
    std::function<bool()> StreifenKopfDruckenHaken;
    std::function<bool()> SerieStreifenDruckenHaken;
    std::function<bool()> StreifenDateiLeerenHaken;
    std::function<bool(const QList<QByteArray>&)> StreifenZeilenAnfuegenHaken;
    bool StreifenKopfDrucken() { return StreifenKopfDruckenHaken && StreifenKopfDruckenHaken(); }
    bool SerieStreifenDrucken() { return SerieStreifenDruckenHaken && SerieStreifenDruckenHaken(); }
    bool StreifenDateiLeeren() { return StreifenDateiLeerenHaken && StreifenDateiLeerenHaken(); }
    bool StreifenZeilenAnfuegen(const QList<QByteArray>& Zeilen)
    {
        return StreifenZeilenAnfuegenHaken && StreifenZeilenAnfuegenHaken(Zeilen);
    }

    // The shot table of Daten's shots Erster to Letzter on the page printer; Letzter comes
    // back lowered to the newest shot when it lay beyond it.
    std::function<void(SchussDaten&, int, int, int&)> SchussTabelleDruckenHaken;
    void SchussTabelleDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter)
    {
        if (SchussTabelleDruckenHaken)
            SchussTabelleDruckenHaken(Daten, istProbe, Erster, Letzter);
    }

signals:
    // The print action for the current shooter by the print settings.
    void AusdruckStarten();
    // The sighting record (scope 0), the match record (1) or both (2) as pages.
    void ProbeMatchDrucken(int scope, bool mitSerienbildern);
    // The DRUCK button of the control panel takes the face the print settings give it.
    void DruckKnopfAktualisieren();
    // The page printer: the status line of page Seite of Seiten, the page header, the
    // page font, the target card.
    void SeitenFussDrucken(int Seite, int Seiten);
    void SeitenKopfDrucken();
    void SeitenSchriftSetzen();
    void ScheibenBildDrucken();
    // The print menu shown (loaded when needed).
    void DruckmenuZeigen();
    // The newest shot of the current record on the strip printer.
    void SchussStreifenDrucken();
    // A print routine ended on a printer error: the notice, or the print action's
    // closing notice says so.
    void DruckerFehlerMelden();
};

// Created on first use, kept to the end of the process.
DruckAuftragModul& DruckAuftrag();

// Appends one line for the newest shot to the print log (print/DruckLog.h).
void DruckLogSchreiben();

} // namespace rux
