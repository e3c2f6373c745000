#include "devices/KX90Programm.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "platform/FileIo.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace rux {

namespace {

QString SprachNummer()
{
    return QString::number(LinienEinstellungen.SprachNr);
}

} // namespace

bool KX90ProgrammKopieren(const QString& ZielOrdner)
{
    const QString ordner = platform::ProgramFolder();
    const QString quelle = platform::FindNoCase(ordner, SprachNummer() + QStringLiteral("_KX90PC.INI"));
    QFile ein(quelle);
    if (!QFileInfo(quelle).isFile() || !ein.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = ein.readAll();
    if (ein.error() != QFileDevice::NoError)
        return false;
    // The copy replaces the working copy of that name whatever its letter case, in one
    // step with every write checked, so neither a crash nor a full disk leaves half a copy.
    const QString ziel = platform::FindNoCase(ZielOrdner, SprachNummer() + QStringLiteral("_KX90PC-AKT.INI"));
    errno = 0;
    if (platform::ReplaceFile(ziel, inhalt, true))
        return true;
    const int fehler = errno;
    Diagnose().Eintragen(0, QStringLiteral("Arbeitskopie nicht geschrieben: %1 (%2)")
                                .arg(ziel, platform::ErrorText(fehler)));
    return false;
}

bool KX90ProgrammeKopieren()
{
    return KX90ProgrammKopieren(platform::ProgramFolder());
}

} // namespace rux
