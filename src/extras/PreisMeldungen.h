#pragma once
// What the prize shooting's server commands ask of its windows (the prize buttons, the
// competition choice, the shooter entry). The core emits, the window side (wired once at
// start-up) answers inside the emit, so each step stays where it was.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace rux {

class PreisMeldungen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The prize buttons' window: its end button pressed (Warnung as KnopfPEnde takes it),
    // hidden, the message line, button N enabled when the window is loaded.
    void PreisSchiessenKnopfPEnde(int16_t Warnung);
    void PreisSchiessenVerstecken();
    void PreisMeldungSetzen(const QString& Text);
    void PreisKnopfFreigeben(int16_t Nummer);
    // The prize window and the competition choice loaded (hidden), in this order.
    void PreisFensterLaden();
    // The prize window loaded (hidden), and shown.
    void PreisSchiessenLaden();
    void PreisSchiessenZeigen();
    // The settings file's competition N: without a name its button is hidden (Verstecken)
    // or disabled and its check box hidden; with a name button and check box carry it, the
    // button shows and the check box takes Haken.
    void PreisKnopfOhneWettbewerb(int16_t Nummer, bool Verstecken);
    void PreisKnopfBeschriften(int16_t Nummer, const QString& Bezeichnung, bool Haken);
    // Button N enabled or not; enabled only when it carries a name; every named button enabled.
    void PreisKnopfFreiSetzen(int16_t Nummer, bool Frei);
    void PreisKnopfFreiWennBeschriftet(int16_t Nummer, bool Frei);
    void BeschrifteteKnoepfeFreigeben();
    // The competition choice: locked while the preselection runs (its timer started), or open.
    void WCheckVorauswahlSperren();
    void WCheckFreigeben();
    // The competition choice hidden.
    void PreisWCheckVerstecken();
    // The shooter entry: shown, the partner system's name, its OK pressed; while loaded,
    // kept from showing itself again when it loses the focus.
    void SchuetzeEingabeZeigen();
    void SchuetzeEingabeName(const QString& Name);
    void SchuetzeEingabeOk();
    void SchuetzeEingabeNichtWiederZeigen();
    // One of the three windows unloaded by its name.
    void FensterEntladen(const QString& Name);
    // One of the three windows deleted outright (the test reset: the next use loads it anew).
    void FensterVerwerfen(const QString& Name);
};

// Lives for the whole run.
PreisMeldungen& PreisMelder();

// Prize button N of the (loaded) prize window: does it take a press, and its caption.
// Unset: no, and empty.
inline std::function<bool(int16_t Nummer)> PreisKnopfFrei;
inline std::function<QString(int16_t Nummer)> PreisKnopfText;

} // namespace rux
