#pragma once
// Diagnosis log. Placeholder until the diagnosis window is built: keeps the log lines
// in memory so that every part of the lane can log from the start.
#include <QString>
#include <QStringList>

namespace rux {

class DiagnoseLog {
public:
    // Appends "<n>\t :  <text>" when the group is logged.
    void Eintragen(int Gruppe, const QString& Text)
    {
        (void)Gruppe;
        Zeilen.append(QString::number(nummer_++) + "\t :  " + Text);
        while (Zeilen.size() > 201)
            Zeilen.removeFirst();
    }
    QStringList Zeilen;

private:
    int nummer_ = 1;
};

inline DiagnoseLog& Diagnose()
{
    static DiagnoseLog log;
    return log;
}

} // namespace rux
