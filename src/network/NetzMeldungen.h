#pragma once
// What the network loop and the server commands ask of the windows. The core emits, the
// window side (wired once at start-up) answers inside the emit, so each step stays where
// it was in the command. Without a window side nothing is shown and the commands run on.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace rux {

// The steps of the double target unit a server command asks for.
enum class DZORMSchritt : uint8_t { Hoch, Runter, Freund, Weg, Feind };

class NetzMeldungen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The programme selection is unloaded when it is loaded.
    void ProgrammFensterEntladen();
    // The station's programme dialog is unloaded.
    void KX90PCSettingsEntladen();
    // The running-target unit: shown, raised, lowered.
    void KSTZeigen();
    void KSTScheibeHoch();
    void KSTScheibeRunter();
    // The double target unit: loaded (hidden) first, then one step of unit Einheit.
    void DZORMLaden();
    void DZORMSchrittAusfuehren(int16_t Einheit, rux::DZORMSchritt Schritt);
    // The advertising screen.
    void WerbungNeuesBild(const QString& Datei);
    void WerbungZeigen();
    void WerbungVerstecken();
    void FreieWerbungStarten();
    void FreieWerbungAnhalten();
    void WerbungNachricht(const QString& Text, uint8_t Modus);
    // The card reader: one poll, its unload (when loaded), a card erased.
    void KartenLeserAbfragen();
    void KartenLeserEntladen();
    void KarteLoeschen();
};

// Lives for the whole run.
NetzMeldungen& NetzMelder();

// Does the double target unit's button of unit Einheit take a press (raise as friend,
// show as foe)? Unset: no.
inline std::function<bool(int16_t Einheit)> DZORMAufFrei;
inline std::function<bool(int16_t Einheit)> DZORMFeindFrei;

} // namespace rux
