#include "platform/Programmstart.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace rux::platform {

namespace {

Programmstarter* eingesetzt = nullptr;

// Only a bare name picks a program of the program folder; anything with a folder part
// could reach outside it.
bool NurName(const QString& Name)
{
    return !Name.isEmpty() && Name != QStringLiteral(".") && Name != QStringLiteral("..")
        && !Name.contains(QLatin1Char('/')) && !Name.contains(QLatin1Char('\\'))
        && !Name.contains(QChar(0));
}

} // namespace

bool SystemProgrammstarter::Starten(const QString& Name)
{
    if (!NurName(Name))
        return false;
    const QString ordner = ProgramFolder();
    const QFileInfo datei(QDir(ordner).absoluteFilePath(Name));
    if (!datei.isFile() || !datei.isExecutable())
        return false;
    // The absolute path and an empty argument list: no shell sees the name.
    return QProcess::startDetached(datei.absoluteFilePath(), QStringList(), QDir(ordner).absolutePath());
}

Programmstarter& AktProgrammstarter()
{
    static SystemProgrammstarter system;
    return eingesetzt ? *eingesetzt : system;
}

void SetProgrammstarter(Programmstarter* starter)
{
    eingesetzt = starter;
}

bool ProgrammStarten(const QString& Name)
{
    return AktProgrammstarter().Starten(Name);
}

} // namespace rux::platform
