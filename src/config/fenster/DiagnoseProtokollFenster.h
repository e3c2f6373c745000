#pragma once
// The diagnosis window ("RUX - Diagnose"): shows the diagnosis log with its group
// selectors, lists the loaded windows, switches the position-calculation mode of the
// measuring units, opens two device monitors and shows the sensor state of the unit.
// Created hidden at start-up; a close request only hides it, so it lives until the end.
#include "config/fenster/Fenster.h"

#include <QColor>
#include <QMap>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace rux {

// One sensor of a sensor-frame drawing: a small filled circle.
class SensorShape : public QWidget {
    Q_OBJECT
public:
    explicit SensorShape(QWidget* parent);
    void setFillColor(const QColor& c);
    QColor fillColor() const { return fill_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fill_ = Qt::white;
};

class DiagnoseProtokollFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Diagnose";

    DiagnoseProtokollFenster();

    // A close request hides the window; it keeps its log until the program ends.
    bool Form_Unload() override;

    // Colours sensor i of the sensor-frame drawings (0-3, 10-13, 20-25, 30-32; other
    // numbers are no sensor and are ignored).
    void SensorFaerben(int i, const QColor& Farbe);

    // "Aktive Fenster": the loaded windows into the parameter list.
    void AktiveFenster_Click();
    // "Monitorinhalt speichen" after the file was chosen: appends the list to the file.
    // A file that cannot be written is noted in the log itself.
    void MonitorinhaltSpeichern(const QString& Datei);
    // Sensor-frame option i: shows drawing i only.
    void optRahmen_Click(int i);
    // Position-calculation option i: the setting InterneLageberechnung takes i at once.
    void chkInterneLageberechnung_Click(int i);
    // Selects the option of the current setting (none when it lies outside 0 to 2).
    void LageberechnungAnzeigen();

protected:
    bool event(QEvent* e) override;

private:
    // Controls (named as in the window; an element of a control array carries its index
    // after "_", "optRahmen_2").
    QListWidget* FehlerListe = nullptr;
    QListWidget* lstParameter = nullptr;
    QTabWidget* sstChecks = nullptr;
    QPushButton* cmdAktiveFenster = nullptr;
    QPushButton* cmdSpeichern = nullptr;
    QPushButton* cmdKSController = nullptr;
    QPushButton* cmdSerialIn = nullptr;

    QRadioButton* chkInterneLageberechnung(int i) const;
    QCheckBox* chkGruppe(int Gruppe) const { return chkGruppe_.value(Gruppe, nullptr); }
    QWidget* frmSensorRahmen(int i) const;

    void speichernFragen();
    void listeNeuLaden();
    void angefuegt(bool ersteEntfernt);

    QMap<int, QCheckBox*> chkGruppe_;
    QMap<int, SensorShape*> shpSensor_;
    QVector<QRadioButton*> lage_;
    QVector<QRadioButton*> rahmenOpt_;
    QVector<QWidget*> rahmen_;
    QButtonGroup* lageGruppe_ = nullptr;
};

// The diagnosis window; created (hidden) on first use.
inline DiagnoseProtokollFenster& DiagnoseFenster()
{
    return Fenster::Laden<DiagnoseProtokollFenster>();
}

} // namespace rux
