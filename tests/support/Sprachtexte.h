#pragma once
// The German language texts for tests of windows and messages (SprachDateien.h), and what
// the window tests check with them: the captions of a window's controls, pictures of it.
#include "lang/SprachTabelle.h"
#include "lang/fenster/TexteSetzen.h"
#include "support/SprachDateien.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace ruxtest {

// Window w becomes the active one (what a click on it does on a desktop).
inline void FensterAktivieren(QWidget* w)
{
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(w, &aktiv);
}

// The caption control Name of window f shows: a button's or label's text, a frame's title;
// the window's title for an empty name. A control with no caption fails the test.
inline QString Beschriftung(const QWidget& f, const QString& Name)
{
    if (Name.isEmpty())
        return f.windowTitle();
    if (auto* knopf = f.findChild<QAbstractButton*>(Name))
        return knopf->text();
    if (auto* schild = f.findChild<QLabel*>(Name))
        return schild->text();
    if (auto* rahmen = f.findChild<QGroupBox*>(Name))
        return rahmen->title();
    ADD_FAILURE() << "no captioned control " << Name.toStdString() << " in " << f.objectName().toStdString();
    return {};
}

// Checks every caption of window f that a key of section Abschnitt gives (the window title
// and the controls) against erwartet(key); returns how many it checked.
inline int AbschnittPruefen(const QWidget& f, const char* Abschnitt,
                            const std::function<QString(const rux::SprachSchluessel&)>& erwartet)
{
    int geprueft = 0;
    for (const rux::SprachSchluessel& s : rux::SprachSchluesselTabelle()) {
        if (qstrcmp(s.Abschnitt, Abschnitt) != 0)
            continue;
        QString name;
        if (s.Ziel == rux::SprachZiel::Text)
            name = rux::SteuerelementName(s.Steuerelement, s.Index);
        else if (s.Ziel != rux::SprachZiel::Titel)
            continue;
        EXPECT_EQ(Beschriftung(f, name).toStdString(), erwartet(s).toStdString()) << Abschnitt << '.' << s.Schluessel;
        ++geprueft;
    }
    return geprueft;
}

// Draws window w; with RUX_BILDER_ORDNER set the picture is kept there as <name>.png.
inline QImage BildAblegen(QWidget& w, const QString& name)
{
    const QImage bild = w.grab().toImage();
    if (const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER"); !ordner.isEmpty())
        bild.save(ordner + QLatin1Char('/') + name + QStringLiteral(".png"));
    return bild;
}

// Dark pixels a control draws inside its edges: its caption's letters.
inline int DunklePunkte(QWidget& w)
{
    const QImage bild = w.grab().toImage();
    int dunkel = 0;
    for (int y = 4; y < bild.height() - 4; ++y)
        for (int x = 4; x < bild.width() - 4; ++x)
            dunkel += qGray(bild.pixel(x, y)) < 80;
    return dunkel;
}

} // namespace ruxtest
