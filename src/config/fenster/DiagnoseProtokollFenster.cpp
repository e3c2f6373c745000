/*
 * Builds the diagnosis window in code and keeps it in step with two things that live outside it,
 * the log from Diagnose() and the setting InterneLageberechnung. Log entries arrive by signal and
 * are mirrored row by row, with a full reload when the row counts disagree. Group boxes and log
 * selection update each other, while the position options are read again from the setting at each
 * activation. The constructor builds the controls first, then fills them, then connects the log,
 * since the handlers use the finished controls.
 */
#include "config/fenster/DiagnoseProtokollFenster.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace rux {

// ---- sensor shape ------------------------------------------------------------------------

SensorShape::SensorShape(QWidget* parent)
    : QWidget(parent)
{
}

void SensorShape::setFillColor(const QColor& c)
{
    // An unchanged colour causes no repaint, so callers may set it as often as they like.
    if (fill_ == c)
        return;
    fill_ = c;
    update();
}

void SensorShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill_);
    // Drawn one pixel inside the widget, so the outline is not cut off at its edge.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// ---- window --------------------------------------------------------------------------------

namespace {

// Sensor positions inside a drawing, in twips from its top left (drawing 4935 x 1695).
struct SensorPos {
    // The tens give the drawing and the units the sensor within it, so the numbers have gaps
    // between drawings.
    int index;
    // x and y are the sensor's centre, not its corner.
    int x;
    int y;
};

const SensorPos sensorPositionen[] = {
    // 4 sensors orthogonal: middles of the sides of a square
    {0, 2355, 120}, {1, 3195, 735}, {2, 2355, 1350}, {3, 1515, 735},
    // 4 sensors diagonal: corners of a square
    {10, 1635, 180}, {11, 3075, 180}, {12, 3075, 1290}, {13, 1635, 1290},
    // 6 sensors: two rows of three along a wide bar
    {20, 600, 420}, {21, 2355, 420}, {22, 4110, 420}, {23, 600, 1050}, {24, 2355, 1050}, {25, 4110, 1050},
    // 3 sensors along a bar
    {30, 600, 735}, {31, 2355, 735}, {32, 4110, 735},
};

// Both frame tables follow the order of the tens in SensorPos::index; reordering one alone would
// put a caption on the wrong drawing.
const char* const rahmenZeichnung[4] = {"4-Sensoren orthogonal", "4-Sensoren diagonal", "6-Sensoren", "3-Sensoren"};
const char* const rahmenCaption[4] = {"4S-O", "4S-D", "6S", "3S"};
// The position in this table is the value stored in InterneLageberechnung.
const char* const lageCaption[3] = {"Lageberechnung im Messcomputer", "Sensortest und Lageberechnung im PC",
                                    "Lageberechnung im PC"};

} // namespace

