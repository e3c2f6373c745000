#pragma once
// Notice window. Placeholder until the notice window is built: records the last notice.
#include <QString>

namespace rux {

inline unsigned char HinweisOffen = 0;

class HinweisPlatzhalter {
public:
    void HinweisFenster(const QString& Text, int Bild, const QString& Titel, int Knopf, int Ausdruck)
    {
        LetzterText = Text;
        LetztesBild = Bild;
        LetzterTitel = Titel;
        LetzterKnopf = Knopf;
        LetzterAusdruck = Ausdruck;
        HinweisMeldung = 0;
        ++Anzahl;
    }
    int HinweisMeldung = 0;
    QString LetzterText, LetzterTitel;
    int LetztesBild = 0, LetzterKnopf = 0, LetzterAusdruck = 0, Anzahl = 0;
};

inline HinweisPlatzhalter& Hinweis()
{
    static HinweisPlatzhalter h;
    return h;
}

} // namespace rux
