#pragma once
// A page printer that keeps what is printed instead of sending it: each text with its
// place and font, each picture with its rectangle, each end of a document. It measures
// like the real one. While it lives it stands in for the lane's page printer.
#include "platform/drucker/Seitendrucker.h"

#include <QImage>
#include <QString>
#include <vector>

namespace ruxtest {

class Seitenaufzeichnung : public rux::platform::SeitendruckerModul {
public:
    struct Text {
        QString text;
        double x, y;
        QString schrift;
        double groesse;
        int dokument;  // how many documents were ended before it
    };
    struct Bild {
        QImage bild;
        double x, y, breite, hoehe;
        int dokument;
    };

    Seitenaufzeichnung() { rux::platform::PrinterErsetzen(this); }
    ~Seitenaufzeichnung() override { rux::platform::PrinterErsetzen(nullptr); }

    bool Print(const QString& t) override
    {
        if (Fehler)
            return false;
        offen_ = true;
        Texte.push_back({t, CurrentX, CurrentY, FontName, FontSize, Dokumente});
        CurrentX = 0;
        CurrentY += TextHeight(QStringLiteral("-"));
        return true;
    }
    bool PaintPicture(const QImage& b, double x, double y, double w, double h) override
    {
        if (Fehler || b.isNull() || !(w > 0) || !(h > 0))
            return false;
        offen_ = true;
        Bilder.push_back({b, x, y, w, h, Dokumente});
        return true;
    }
    bool EndDoc() override
    {
        if (!offen_)
            return true;
        offen_ = false;
        ++Dokumente;
        CurrentX = 0;
        CurrentY = 0;
        return !Fehler;
    }
    void KillDoc() override
    {
        offen_ = false;
        CurrentX = 0;
        CurrentY = 0;
    }
    bool DokumentOffen() const override { return offen_; }

    // The texts printed in the font (letter case as set).
    std::vector<Text> InSchrift(const QString& schrift) const
    {
        std::vector<Text> v;
        for (const Text& t : Texte)
            if (t.schrift == schrift)
                v.push_back(t);
        return v;
    }
    // The first text that starts with anfang (nullptr when none).
    const Text* Suchen(const QString& anfang) const
    {
        for (const Text& t : Texte)
            if (t.text.startsWith(anfang))
                return &t;
        return nullptr;
    }

    // The heading of each shot table printed, in order: -1 "Probe:", 0 "Match:" (the
    // German texts).
    std::vector<int> Tabellen() const
    {
        std::vector<int> v;
        for (const Text& t : Texte)
            if (t.text == QStringLiteral("Probe:") || t.text == QStringLiteral("Match:"))
                v.push_back(t.text == QStringLiteral("Probe:") ? -1 : 0);
        return v;
    }

    std::vector<Text> Texte;
    std::vector<Bild> Bilder;
    int Dokumente = 0;
    // Every output fails while set.
    bool Fehler = false;

private:
    bool offen_ = false;
};

} // namespace ruxtest
