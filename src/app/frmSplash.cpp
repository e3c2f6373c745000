#include "app/frmSplash.h"

#include "config/Einstellungen.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmPreisSchiessen.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace rux {

namespace {

// A label the builder placed, sized to its text at its designed top left corner, its text
// right-aligned. A label with word wrap keeps its designed width and takes the height its
// lines need.
void rechtsBuendig(QLabel* l, const QFont& f)
{
    const QPoint ecke = l->pos();
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (l->wordWrap()) {
        l->setFixedWidth(l->width());
        l->setFixedHeight(l->heightForWidth(l->width()));
    } else {
        l->adjustSize();
    }
    // A text longer than the design allowed for stays inside the frame: it ends at the
    // frame's right margin instead of being cut off.
    int x = ecke.x();
    if (const QWidget* rahmen = l->parentWidget())
        x = std::min(x, rahmen->width() - Form::Tw(120) - l->width());
    l->move(std::max(0, x), ecke.y());
}

// The product logo: a ring target, drawn rather than loaded so the window needs no file.
QPixmap logo(int seite)
{
    QPixmap bild(seite, seite);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF mitte(seite / 2.0, seite / 2.0);
    const double aussen = seite * 0.48;
    for (int ring = 1; ring <= 10; ++ring) {
        const double r = aussen * (11 - ring) / 10.0;
        p.setBrush(ring >= 4 ? Qt::black : Qt::white);
        p.setPen(ring >= 4 ? Qt::white : Qt::black);
        p.drawEllipse(mitte, r, r);
    }
    return bild;
}

} // namespace

frmSplashFenster::frmSplashFenster()
    : Form(QString::fromLatin1(FormName))
{
    // Fixed dialog border without control box, minimise or maximise button; not in the
    // task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    FensterBauer b(this);
    b.Groesse(7350, 4245);

    auto* Frame1 = b.Element<QFrame>(QStringLiteral("Frame1"), 120, 60, 7080, 4050);
    Frame1->setFrameShape(QFrame::Box);
    FensterBauer r = b.In(Frame1);

    QLabel* imgLogo = r.Beschriftung(QStringLiteral("imgLogo"), 360, 795, 2415, 2385);
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(logo(imgLogo->width()));

    // The load event: title and version. The labels take the size of their text.
    const QString version =
        QStringLiteral("Version RUX %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
    QLabel* lblProductName =
        r.Beschriftung(QStringLiteral("lblProductName"), 3360, 1200, 0, 0, QString::fromLatin1(ProgrammTitel));
    rechtsBuendig(lblProductName, ArialSchrift(32.25, true));

    QLabel* lblPlatform = r.Beschriftung(QStringLiteral("lblPlatform"), 3165, 1980, 3600, 0,
                                         QStringLiteral("Windows 98/ME/XP Windows NT/2000"));
    lblPlatform->setWordWrap(true);
    rechtsBuendig(lblPlatform, ArialSchrift(15.75, true));

    rechtsBuendig(r.Beschriftung(QStringLiteral("lblVersion"), 5295, 2700, 0, 0, version), ArialSchrift(12, true));

    setWindowTitle(QString::fromLatin1(ProgrammTitel));
}

bool frmSplashFenster::Form_Unload()
{
    if (LinienEinstellungen.BarCodeScanner == 1)
        frmBarcodeScanner().BCSStarten();
    if (LinienEinstellungen.Modus == 3)
        frmPreisSchiessen().Hide();
    return true;
}

void frmSplashFenster::changeEvent(QEvent* e)
{
    Form::changeEvent(e);
    // Another window became active: the splash comes back in front, so it stays before
    // the lane windows until it is unloaded. It only raises itself and takes no focus, so
    // a notice shown meanwhile still gets its keys.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        // Platforms without a window stack (offscreen) have nothing to raise.
        const QString plattform = QGuiApplication::platformName();
        if (plattform != QLatin1String("offscreen") && plattform != QLatin1String("minimal"))
            raise();
    }
}

} // namespace rux