DiagnoseProtokollFenster::DiagnoseProtokollFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowTitle(QStringLiteral("RUX - Diagnose"));
    // Fixed dialog border, no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FensterBauer b(this);
    b.Groesse(11760, 7890);
    // The window's texts are small and fixed; in the default font the options would not
    // fit beside their buttons.
    setFont(ArialSchrift(8.25));

    // Monitor: the log and the group selectors.
    QGroupBox* fraMonitor = b.Rahmen(QStringLiteral("fraMonitor"), 60, 0, 6255, 7815, QStringLiteral("Monitor"));
    FensterBauer m = b.In(fraMonitor);
    FehlerListe = m.Liste(QStringLiteral("FehlerListe"), 120, 240, 6015, 5460);
    // Lets the list measure one row for all, which keeps a long log quick to lay out.
    FehlerListe->setUniformItemSizes(true);

    sstChecks = m.Element<QTabWidget>(QStringLiteral("sstChecks"), 120, 5880, 6015, 1815);
    QWidget* tabs[3];
    const char* const tabNamen[3] = {"Ueberwachungen", "Telegramme", "Scheibenmonitor"};
    for (int t = 0; t < 3; ++t) {
        tabs[t] = new QWidget(sstChecks);
        sstChecks->addTab(tabs[t], QString::fromLatin1(tabNamen[t]));
    }
    // Boxes placed so far on each tab. A group's Tab indexes this and tabs unchecked, so it must
    // lie in 0 to 2.
    int proTab[3] = {0, 0, 0};
    DiagnoseLog& log = Diagnose();
    for (const DiagnoseGruppe& g : DiagnoseGruppen()) {
        // The sixth box of a tab has n = 5, which gives column 1 and row 1, so left 2040 and top
        // 360.
        const int n = proTab[g.Tab]++;
        // three columns of up to four boxes
        QCheckBox* c = b.In(tabs[g.Tab]).Kasten(QStringLiteral("chkGruppe_") + QString::number(g.Gruppe),
                                                60 + (n / 4) * 1980, 60 + (n % 4) * 300, 1950, 285,
                                                QString::fromLatin1(g.Caption));
        // Set before the signal is connected, so showing the log's selection does not write it
        // back.
        c->setChecked(log.Ausgewaehlt(g.Gruppe));
        const int gruppe = g.Gruppe;
        connect(c, &QCheckBox::toggled, this, [gruppe](bool an) { Diagnose().Auswaehlen(gruppe, an); });
        chkGruppe_.insert(g.Gruppe, c);
    }

    // Parameter list and "Aktive Fenster".
    QGroupBox* fraParameter = b.Rahmen(QStringLiteral("fraParameter"), 6420, 0, 5175, 3855, QStringLiteral("Parameter"));
    FensterBauer p = b.In(fraParameter);
    lstParameter = p.Liste(QStringLiteral("lstParameter"), 120, 240, 4935, 3015);
    cmdAktiveFenster = p.Knopf(QStringLiteral("cmdAktiveFenster"), 120, 3315, 4935, 435, QStringLiteral("Aktive Fenster"));
    connect(cmdAktiveFenster, &QPushButton::clicked, this, [this] { AktiveFenster_Click(); });

    // Position calculation of the measuring units.
    lageGruppe_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        QRadioButton* r = b.Option(QStringLiteral("chkInterneLageberechnung_") + QString::number(i), 6420,
                                   3960 + i * 450, 3195, 375, QString::fromLatin1(lageCaption[i]));
        // The button id is the setting's value, which idClicked hands on unchanged.
        lageGruppe_->addButton(r, i);
        lage_.append(r);
    }
    connect(lageGruppe_, &QButtonGroup::idClicked, this, [this](int i) { chkInterneLageberechnung_Click(i); });

    cmdSpeichern = b.Knopf(QStringLiteral("cmdSpeichern"), 9660, 3960, 1935, 420, QStringLiteral("Monitorinhalt speichen"));
    connect(cmdSpeichern, &QPushButton::clicked, this, [this] { speichernFragen(); });
    cmdKSController = b.Knopf(QStringLiteral("cmdKSController"), 9660, 4440, 1935, 420, QStringLiteral("KScontroller zeigen"));
    connect(cmdKSController, &QPushButton::clicked, this, [] { frmKSController().Show(); });
    cmdSerialIn = b.Knopf(QStringLiteral("cmdSerialIn"), 9660, 4920, 1935, 420, QStringLiteral("SerialIn Zeigen"));
    connect(cmdSerialIn, &QPushButton::clicked, this, [] { frmSerialIn().Show(); });

    // Sensor check of the side facing the shooter.
    QGroupBox* fraSensor = b.Rahmen(QStringLiteral("fraSensor"), 6420, 5400, 5175, 2415,
                                    QStringLiteral("SensorCheck - Beschussseite"));
    FensterBauer s = b.In(fraSensor);
    auto* rahmenGruppe = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        QRadioButton* o = s.Option(QStringLiteral("optRahmen_") + QString::number(i), 120 + i * 1245, 240, 1200, 315,
                                   QString::fromLatin1(rahmenCaption[i]));
        rahmenGruppe->addButton(o, i);
        rahmenOpt_.append(o);

        // The four drawings lie on top of each other in the same place; optRahmen_Click decides
        // which one shows.
        QWidget* z = s.Element<QWidget>(QStringLiteral("frmSensorRahmen_") + QString::number(i), 120, 600, 4935, 1695);
        z->setToolTip(QString::fromLatin1(rahmenZeichnung[i]));
        rahmen_.append(z);
    }
    for (const SensorPos& p : sensorPositionen) {
        // Sensor 12 goes into drawing 12 / 10 = 1, and its centre 3075, 1290 becomes a box of 240
        // twips at 2955, 1170.
        SensorShape* shape = b.In(rahmen_[p.index / 10])
                                 .Element<SensorShape>(QStringLiteral("shpSensor_") + QString::number(p.index),
                                                       p.x - 120, p.y - 120, 240, 240);
        shpSensor_.insert(p.index, shape);
    }
    connect(rahmenGruppe, &QButtonGroup::idClicked, this, [this](int i) { optRahmen_Click(i); });
    rahmenOpt_[0]->setChecked(true);
    // Checking a button from code does not emit idClicked, so the first drawing has to be shown by
    // a direct call.
    optRahmen_Click(0);

    // The log is kept apart from the window: show what it holds and follow it.
    listeNeuLaden();
    connect(&log, &DiagnoseLog::Angefuegt, this, [this](bool erste) { angefuegt(erste); });
    connect(&log, &DiagnoseLog::Zurueckgesetzt, this, [this] { listeNeuLaden(); });
    // Follows a selection changed elsewhere. The comparison leaves a box alone when the change
    // came from its own click.
    connect(&log, &DiagnoseLog::AuswahlGeaendert, this, [this](int gruppe, bool an) {
        if (QCheckBox* c = chkGruppe(gruppe); c && c->isChecked() != an)
            c->setChecked(an);
    });

    // Load: top left of the work area, the option of the current setting.
    move(Arbeitsbereich().topLeft());
    LageberechnungAnzeigen();
}

