#pragma once
// Controls of the settings windows that Qt has no ready equivalent for: the tab control
// with its tabs in rows, a colour sample, and the drive and folder lists.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QPushButton;

namespace rux {

// Tab control with its tabs in rows (Qt's tab bar has only one): a grid of tab buttons
// above a page stack. Tab n's caption is set by its index, with the access-key rule of
// button captions (a single "&" marks the next character and is not shown, "&&" shows
// one). Controls of a tab are placed on Seite(n) in the tab control's own twips, so the
// tab buttons' height lies above them; a control placed on the tab control itself floats
// over every page.
class SystemKarteiWidget : public QWidget {
    Q_OBJECT
public:
    // Tabs in Zeilen rows of Spalten tabs, ReiterHoehe twips high per row.
    SystemKarteiWidget(int Zeilen, int Spalten, double ReiterHoehe, QWidget* parent);

    int Tabs() const { return static_cast<int>(seiten_.size()); }
    int Tab() const { return tab_; }
    // Selects tab n (out of range: nothing); a change of tab emits TabGewechselt.
    void setTab(int n);

    QString TabCaption(int n) const;
    void setTabCaption(int n, const QString& text);

    // The page of tab n; its (0, 0) is the tab control's (0, 0).
    QWidget* Seite(int n) const;
    // The height of the tab rows in twips: page controls lie below it.
    double ReiterHoehe() const { return reiterHoehe_; }

signals:
    void TabGewechselt(int neu, int alt);

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void anordnen();
    int zeilen_, spalten_;
    double reiterHoehe_;
    int tab_ = 0;
    QButtonGroup* gruppe_;
    std::vector<QPushButton*> reiter_;
    std::vector<QWidget*> seiten_;
    int kopf_ = 0;
};

// A shape of one colour: its back colour is a Windows colour number (0x00BBGGRR).
class Farbfeld : public QWidget {
    Q_OBJECT
public:
    explicit Farbfeld(QWidget* parent);
    int32_t BackColor() const { return farbe_; }
    void setBackColor(int32_t farbe);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int32_t farbe_ = 0xFFFFFF;
};

// Drive list: Linux has no drives, so the "drives" are the Windows prefixes of the
// installation's path mapping (platform.ini [Pfade], as written there) and "/". The drive
// of a folder is the prefix whose local folder holds it, else "/". The operator's choice
// is reported by Qt's activated signal; a drive set by code is not.
class LaufwerkListe : public QComboBox {
    Q_OBJECT
public:
    explicit LaufwerkListe(QWidget* parent);
    QString Drive() const { return currentText(); }
    // Shows the drive of folder (a local path).
    void setDrive(const QString& ordner);
    static QString LaufwerkVon(const QString& ordner);
    // The local folder a drive stands for (its mapped prefix; "/" for "/").
    static QString Wurzel(const QString& laufwerk);
};

// Folder list: the subfolders of the folder it shows, ".." first to go up; a double click
// or Enter on an entry goes there. Every change of the folder, by the operator or by
// code, is reported by PathChanged.
class OrdnerListe : public QListWidget {
    Q_OBJECT
public:
    explicit OrdnerListe(QWidget* parent);
    QString Path() const { return pfad_; }
    void setPath(const QString& ordner);

signals:
    void PathChanged(const QString& ordner);

private:
    void eintragGewaehlt(QListWidgetItem* eintrag);
    QString pfad_;
};

} // namespace rux
