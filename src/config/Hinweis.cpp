#include "config/Hinweis.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/SchussDaten.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QTimer>

#include <array>
#include <optional>

namespace rux {

namespace {

// The picture files of the notices, warning, information and the general symbol.
constexpr const char* BildDateien[3] = {"HAchtung.gif", "HInfo.gif", "HSymgr.gif"};

// The three pictures of one program folder, each read once: reading and decoding the
// picture for every notice (a folder listing to find the file whatever its case, the file,
// the image plugins) cost more than the rest of a hit that shows a notice. Owned by the
// application, so the pixmaps go before it does.
class BildSpeicher : public QObject {
public:
    using QObject::QObject;
    QString ordner;
    std::array<std::optional<QPixmap>, 3> bilder;
};

BildSpeicher* bildSpeicher(bool anlegen)
{
    static QPointer<BildSpeicher> speicher;
    if (!speicher && anlegen)
        speicher = new BildSpeicher(QCoreApplication::instance());
    return speicher;
}

} // namespace

QString HinweisModul::BildDatei(int art)
{
    return QString::fromLatin1(BildDateien[art]);
}

QPixmap HinweisModul::Bild(int art, const std::function<QPixmap(int art)>& Ersatz)
{
    BildSpeicher& s = *bildSpeicher(true);
    const QString ordner = platform::ProgramFolder();
    if (s.ordner != ordner) {
        s.ordner = ordner;
        s.bilder = {};
    }
    std::optional<QPixmap>& bild = s.bilder[art];
    if (!bild) {
        QImageReader reader(platform::FindNoCase(ordner, BildDatei(art)));
        reader.setDecideFormatFromContent(true);
        const QImage gelesen = reader.read();
        bild = !gelesen.isNull() ? QPixmap::fromImage(gelesen) : Ersatz(art);
    }
    return *bild;
}

QTimer* HinweisModul::AutoEnd()
{
    // Owned by the application, so it goes while the event loop's machinery still exists.
    if (!autoEnd_) {
        autoEnd_ = new QTimer(QCoreApplication::instance());
        autoEnd_->setObjectName(QStringLiteral("AutoEnd"));
        QObject::connect(autoEnd_, &QTimer::timeout, this, [this] { AutoEnd_Timer(); });
    }
    return autoEnd_;
}

void HinweisModul::FensterGeladen(bool geladen)
{
    geladen_ = geladen;
    sichtbar_ = false;
    // The notice ends with its window, however the window went.
    if (!geladen && autoEnd_)
        autoEnd_->stop();
}

int HinweisModul::HinweisFenster(const QString& Text, int Bild, const QString& Titel, int Knopf, int Ausdruck)
{
    ++nummer_;
    emit HinweisAngefordert(Text, Bild, Titel, Knopf, Ausdruck);
    emit LadenAngefordert();

    mAusdruck = (Ausdruck == 1) ? 1 : 0;
    HinweisMeldung = 0;
    AutoEnd()->stop();

    // Picture 1 warning, 2 information, any other the general symbol.
    emit BildSetzen(Bild == 1 ? 0 : Bild == 2 ? 1 : 2);

    bool ok = true;
    bool abbruch = false;
    bool abbruchVorgabe = false;
    int intervall = 5000;
    bool selbstSchliessen = true;
    switch (Knopf) {
    case 1:
    case 2:
        abbruch = true;
        abbruchVorgabe = true;
        break;
    case 3:
        ok = false;
        abbruchVorgabe = true;
        intervall = 60000;
        break;
    case 4:
        abbruch = true;
        abbruchVorgabe = true;
        intervall = 10000;
        selbstSchliessen = false;
        break;
    case 5:
        intervall = 10000;
        break;
    default:
        break;
    }
    emit KnoepfeSetzen(ok, abbruch, abbruchVorgabe);
    AutoEnd()->setInterval(intervall);
    if (selbstSchliessen)
        AutoEnd()->start();

    emit Vorzeigen();
    // Shown counts as open, also when the window manager does not activate the window:
    // F6 and F8 must reach the notice.
    HinweisOffen = 1;

    emit TexteSetzen(Text, Titel);
    return 0;
}

void HinweisModul::AusdruckAbfrage()
{
    if (mAusdruck != 1 || LinienEinstellungen.AusdruckNachMatch == 0)
        return;
    if (DefWahr(AktScheibe.Probe))
        return;
    if (static_cast<double>(MatchDaten.Anzahl) != DefZahl(AktWettbewerb.GesamtSchussZahl))
        return;
    emit AusdruckAngefordert();
}

void HinweisModul::Show()
{
    if (geladen_)
        emit ZeigenAngefordert();
}

void HinweisModul::Hide()
{
    if (geladen_)
        emit VerbergenAngefordert();
}

bool HinweisModul::Unload()
{
    if (!geladen_)
        return true;
    emit EntladenAngefordert();
    return !geladen_;
}

bool HinweisModul::Entladen()
{
    const bool verweigert = HinweisMeldung == 10;
    HinweisOffen = 0;
    emit ScheibeAufbauen();
    if (!verweigert)
        FensterGeladen(false);
    return !verweigert;
}

void HinweisModul::Bestaetigen_MouseDown()
{
    HinweisMeldung = 1;
    Unload();
    AusdruckAbfrage();
}

void HinweisModul::Abrechen_MouseDown()
{
    HinweisMeldung = 2;
    Unload();
    AusdruckAbfrage();
}

void HinweisModul::AutoEnd_Timer()
{
    HinweisMeldung = 0;
    AutoEnd()->stop();
    if (geladen_)
        emit VerbergenAngefordert();
    emit ScheibeAufbauen();
    Unload();
    AusdruckAbfrage();
}

void HinweisModul::BilderVergessen()
{
    if (BildSpeicher* s = bildSpeicher(false)) {
        s->ordner.clear();
        s->bilder = {};
    }
}

HinweisModul& Hinweis()
{
    // Created once and kept to the end of the process: the answer is read after the
    // window has gone.
    static HinweisModul* modul = new HinweisModul();
    return *modul;
}

void HinweisZuruecksetzen()
{
    HinweisOffen = 0;
    if (QTimer* t = Hinweis().autoEnd_)
        t->stop();
}

} // namespace rux
