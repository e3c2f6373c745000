/*
 * Shows the bus's warnings as message boxes by handing two functions, one to show and one to
 * close, to BusWarnungsFensterSetzen. Both work on one table that finds a box by its message text.
 */
#include "targetbus/fenster/FehlerBoxen.h"

#include "targetbus/Fehlerbehandlung.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

namespace rux {

namespace {

QHash<QString, QPointer<QMessageBox>>& offeneBoxen()
{
    static QHash<QString, QPointer<QMessageBox>> boxen;
    return boxen;
}

void zeigen(const QString& titel, const QString& Text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto& boxen = offeneBoxen();
    // A box closed by the user has deleted itself, so its QPointer reads null and a new box
    // replaces the entry.
    const QPointer<QMessageBox> offen = boxen.value(Text);
    if (offen && offen->isVisible())
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, titel, Text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    boxen.insert(Text, box);
    box->show();
}

void alleSchliessen()
{
    auto& boxen = offeneBoxen();
    for (const QPointer<QMessageBox>& box : std::as_const(boxen))
        if (box)
            delete box.data();
    boxen.clear();
}

} // namespace

void FehlerBoxenAnschliessen()
{
    BusWarnungsFensterSetzen({&zeigen, &alleSchliessen});
}

} // namespace rux
