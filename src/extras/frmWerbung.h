#pragma once
// Advertising and message screen. Placeholder until the visitor displays are built: the
// picture call the start-up makes for a blocked lane, recorded.
#include <QFile>
#include <QString>

namespace rux {

class frmWerbungForm {
public:
    // Shows the picture over the whole work area when the file exists; otherwise nothing.
    // Placeholder: records the picture that would be shown.
    void NeuesBild(const QString& Datei)
    {
        if (QFile::exists(Datei))
            Bild = Datei;
    }
    QString Bild;
};

inline frmWerbungForm& frmWerbung()
{
    static frmWerbungForm f;
    return f;
}

} // namespace rux
