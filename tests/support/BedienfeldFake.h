#pragma once
// The control panel as its callers' tests see it: a fake that takes the ZOOM, DRUCK and
// Match actions handed to the panel, counts them, reports them to the test run's call
// recorder as "Bedienfeld.<action>" (so a recorder effect can stand in for the action),
// and gives the Match press an effect when a test wants one; and the name of the face a
// button shows. The test program keeps one installed for the whole run; the panel's own
// tests take it away to run the real actions.
#include "support/Platzhalter.h"
#include "lang/Sprache.h"
#include "panel/Bedienfeld.h"

#include <QFileInfo>
#include <QString>
#include <functional>

namespace ruxtest {

class BedienfeldFake : public rux::BedienfeldAktionen {
public:
    BedienfeldFake()
        : vorher_(rux::BedienfeldAktionenErsatz)
    {
        rux::BedienfeldAktionenErsatz = this;
    }
    ~BedienfeldFake() override { rux::BedienfeldAktionenErsatz = vorher_; }
    BedienfeldFake(const BedienfeldFake&) = delete;
    BedienfeldFake& operator=(const BedienfeldFake&) = delete;

    void Zoom() override
    {
        ++ZoomAufrufe;
        Platzhalter().Gerufen("Bedienfeld.ZoomKnopfdruecken");
    }
    void Druck() override
    {
        ++DruckAufrufe;
        Platzhalter().Gerufen("Bedienfeld.DruckKnopfDruecken");
    }
    void Match() override
    {
        ++MatchAufrufe;
        Platzhalter().Gerufen("Bedienfeld.MatchKnopfDruecken");
        if (MatchAktion)
            MatchAktion();
    }

    int ZoomAufrufe = 0;
    int DruckAufrufe = 0;
    int MatchAufrufe = 0;
    std::function<void()> MatchAktion;

private:
    rux::BedienfeldAktionen* vorher_;
};

// The panel's own actions for as long as it lives (the run-wide fake set aside).
class EchteKnoepfe {
public:
    EchteKnoepfe()
        : vorher_(rux::BedienfeldAktionenErsatz)
    {
        rux::BedienfeldAktionenErsatz = nullptr;
    }
    ~EchteKnoepfe() { rux::BedienfeldAktionenErsatz = vorher_; }
    EchteKnoepfe(const EchteKnoepfe&) = delete;
    EchteKnoepfe& operator=(const EchteKnoepfe&) = delete;

private:
    rux::BedienfeldAktionen* vorher_;
};

// The face setter whose face button k shows, told by its picture and caption; "" when
// none matches (for instance before any face was set).
inline QString GesichtName(rux::BedienfeldForm::Knopf k)
{
    using B = rux::BedienfeldForm;
    const B::Flaeche f = rux::Bedienfeld().Gesicht(k);
    const bool inaktiv = QFileInfo(f.Bild).fileName().compare(QStringLiteral("QName.bmp"), Qt::CaseInsensitive) == 0;
    const rux::Texte_Bedienfeld& s = rux::Sprache.Bedienfeld;
    if (f.Caption.isEmpty())
        return k == B::Match ? QStringLiteral("Match_Knopf_Deaktiviert")
               : k == B::Druck ? QStringLiteral("Druck_Knopf_Deaktiviert")
                               : QString();
    if (inaktiv)
        return QString();
    struct Eintrag {
        B::Knopf knopf;
        const QString* caption;
        const char* name;
    };
    static const QString dzorm = QStringLiteral("dZORM");
    const Eintrag tabelle[] = {
        {B::Start, &s.Start, "Start_Knopf"},
        {B::Zoom, &s.Zoom, "Zoom_Knopf"},
        {B::Druck, &s.Druck, "Druck_Knopf"},
        {B::Druck, &s.DruckMenue, "DruckMenue_Knopf"},
        {B::Druck, &s.NeueScheibe, "Neue_Scheibe_Knopf"},
        {B::Match, &s.Match, "Match_Knopf"},
        {B::Match, &s.Probe, "Probe_Knopf"},
        {B::Match, &s.KST, "KST_Knopf"},
        {B::Match, &dzorm, "dZORM_Knopf"},
        {B::Match, &s.KX90PC, "KX90PC_Knopf"},
    };
    for (const Eintrag& e : tabelle)
        if (e.knopf == k && *e.caption == f.Caption)
            return QString::fromLatin1(e.name);
    return QString();
}

inline QString MatchGesicht()
{
    return GesichtName(rux::BedienfeldForm::Match);
}

} // namespace ruxtest

namespace ruxtest {

// The fake installed now (a test that reads it has one as a member or local).
inline BedienfeldFake& Knoepfe()
{
    return *static_cast<BedienfeldFake*>(rux::BedienfeldAktionenErsatz);
}

} // namespace ruxtest

// The window tests' part: the core's test program builds no widget.
#if RUX_TESTS_WIDGETS
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ruxtest {

// The second press of a double click, as the window system delivers it.
inline void DoppelKlick(QWidget* w, Qt::MouseButton taste, QPoint p)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), taste, taste, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace ruxtest
#endif
