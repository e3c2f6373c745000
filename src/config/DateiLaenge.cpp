#include "config/DateiLaenge.h"

#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <QFile>
#include <QFileInfo>

namespace rux {

int64_t DateiLaengePruefen(const QString& Dateiname)
{
    if (Dateiname.isEmpty() || Dateiname.contains(QChar(0)))
        return -1;
    const QFileInfo info(Dateiname);
    if (!info.exists()) {
        // Missing: worth 0 only when the name could hold a file, i.e. its folder exists.
        // Nothing is created here.
        const QFileInfo folder(info.absolutePath());
        return folder.exists() && folder.isDir() ? 0 : -1;
    }
    // Only regular files (or links to them): opening a fifo or a device could block or
    // read without end.
    if (!info.isFile() || info.isDir())
        return -1;
    QFile file(Dateiname);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const int64_t laenge = file.size();
    file.close();
    if (laenge < 0)
        return -1;
    if (laenge == 0)
        return QFile::remove(Dateiname) ? 0 : -1;
    return laenge;
}

void SpracheInitLesen(QString& Dateiname)
{
    int64_t laenge = DateiLaengePruefen(Dateiname);
    if (laenge == 0) {
        Dateiname = platform::InProgramFolder(QStringLiteral("InitSprache.ini"));
        laenge = DateiLaengePruefen(Dateiname);
    }
    if (laenge <= 0)
        return;

    QString text = platform::ProfileFile(Dateiname).getString(QStringLiteral("Sprache"),
                                                               QStringLiteral("Sprache"),
                                                               QStringLiteral("U"));
    // Only the last part of a path counts; a backslash at the very end stops the cutting
    // so that "D:\deutsch\" still names deutsch.
    for (;;) {
        const qsizetype pos = text.indexOf(QLatin1Char('\\'));
        if (pos < 0 || pos == text.size() - 1)
            break;
        text = text.mid(pos + 1);
    }
    const QString erstes = text.trimmed().left(1).toUpper();
    LinienEinstellungen.SprachNr = erstes == QLatin1String("D") ? 0 : 1;

    QFile::remove(Dateiname);
}

} // namespace rux
