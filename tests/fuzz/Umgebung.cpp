/*
 * Gives a fuzz input a lane of its own in a temporary folder and takes it down again afterwards.
 * The BahnUmgebung constructor remembers the program folder and decimal separator, redirects the
 * program to the temporary folder, resets the shared state and fills in basic settings; a harness
 * creates it first and then changes what it needs. The destructor resets again, puts the
 * remembered values back and deletes the files left behind. The folder itself is shared by all
 * inputs of a run.
 */
#include "fuzz/Umgebung.h"

#include "support/Zuruecksetzen.h"

#include "config/Ablauf.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/Menu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ruxfuzz {

namespace {

const QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    // Runs once per process, on the first call. The platform.ini written here maps the N: paths
    // used in the settings to real subfolders.
    static const bool angelegt = [] {
        QDir d(dir.path());
        d.mkpath(QStringLiteral("erg"));
        d.mkpath(QStringLiteral("anz"));
        d.mkpath(QStringLiteral("qv"));
        QFile f(d.filePath(QStringLiteral("platform.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[Pfade]\r\nN:\\ERG=%1\r\nN:\\ANZ=%2\r\n")
                        .arg(d.filePath(QStringLiteral("erg")), d.filePath(QStringLiteral("anz")))
                        .toUtf8());
        return true;
    }();
    (void)angelegt;
    return dir;
}

void bahnZuruecksetzen()
{
    ruxtest::AllesZuruecksetzen();
    rux::MenuForm& m = rux::Menu();
    m.ServerAbfrage.stop();
    m.Neuabfrage.stop();
    if (rux::Hinweis().IsLoaded()) {
        rux::Hinweis().HinweisMeldung = 0;
        rux::Hinweis().Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

BahnUmgebung::BahnUmgebung()
{
    alterOrdner_ = rux::platform::ProgramFolder();
    alterTrenner_ = rux::vb::DecimalSeparator();
    rux::platform::SetProgramFolder(ordner().path());
    rux::vb::SetDecimalSeparator(QLatin1Char('.'));
    // A command that ends the lane (server command 50, the power actions) ends the input,
    // not the run.
    rux::SetzeProzessEnde([] {});
    // Has to follow the change of folder and precede the settings, which the reset would otherwise
    // undo.
    bahnZuruecksetzen();
    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    // The lane number is part of file names: NetzBefehle writes its slot as erg/HServ7.nrt.
    e.LinienNummer = 7;
    e.Standnummer = 1;
    e.NetzOK = 1;
    e.Modus = 1;
    e.AbfrageWiederh = 3;
    e.AbfragePause = 1000;
    e.NetzwerkPfad = e.NetzwerkPfad_Aktiv = QStringLiteral("N:\\ERG");
    e.AnzeigeNetzwerkPfad = e.AnzeigeNetzwerkPfad_Aktiv = QStringLiteral("N:\\ANZ");
    e.QVGruppenVerz = e.QVGruppenVerz_Aktiv = Datei(QStringLiteral("qv"));
}

BahnUmgebung::~BahnUmgebung()
{
    bahnZuruecksetzen();
    rux::SetzeProzessEnde({});
    rux::LinienEinstellungen = {};
    rux::vb::SetDecimalSeparator(alterTrenner_);
    rux::platform::SetProgramFolder(alterOrdner_);
    // What an input left in the folders goes, so that the next one starts alike.
    for (const char* unter : {"erg", "anz", "qv"}) {
        QDir d(Datei(QString::fromLatin1(unter)));
        for (const QString& n : d.entryList(QDir::Files))
            d.remove(n);
    }
    // platform.ini stays, because ordner() writes it only once; without it later inputs would lose
    // the N: mapping.
    QDir d(ordner().path());
    for (const QString& n : d.entryList(QDir::Files))
        if (n != QStringLiteral("platform.ini"))
            d.remove(n);
}

QString BahnUmgebung::Datei(const QString& name)
{
    return ordner().path() + QLatin1Char('/') + name;
}

bool BahnUmgebung::Schreiben(const QString& name, const QByteArray& inhalt)
{
    QFile f(Datei(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// Splits at line feeds, drops one carriage return per line and converts from the current code
// page, so SetCodePage must come first. "a\r\nb\nc" with a limit of 2 gives "a" and "b"; empty
// input gives one empty line.
QStringList Zeilen(const QByteArray& inhalt, int hoechstens)
{
    QStringList aus;
    for (QByteArray z : inhalt.split('\n')) {
        if (aus.size() >= hoechstens)
            break;
        if (z.endsWith('\r'))
            z.chop(1);
        aus << rux::platform::FromAnsi(z);
    }
    return aus;
}

} // namespace ruxfuzz
