#include "targetbus/Fehlerbehandlung.h"

#include "config/Diagnose.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

namespace rux {

namespace {

// Group 0 has no selector: these lines are always logged.
constexpr int LogGruppe = 0;

QHash<QString, QPointer<QMessageBox>>& offeneBoxen()
{
    static QHash<QString, QPointer<QMessageBox>> boxen;
    return boxen;
}

} // namespace

QString ProgrammFehlerText(const QString& Art, const QString& Methode, int Nummer)
{
    return Art + QLatin1Char('.') + Methode + QStringLiteral("(): Error ") + QString::number(Nummer)
        + QStringLiteral(" has occured");
}

void ProgrammFehlerMelden(const QString& Art, const QString& Methode, int Nummer)
{
    ProgrammFehlerMelden(ProgrammFehlerText(Art, Methode, Nummer));
}

void ProgrammFehlerMelden(const QString& Text)
{
    BusWarnungZeigen(ProgrammFehlerTitel, Text);
}

void BusWarnungZeigen(const QString& Titel, const QString& Text)
{
    const QString titel = Titel.isEmpty() ? QCoreApplication::applicationName() : Titel;
    Diagnose().Eintragen(LogGruppe, titel + QStringLiteral(": ") + Text);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto& boxen = offeneBoxen();
    const QPointer<QMessageBox> offen = boxen.value(Text);
    if (offen && offen->isVisible())
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, titel, Text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    boxen.insert(Text, box);
    box->show();
}

void FehlerbehandlungZuruecksetzen()
{
    auto& boxen = offeneBoxen();
    for (const QPointer<QMessageBox>& box : std::as_const(boxen))
        if (box)
            delete box.data();
    boxen.clear();
}

} // namespace rux
