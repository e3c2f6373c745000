#pragma once
// The notice's window (registered as "Hinweis"): the message, a line, the picture and the
// buttons OK and cancel. The notice itself, its answer and its timer are the module's
// (config/Hinweis.h); the window follows the module's signals and answers with it.
#include "config/fenster/Fenster.h"

class QLabel;
class QPushButton;

namespace rux {

class HinweisFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Hinweis";

    HinweisFenster();
    ~HinweisFenster() override;

    bool Form_Unload() override;

    // The picture file of the current notice.
    const QString& BildDatei() const { return bildDatei_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // The buttons answer on the press of the left mouse button; they have no click
    // action, so neither Enter, Space nor another mouse button answers a notice.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend void HinweisFensterAnbinden();
    bool registriert() const;
    void bildSetzen(int art);
    void knoepfeSetzen(bool ok, bool abbruch, bool abbruchVorgabe);
    void texteSetzen(const QString& Text, const QString& Titel);

    QLabel* HinweisText = nullptr;
    QLabel* Bild_Hinweis = nullptr;
    QPushButton* Bestaetigen = nullptr;
    QPushButton* Abrechen = nullptr;
    QString bildDatei_;
};

// Connects the notice's module to this window: from then on a notice loads, shows and
// unloads the window, and the end of a notice redraws the target view and starts the
// match printout when asked. Called once at start-up; calling it again does nothing.
void HinweisFensterAnbinden();

} // namespace rux