// Returning false makes Fenster::Unload stop before it takes the window out of the registry, so
// DiagnoseFenster() keeps finding this same instance.
bool DiagnoseProtokollFenster::Form_Unload()
{
    hide();
    return false;
}

QRadioButton* DiagnoseProtokollFenster::chkInterneLageberechnung(int i) const
{
    return (i >= 0 && i < lage_.size()) ? lage_[i] : nullptr;
}

void DiagnoseProtokollFenster::SensorFaerben(int i, const QColor& Farbe)
{
    if (SensorShape* s = shpSensor_.value(i, nullptr))
        s->setFillColor(Farbe);
}

QWidget* DiagnoseProtokollFenster::frmSensorRahmen(int i) const
{
    return (i >= 0 && i < rahmen_.size()) ? rahmen_[i] : nullptr;
}

bool DiagnoseProtokollFenster::event(QEvent* e)
{
    // The setting may have changed while another window was active, so the options are read anew.
    // The event still goes on to Form::event, which handles hiding and deferred deletes.
    if (e->type() == QEvent::WindowActivate)
        LageberechnungAnzeigen();
    return Form::event(e);
}

void DiagnoseProtokollFenster::AktiveFenster_Click()
{
    lstParameter->clear();
    lstParameter->addItems(Fenster::AktiveFensterListe());
}

void DiagnoseProtokollFenster::speichernFragen()
{
    // A cancelled dialog gives an empty name, which MonitorinhaltSpeichern ignores.
    const QString datei = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Textdateien (*.txt)"));
    MonitorinhaltSpeichern(datei);
}

void DiagnoseProtokollFenster::MonitorinhaltSpeichern(const QString& Datei)
{
    if (Datei.isEmpty())
        return;
    if (!Diagnose().Speichern(Datei))
        Diagnose().Eintragen(0, QStringLiteral("Monitorinhalt nicht gespeichert: ") + Datei);
}

void DiagnoseProtokollFenster::optRahmen_Click(int i)
{
    // Everything is hidden first, so an index without a drawing leaves the frame empty.
    for (QWidget* z : rahmen_)
        z->setVisible(false);
    if (QWidget* z = frmSensorRahmen(i))
        z->setVisible(true);
}

void DiagnoseProtokollFenster::chkInterneLageberechnung_Click(int i)
{
    // Checked before the cast, since -1 would otherwise be stored as 255.
    if (i >= 0 && i <= 2)
        LinienEinstellungen.InterneLageberechnung = static_cast<uint8_t>(i);
}

void DiagnoseProtokollFenster::LageberechnungAnzeigen()
{
    const int wert = LinienEinstellungen.InterneLageberechnung;
    // A stored 7, for example, finds no button here and falls through to the clearing below.
    if (QRadioButton* r = chkInterneLageberechnung(wert)) {
        r->setChecked(true);
        return;
    }
    // A stored value outside 0 to 2 selects no option and stays as it is.
    lageGruppe_->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and restored afterwards.
    for (QRadioButton* r : lage_)
        r->setChecked(false);
    lageGruppe_->setExclusive(true);
}

void DiagnoseProtokollFenster::listeNeuLaden()
{
    FehlerListe->clear();
    FehlerListe->addItems(Diagnose().Zeilen);
    // Selecting the last row also scrolls the newest entry into view.
    if (FehlerListe->count() > 0)
        FehlerListe->setCurrentRow(FehlerListe->count() - 1);
}

// Applies one new log entry without rebuilding the list. With rows a, b, c and a log that dropped
// a to take in d, the list becomes b, c, d and both counts are 3. Had a row been missing before, 2
// against 3 would cause a reload.
void DiagnoseProtokollFenster::angefuegt(bool ersteEntfernt)
{
    const QStringList& zeilen = Diagnose().Zeilen;
    // takeItem hands the item over to the caller, so it must be deleted here.
    if (ersteEntfernt && FehlerListe->count() > 0)
        delete FehlerListe->takeItem(0);
    if (!zeilen.isEmpty())
        FehlerListe->addItem(zeilen.last());
    // The list is public; when someone changed it behind the log's back, show it anew.
    if (FehlerListe->count() != zeilen.size())
        listeNeuLaden();
    else
        FehlerListe->setCurrentRow(FehlerListe->count() - 1);
}

} // namespace rux
