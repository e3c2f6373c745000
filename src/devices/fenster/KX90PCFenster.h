#pragma once
// The turning-target controller's window "KX90PC": the programme's name, the target (a light
// yellow face, a narrow strip while it is turned away), the lamps and the buttons Start,
// Stop, Einstellung and the Match/Probe button. It attaches itself to the controller
// (KX90PC(), devices/KX90PC.h) when it is built and follows the controller's signals; its
// buttons, its double click and its F8 go to the controller, and it reports back what the
// controller holds of it (loaded, visible, Start and Stop enabled, the button's face).
#include "config/fenster/Fenster.h"
#include "devices/KX90PC.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QGroupBox;
class QPushButton;

namespace rux {

// A filled shape of the controller window (lamp, target face, aiming mark).
class KX90PCFigur : public QWidget {
    Q_OBJECT
public:
    enum class Umriss { Kreis, Rechteck };
    KX90PCFigur(Umriss umriss, QColor farbe, QWidget* parent);
    void setFarbe(const QColor& farbe);
    QColor Farbe() const { return farbe_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Umriss umriss_;
    QColor farbe_;
};

class KX90PCFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "KX90PC";
    explicit KX90PCFenster(KX90PCForm& modul);
    ~KX90PCFenster() override;

    // The unload (close box, Fenster::Unload, the parts that unload the controller).
    bool Form_Unload() override;
    // F8 switches sighting and match here at once; every other key goes the usual way.
    bool FunktionsTasteAbfangen(int16_t KeyCode, int16_t Shift) override;
    void setVisible(bool visible) override;

    // Start and Stop enabled or not, as the window shows them.
    bool StartFrei() const;
    bool StopFrei() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void verbinden();

    // The caption of the programme frame's label.
    void ProgrammZeigen(const QString& Bezeichnung);
    void StartStopFreigeben(bool frei);
    // The target and the lamps as the controller's state says.
    void ScheibeZeigen(int Zustand);
    // The Match/Probe button's face: picture (QNameAkt.bmp or QName.bmp), caption, colour.
    void KnopfGesicht(bool aktiv, const QString& caption);
    void KnopfMatchRemoteLaden(double Seitenverhaeltnis);
    void gesichtMelden();

    KX90PCForm& modul_;
    QString bildDatei_;         // the Match/Probe button's picture file
    double scheibeBreite_ = 0;  // twips: the face before the turn, for the strip's place
    QPushButton* Start = nullptr;
    QPushButton* Stop = nullptr;
    QPushButton* Einstellung = nullptr;
    QGroupBox* fraProgramm = nullptr;
    QLabel* lblProgramm = nullptr;
    QLabel* imgKnopf_Match_Remote = nullptr;
    QLabel* Knopf_Match_Remote = nullptr;
    KX90PCFigur* LEDRot = nullptr;
    KX90PCFigur* LEDGruen = nullptr;
    KX90PCFigur* ImpulsLED = nullptr;
    KX90PCFigur* Scheibe = nullptr;
    KX90PCFigur* Spiegel = nullptr;
    QLabel* lblZeigeSerialIn = nullptr;
};

// The controller's window while it is loaded (one unloaded and waiting for its deletion
// is not), or nullptr.
KX90PCFenster* KX90PCAnsicht();

// Makes the controller's requests for its window answered: a load builds the window,
// which attaches itself.
void KX90PCFensterBereitstellen();

} // namespace rux
