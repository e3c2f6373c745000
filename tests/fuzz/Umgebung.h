#pragma once
// The lane around the harnesses that run whole parts of it: a program folder of their own
// (made once per process) with the result-server folder erg and the display folder anz
// (mapped from N:\ERG and N:\ANZ by platform.ini) and the turning-target group folder qv;
// lane 7 on stand 1 with the network on. Each input starts from the lane's start values and
// leaves them behind, so that the inputs do not depend on each other and a corpus test
// leaves nothing to the tests after it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace ruxfuzz {

class BahnUmgebung {
public:
    BahnUmgebung();
    ~BahnUmgebung();
    BahnUmgebung(const BahnUmgebung&) = delete;
    BahnUmgebung& operator=(const BahnUmgebung&) = delete;

    // A path in the program folder.
    static QString Datei(const QString& name);
    // Writes a file of the program folder whole; false when it cannot.
    static bool Schreiben(const QString& name, const QByteArray& inhalt);

private:
    QString alterOrdner_;
    QChar alterTrenner_;
};

// The lines of an input (at LF, a CR before it dropped), at most hoechstens of them, each
// as the station's code page reads it.
QStringList Zeilen(const QByteArray& inhalt, int hoechstens);

} // namespace ruxfuzz
