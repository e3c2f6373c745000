/*
 * Runs a picture and message window from three timers. In free advertising, FreieWerbungStarten
 * reads two file lists, tmrFreieWerbung_Timer picks the next name, and NeuesBild loads the picture
 * and fits it to the window. ZeigeWerbung and NachrichtAnzeigen both show the window, but just the
 * former starts tmrSichtbar, which keeps bringing it to the front until VersteckeWerbung stops it.
 * ZeigeWerbung also hides the message label, so a message that is to stay visible over a picture
 * must be set after the picture.
 */
#include "extras/fenster/frmWerbung.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/fenster/Anwendung.h"
#include "network/NetzwerkAbfrage.h"
#include "platform/Paths.h"
#include "target/Scheibe.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

namespace rux {

// Takes a snapshot: a changed Path or Pattern, or a file added later, has no effect on the list
// until the next call.
void DateiListe::Refresh()
{
    namen_ = platform::ListNoCase(Path, Pattern);
}

frmWerbungFenster::frmWerbungFenster()
    : Form(QString::fromLatin1(FormName))
{
    // No border, no control box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Werbung"));

    FensterBauer b(this);
    imgWerbung = b.Beschriftung(QStringLiteral("imgWerbung"), 0, 0, 0, 0);
    imgWerbung->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblNachricht = b.Beschriftung(QStringLiteral("lblNachricht"), 0, 0, 0, 0);
    lblNachricht->setFont(ArialSchrift(36, true, true));
    lblNachricht->setAlignment(Qt::AlignCenter);
    lblNachricht->setFrameShape(QFrame::Box);
    lblNachricht->setLineWidth(1);
    lblNachricht->setAutoFillBackground(true);
    QPalette p = lblNachricht->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    lblNachricht->setPalette(p);
    lblNachricht->hide();

    // The hidden spots: empty labels draw nothing; the smaller one lies above the larger.
    lblNetzwerkLogon = b.Beschriftung(QStringLiteral("lblNetzwerkLogon"), 0, 0, 735, 735);
    lblOsterei = b.Beschriftung(QStringLiteral("lblOsterei"), 0, 0, 615, 495);
    // The order counts: lblOsterei is raised last and covers the 615 by 495 corner of the 735 by
    // 735 lblNetzwerkLogon, which gets clicks just in the strip to the right of it and below.
    for (QLabel* l : {lblNetzwerkLogon, lblOsterei}) {
        l->installEventFilter(this);
        l->raise();
    }

    // Sets a timer up without starting it. The timers are members with the window as parent; they
    // are destroyed before the QObject base deletes its children, so they are not deleted twice.
    auto zeitgeber = [this](QTimer& t, const char* name, int intervall, void (frmWerbungFenster::*handler)()) {
        t.setParent(this);
        t.setObjectName(QString::fromLatin1(name));
        t.setInterval(intervall);
        QObject::connect(&t, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    };
    zeitgeber(tmrFreieWerbung, "tmrFreieWerbung", 10000, &frmWerbungFenster::tmrFreieWerbung_Timer);
    zeitgeber(tmrNachricht, "tmrNachricht", 10000, &frmWerbungFenster::tmrNachricht_Timer);
    zeitgeber(tmrSichtbar, "tmrSichtbar", 250, &frmWerbungFenster::tmrSichtbar_Timer);

    // Load: over the work area, the picture control filling it, then shown.
    const QRect a = Arbeitsbereich();
    fensterPlatzieren(a.left(), a.top());
    imgWerbung->setGeometry(0, 0, width(), height());
    ZeigeWerbung();
}

void frmWerbungFenster::fensterPlatzieren(int links, int oben)
{
    const QRect a = Arbeitsbereich();
    setGeometry(links, oben, a.width(), a.height());
    // An earlier fixed size still limits setGeometry, so this call is what brings a changed work
    // area into effect.
    setFixedSize(a.width(), a.height());
}

void frmWerbungFenster::NachrichtAnzeigen(const QString& Text, uint8_t Modus)
{
    // The blanks keep the text off the label's frame; they must be in before adjustSize, whose
    // result centres the label.
    const QString rand(5, QLatin1Char(' '));
    lblNachricht->setText(rand + Text + rand);
    lblNachricht->adjustSize();
    const QRect a = Arbeitsbereich();
    lblNachricht->move((a.width() - lblNachricht->width()) / 2, (a.height() - lblNachricht->height()) / 2);
    show();
    raise();
    lblNachricht->show();
    lblNachricht->raise();
    // Keeps the hidden spot above the message, so that its mouse gesture also works where the
    // message covers it.
    lblOsterei->raise();
    switch (Modus) {
    case 0:
        lblNachricht->hide();
        tmrNachricht.stop();
        break;
    case 1:
        tmrNachricht.stop();
        break;
    case 2:
        // Restarts a running timer, so a message that replaces another gets its full time.
        tmrNachricht.start();
        break;
    default:
        break;
    }
}

void frmWerbungFenster::ZeigeWerbung()
{
    lblNachricht->hide();
    show();
    raise();
    tmrSichtbar.setInterval(250);
    tmrSichtbar.start();
    tmrNachricht.stop();
}

void frmWerbungFenster::VersteckeWerbung()
{
    lblNachricht->hide();
    tmrNachricht.stop();
    // Without this stop the next tick would show the window again. tmrFreieWerbung is left
    // running, so during free advertising its next tick brings the screen back.
    tmrSichtbar.stop();
    tmrSichtbar.setInterval(10000);
    hide();
}

void frmWerbungFenster::NeuesBild(const QString& Datei)
{
    if (Datei.isEmpty() || !QFile::exists(Datei))
        return;
    fensterPlatzieren(0, 0);
    // Puts the label back to 0, 0, because the fitting below reuses its x or y and would otherwise
    // inherit the offset of the previous picture.
    imgWerbung->setGeometry(0, 0, width(), height());
    ZeigeWerbung();

    // Stretching off: the control takes the picture's own size. A file that is no picture
    // leaves the previous picture (and so its size) in the control.
    imgWerbung->setScaledContents(false);
    imgWerbung->hide();
    {
        // A picture from the share is held as the lane holds a target picture, and within
        // the same bound: one larger (by its header, before a pixel is read) is refused
        // like a file that is no picture. A small file may claim a huge picture.
        const BegrenztesBild b = BildBegrenztLesen(Datei, true);
        if (b.zuGross)
            Diagnose().Eintragen(0, QStringLiteral("Werbung: Bild zu gross, nicht geladen: ") + Datei
                                        + QStringLiteral(" (") + QString::number(b.angegeben.width()) + QLatin1Char('x')
                                        + QString::number(b.angegeben.height()) + QLatin1Char(')'));
        else if (!b.bild.isNull())
            imgWerbung->setPixmap(QPixmap::fromImage(b.bild));
    }
    const QPixmap jetzt = imgWerbung->pixmap();
    // With no picture in the label, it keeps the window's size set above.
    if (!jetzt.isNull())
        imgWerbung->resize(jetzt.size());
    const double w = imgWerbung->width();
    const double h = imgWerbung->height();
    const double fw = width();
    const double fh = height();
    if (w > 0 && h > 0) {
        // Example for a window of 1024 by 768: a 600 by 800 picture becomes 576 wide at x 224; an
        // 800 by 400 one becomes 512 high at y 78; an 800 by 800 one becomes 1024 high at y -78.
        if (h > w) {
            // Portrait: full height, centred across.
            const int breite = static_cast<int>(std::lround(w * fh / h));
            imgWerbung->setGeometry(static_cast<int>(std::lround((fw - breite) / 2)), imgWerbung->y(), breite,
                                    static_cast<int>(fh));
        } else {
            // Landscape or square: full width, above the middle (a shape narrower than the
            // window's runs over the top and bottom edges).
            const int hoehe = static_cast<int>(std::lround(h * fw / w));
            imgWerbung->setGeometry(imgWerbung->x(), static_cast<int>(std::lround((fh - hoehe) / 3.3)),
                                    static_cast<int>(fw), hoehe);
        }
    }
    imgWerbung->setScaledContents(true);
    imgWerbung->show();
    // The picture goes below its sibling labels, so the message and the hidden spots stay on top.
    imgWerbung->lower();
    ZeigeWerbung();
}

void frmWerbungFenster::FreieWerbungStarten()
{
    // The timer handler counts up before it picks, so -1 makes it begin with picture 0.
    gWerbeIndex = -1;
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // The working network folder in its local form (settings hold the Windows form).
    const QString ordner = platform::MapPath(e.NetzwerkPfad_Aktiv);
    flbFreieWerbungAllgemein.Path = ordner;
    flbFreieWerbungAllgemein.Pattern = QStringLiteral("HB_0_*.bmp");
    flbFreiWerbungLinie.Path = ordner;
    flbFreiWerbungLinie.Pattern = QStringLiteral("HB_%1_*.bmp").arg(e.LinienNummer);
    flbFreieWerbungAllgemein.Refresh();
    flbFreiWerbungLinie.Refresh();
    imgWerbung->clear();
    // The first tick comes almost at once and sets the interval back to 10 s; if it finds a
    // picture, it also hides the message set below.
    tmrFreieWerbung.setInterval(1);
    tmrFreieWerbung.start();
    NachrichtAnzeigen(QStringLiteral("Freie Werbung"), 2);
}

void frmWerbungFenster::tmrFreieWerbung_Timer()
{
    tmrFreieWerbung.setInterval(10000);
    const DateiListe* liste = nullptr;
    // The general list is used just when the lane has no pictures of its own; the two are not
    // mixed.
    if (flbFreiWerbungLinie.ListCount() > 0)
        liste = &flbFreiWerbungLinie;
    else if (flbFreieWerbungAllgemein.ListCount() > 0)
        liste = &flbFreieWerbungAllgemein;
    if (!liste) {
        NachrichtAnzeigen(QStringLiteral("<none>"), 2);
        return;
    }
    ++gWerbeIndex;
    // Wraps round: with three pictures the index runs 0, 1, 2, and then 3 becomes 0.
    if (gWerbeIndex < 0 || gWerbeIndex >= liste->ListCount())
        gWerbeIndex = 0;
    NeuesBild(liste->Path + QLatin1Char('/') + liste->List(gWerbeIndex));
    // NeuesBild returns early when the file has gone since the list was read; the window is then
    // still shown, with the picture it had.
    ZeigeWerbung();
}

void frmWerbungFenster::tmrNachricht_Timer()
{
    lblNachricht->hide();
    tmrNachricht.stop();
}

void frmWerbungFenster::tmrSichtbar_Timer()
{
    show();
    raise();
}

void frmWerbungFenster::lblOsterei_MouseDown(Qt::MouseButton Button, int16_t Shift)
{
    // Compared for equality, so a value with a further bit set, such as 7, does nothing.
    if (Shift != 3)
        return;
    if (Button == Qt::LeftButton)
        VersteckeWerbung();
    else
        ZeigeWerbung();
}

void frmWerbungFenster::lblNetzwerkLogon_Click()
{
    NetzpfadZuruecksetzen();
}

bool frmWerbungFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == lblOsterei && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        lblOsterei_MouseDown(m->button(), ShiftZustand(m->modifiers()));
        return true;
    }
    if (o == lblNetzwerkLogon && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The label that took the press also gets the release, even outside its area; the test
        // lets the user cancel by dragging off before letting go.
        if (m->button() == Qt::LeftButton && lblNetzwerkLogon->rect().contains(m->position().toPoint()))
            lblNetzwerkLogon_Click();
        return true;
    }
    return Form::eventFilter(o, e);
}

void WerbungZuruecksetzen()
{
    WerbeBilderZuruecksetzen();
    // Looks the window up instead of calling frmWerbung(), which would load it; when there is
    // none, just the picture records are reset.
    if (auto* f = dynamic_cast<frmWerbungFenster*>(Fenster::Suchen(QString::fromLatin1(frmWerbungFenster::FormName)))) {
        f->tmrFreieWerbung.stop();
        f->tmrFreieWerbung.setInterval(10000);
        f->VersteckeWerbung();
        f->imgWerbung->clear();
        f->gWerbeIndex = 0;
        f->flbFreiWerbungLinie = {};
        f->flbFreieWerbungAllgemein = {};
    }
}

} // namespace rux
