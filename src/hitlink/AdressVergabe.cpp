#include "hitlink/AdressVergabe.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "platform/Secret.h"
#include "platform/vb.h"

namespace rux {

bool SerialLink::AddrOK_Knopf()
{
    // A text that is no number reads as 0; one outside a byte does not convert: both are
    // refused like 0 and every address above 63.
    const auto wert = vb::CByte(vb::Val(txtAddress));
    if (!wert || *wert == 0 || *wert > 63) {
        emit AdresseAbgelehnt();
        emit AnzeigeGeaendert();
        return false;
    }
    EinheitWaehlen(*wert);
    // The label shows the address in use, not the text it was typed as ("7.2" is 7).
    lblVAddress = QString::number(*wert);
    LinienEinstellungen.Zieladresse = *wert;
    EinstellungenSpeichern();
    platform::LetQueueRun();
    emit AnzeigeGeaendert();
    return true;
}

void ZielAdresseAnmeldungLesen()
{
    auto& E = LinienEinstellungen;
    E.ZielAdresseBenutzer = platform::PlatformSetting(QStringLiteral("Adressvergabe"), QStringLiteral("Benutzer"));
    E.ZielAdresseKennwort = platform::PlatformSetting(QStringLiteral("Adressvergabe"), QStringLiteral("Kennwort"));
}

AnmeldeErgebnis ZielAdresseAnmeldungPruefen(const QString& Benutzer, const QString& Kennwort)
{
    ZielAdresseAnmeldungLesen();
    const auto& E = LinienEinstellungen;
    if (E.ZielAdresseBenutzer.isEmpty() || E.ZielAdresseKennwort.isEmpty()) {
        Diagnose().Eintragen(0, QStringLiteral("Adressvergabe: keine Anmeldung eingerichtet "
                                               "(platform.ini [Adressvergabe] Benutzer, Kennwort)"));
        return AnmeldeErgebnis::NichtEingerichtet;
    }
    if (!platform::IsHashedSecret(E.ZielAdresseKennwort)) {
        // A password in the clear is not accepted: the file would give it away.
        Diagnose().Eintragen(0, QStringLiteral("Adressvergabe: Kennwort in platform.ini ist nicht als Hash "
                                               "gespeichert; Anmeldung gesperrt"));
        return AnmeldeErgebnis::NichtEingerichtet;
    }
    // Both are compared whatever the first comparison gives, each in constant time (the
    // user name may be stored in the clear or as a hash).
    const bool benutzer = platform::VerifySecret(E.ZielAdresseBenutzer, Benutzer);
    const bool kennwort = platform::VerifySecret(E.ZielAdresseKennwort, Kennwort);
    if (benutzer & kennwort)
        return AnmeldeErgebnis::Angenommen;
    Diagnose().Eintragen(0, QStringLiteral("Adressvergabe: Anmeldung abgelehnt"));
    return AnmeldeErgebnis::Abgelehnt;
}

} // namespace rux
