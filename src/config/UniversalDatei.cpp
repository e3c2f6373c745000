/*
 * Runs the fields from SeqFeldLeser through a small state machine, whose state is the letter of
 * the open block, and sorts them into the lists of one target view.
 */
#include "config/UniversalDatei.h"

#include "config/DateiLaenge.h"
#include "config/TextDatei.h"
#include "target/Scheibe.h"

#include <QFile>

namespace rux {

void ScheibenObjekteLesen(const QString& Datei)
{
    // A length of zero or below returns before the lists are cleared, so the old target stays; a
    // failed open further down leaves them empty.
    if (DateiLaengePruefen(Datei) <= 0)
        return;
    if (AktScheibenIndex < 0 || AktScheibenIndex > 1)
        return;
    const auto i = static_cast<std::size_t>(AktScheibenIndex);
    ScheibeForm& s = Scheibe();
    QStringList& kopf = s.lbxScheibe[i];
    QStringList& objekte = s.lbxObjekte[i];
    QStringList& zonen = s.lbxAuswertung[i];
    QStringList& zoom = s.lbxZoomLevels[i];
    kopf.clear();
    objekte.clear();
    zonen.clear();
    zoom.clear();

    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        return;
    SeqFeldLeser leser(&f);
    SeqFeld eintrag;
    QChar block; // null: no block open
    while (leser.Naechstes(eintrag)) {
        const QString& text = eintrag.Text;
        const QChar code = text.isEmpty() ? QChar() : text.at(0).toUpper();
        if (block.isNull()) {
            if (code == u'T' || code == u'O' || code == u'E' || code == u'Z')
                block = code;
            continue;
        }
        // Tested before the block's own codes, because E both opens the zone block and closes
        // whichever block is open. The fields O, C1, E, E, R2, E put C1 into objekte and R2 into
        // zonen.
        if (code == u'E') {
            block = QChar();
            continue;
        }
        if (code.isNull())
            continue;
        if (block == u'T') {
            if (QStringLiteral("NISPBFXYL").contains(code))
                kopf.append(text);
        } else if (block == u'O') {
            if (QStringLiteral("CRLTSUD").contains(code))
                objekte.append(text);
        } else if (block == u'E') {
            if (QStringLiteral("CRUD").contains(code))
                zonen.append(text);
        } else if (block == u'Z') {
            if (code == u'A')
                zoom.append(text);
        }
    }
}

} // namespace rux
