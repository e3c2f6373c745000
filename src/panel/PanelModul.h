#pragma once
// What the panel's modules (title bar, results panel, control panel) know of their window
// and ask of it, without naming it: whether it is loaded and shown (the window reports
// itself), and the requests to show, raise, focus and enable it. A request while no window is
// loaded first asks for the window to be loaded (LadenAngefordert, answered where the
// windows are built).
#include <QObject>

namespace rux {

class PanelModul : public QObject {
    Q_OBJECT
public:
    void Show()
    {
        fensterSicherstellen();
        emit ZeigenAngefordert();
    }
    void Raise()
    {
        fensterSicherstellen();
        emit NachVorneAngefordert();
    }
    void FokusSetzen()
    {
        fensterSicherstellen();
        emit FokusAngefordert();
    }
    void Freigeben(bool frei)
    {
        frei_ = frei;
        fensterSicherstellen();
        emit FreigabeGeaendert();
    }
    bool Freigegeben() const { return frei_; }
    bool IsVisible() const { return sichtbar_; }
    bool FensterGeladen() const { return fensterDa_; }

    // The window's report of itself: loaded or gone, shown or hidden.
    void FensterMelden(bool geladen, bool sichtbar)
    {
        fensterDa_ = geladen;
        sichtbar_ = geladen && sichtbar;
    }

signals:
    void LadenAngefordert();
    void ZeigenAngefordert();
    void NachVorneAngefordert();
    void FokusAngefordert();
    void FreigabeGeaendert();

protected:
    void fensterSicherstellen()
    {
        if (!fensterDa_)
            emit LadenAngefordert();
    }

private:
    bool frei_ = true;
    bool sichtbar_ = false;
    bool fensterDa_ = false;
};

} // namespace rux
