#pragma once
// The plain data the panels' writers fill and their windows show: a list box's rows and a
// label's caption, each with its visibility.
#include <QString>
#include <QStringList>

namespace rux {

// A list box of the panel: its rows, the selected row (-1 none) and its visibility.
struct ListenFeld {
    QStringList Zeilen;
    int ListIndex = -1;
    bool Visible = true;

    void Clear()
    {
        Zeilen.clear();
        ListIndex = -1;
    }
    void AddItem(const QString& Text) { Zeilen.append(Text); }
    int ListCount() const { return static_cast<int>(Zeilen.size()); }
    // Row i, or an empty text for a row the list does not have.
    QString List(int i) const { return (i >= 0 && i < Zeilen.size()) ? Zeilen[i] : QString(); }
    // Selects row i; a row the list does not have selects nothing.
    void Auswaehlen(int i) { ListIndex = (i >= 0 && i < Zeilen.size()) ? i : -1; }
};

// A label of the panel: its caption and visibility.
struct BeschriftungsFeld {
    QString Caption;
    bool Visible = true;
};

} // namespace rux
