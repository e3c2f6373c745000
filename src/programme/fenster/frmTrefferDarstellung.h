#pragma once
// Hit-display dialog "Trefferdarstellung": the fill and border colours of all hits, of the
// marked and of the current hit, one colour per result value 0 to 12, and how hits are
// coloured by their value, with a small preview of a ring or hit-zone target that shows
// the choice at once. The settings window creates it hidden, shows it from its button and
// reads the swatches and check boxes back when it is accepted; the dialog itself writes
// no setting. "Schliessen" only hides it.
#include "config/fenster/Fenster.h"

#include <QLabel>
#include <cstdint>

class QCheckBox;
class QColorDialog;

namespace rux {

class Farbfeld;

// A shape of the preview: a circle or a bar with a fill and a border colour, each a
// Windows colour number.
class TrefferFigur : public QWidget {
    Q_OBJECT
public:
    TrefferFigur(bool Rund, int32_t Farbe, QWidget* parent);
    int32_t FillColor() const { return fuellung_; }
    int32_t BorderColor() const { return rand_; }
    void setFillColor(int32_t Farbe);
    void setBorderColor(int32_t Farbe);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool rund_;
    int32_t fuellung_, rand_;
};

// A transparent click area over a swatch.
class Klickflaeche : public QLabel {
    Q_OBJECT
public:
    explicit Klickflaeche(QWidget* parent);
signals:
    void Geklickt();

protected:
    void mousePressEvent(QMouseEvent*) override;
};

class frmTrefferDarstellungFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmTrefferDarstellung";
    frmTrefferDarstellungFenster();

    // The swatches of the result values and of the six hit colours from the settings.
    void SimFarbeInit();

    // The preview: 0 ring target, 1 hit-zone target; the result value whose colour it
    // shows.
    int VorschauModus() const { return modus_; }
    int VorschauWert() const { return wert_; }

protected:
    bool event(QEvent* e) override;

private:
    void vorschau(int Wert);
    void farbeWaehlen(Farbfeld* Feld);
    void aktuellerTrefferGewaehlt();
    void ergebniswerteGewaehlt();
    bool haken(const QCheckBox* k) const;
    int32_t farbe(const char* Feld) const;
    Farbfeld* feld(const QString& Name) const;
    TrefferFigur* figur(const char* Name) const;
    void zeigen(const char* Name, bool an);

    int modus_ = 0;
    int wert_ = 10;
    QColorDialog* cdlTrefferFarbe = nullptr;
    QCheckBox* chkFarbeAktuellerTreffer = nullptr;
    QCheckBox* chkFarbeErgebniswerte = nullptr;
    QCheckBox* chkVollausgefuellterPunkt = nullptr;
    QCheckBox* chkNurAktuellenTreffer = nullptr;
};

inline frmTrefferDarstellungFenster& frmTrefferDarstellung()
{
    return Fenster::Laden<frmTrefferDarstellungFenster>();
}

} // namespace rux
