/*
 * Guards a change of the unit address with a user name and password. After a correct login the
 * link checks the address in its box; only when that is accepted is the broadcast requested and
 * the link unloaded and loaded again. A wrong password keeps this window open for another try,
 * while a refused address closes it and leaves the link running.
 */
#include "hitlink/frmLoginZielAdresse.h"

#include "hitlink/AdressVergabe.h"
#include "hitlink/frmMain.h"
#include "platform/Paths.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rux {

frmLoginZielAdresseForm::frmLoginZielAdresseForm()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Sicherheitsabfrage"));
    setFixedSize(Tw(3750), Tw(1545));

    auto* lblUser = new QLabel(QStringLiteral("&Benutzername:"), this);
    lblUser->setGeometry(TwRect(105, 150, 1080, 270));
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setGeometry(TwRect(1290, 135, 2325, 345));
    // The buddy ties the label's mnemonic to the field: Alt+B focuses the name, Alt+K below the
    // password.
    lblUser->setBuddy(txtUserName);

    auto* lblPass = new QLabel(QStringLiteral("&Kennwort:"), this);
    lblPass->setGeometry(TwRect(105, 540, 1080, 270));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(TwRect(1290, 525, 2325, 345));
    txtPassword->setEchoMode(QLineEdit::Password);
    // One "*" for every character.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lblPass->setBuddy(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwRect(495, 1020, 1140, 390));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwRect(2100, 1020, 1140, 390));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Also works when the window is already open: it is raised again and the cursor returns to the
// user name.
void frmLoginZielAdresseForm::Zeigen()
{
    ImArbeitsbereichZentrieren();
    show();
    raise();
    activateWindow();
    txtUserName->setFocus();
}

// Empties the password before hiding, so the next login must type it again; the user name stays.
void frmLoginZielAdresseForm::verbergen()
{
    txtPassword->clear();
    hide();
}

void frmLoginZielAdresseForm::cmdOK_Click()
{
    // This box has only an OK button, so MsgBox returns at once and the password is already
    // selected for overtyping while the message is still up.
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
    // Set only after the address was accepted, and before the restart whose first cycle serves it.
    WNANAnforderung = 1;
    verbergen();
    platform::LetQueueRun();
    // The link restarts on the new address; its first poll cycle broadcasts it.
    link.Unload();
    platform::LetQueueRun();
    link.Load();
}

void frmLoginZielAdresseForm::cmdCancel_Click()
{
    verbergen();
}

// Return, keypad Enter and Escape act like the two buttons and are not passed on to Form.
void frmLoginZielAdresseForm::keyPressEvent(QKeyEvent* e)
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
