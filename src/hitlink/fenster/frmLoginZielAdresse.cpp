#include "hitlink/fenster/frmLoginZielAdresse.h"

#include "config/fenster/TexteEinpassen.h"

#include "hitlink/AdressVergabe.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/Paths.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rux {

frmLoginZielAdresseFenster::frmLoginZielAdresseFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Sicherheitsabfrage"));
    FensterBauer b(this);
    b.Groesse(3750, 1545);

    auto* lblUser = b.Beschriftung(QString(), 105, 150, 1080, 270, QStringLiteral("&Benutzername:"));
    txtUserName = b.Feld(QStringLiteral("txtUserName"), 1290, 135, 2325, 345);
    lblUser->setBuddy(txtUserName);

    auto* lblPass = b.Beschriftung(QString(), 105, 540, 1080, 270, QStringLiteral("&Kennwort:"));
    txtPassword = b.Feld(QStringLiteral("txtPassword"), 1290, 525, 2325, 345);
    txtPassword->setEchoMode(QLineEdit::Password);
    // One "*" for every character.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The captions keep their boxes; a caption wider than its box gets a smaller font.
    BeschriftungenEinpassen(*this);
    lblPass->setBuddy(txtPassword);

    cmdOK = b.Knopf(QStringLiteral("cmdOK"), 495, 1020, 1140, 390, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = b.Knopf(QStringLiteral("cmdCancel"), 2100, 1020, 1140, 390, QStringLiteral("Abbrechen"));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmLoginZielAdresseFenster::Zeigen()
{
    ImArbeitsbereichZentrieren();
    show();
    raise();
    activateWindow();
    txtUserName->setFocus();
}

void frmLoginZielAdresseFenster::verbergen()
{
    txtPassword->clear();
    hide();
}

void frmLoginZielAdresseFenster::cmdOK_Click()
{
    if (ZielAdresseAnmeldungPruefen(txtUserName->text(), txtPassword->text()) != AnmeldeErgebnis::Angenommen) {
        MsgBox(QStringLiteral("Ungültiges Kennwort. Bitte versuchen Sie es noch einmal!"), vbOKOnly,
               QStringLiteral("Anmeldung"), this);
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }

    frmMainForm& link = frmMain();
    if (!link.AddrOK_Knopf()) {
        // The address in the box was refused (and reported): nothing is broadcast, the
        // link keeps running, and the operator gets the serial-link window back to
        // correct the address.
        verbergen();
        link.Show();
        return;
    }
    WNANAnforderung = 1;
    verbergen();
    platform::LetQueueRun();
    // The link restarts on the new address; its first poll cycle broadcasts it.
    link.Unload();
    platform::LetQueueRun();
    link.Load();
}

void frmLoginZielAdresseFenster::cmdCancel_Click()
{
    verbergen();
}

void frmLoginZielAdresseFenster::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdOK_Click();
        return;
    case Qt::Key_Escape:
        cmdCancel_Click();
        return;
    default:
        Form::keyPressEvent(e);
    }
}

} // namespace rux
