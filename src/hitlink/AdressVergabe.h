#pragma once
// Unit addresses: the take-over of an address for the lane (SerialLink::AddrOK_Knopf,
// defined in AdressVergabe.cpp) and the login that guards the assignment of a new
// address to a measuring unit.
//
// The login's user name and password are installation settings in platform.ini:
//
//   [Adressvergabe]
//   Benutzer=<user name>
//   Kennwort=<the password's hash, as `rux --hash-secret` prints it>
//
// The password is stored only as a salted hash (platform/Secret.h; an older "$rux1$" hash
// still works). There is no built-in login: while either key is missing, or the password
// is not stored as a hash, every login is refused. Neither value is ever logged or shown.
#include "hitlink/Link.h"

#include <QString>

namespace rux {

// Reads the login of the address assignment from platform.ini into
// LinienEinstellungen.ZielAdresseBenutzer and ZielAdresseKennwort.
void ZielAdresseAnmeldungLesen();

enum class AnmeldeErgebnis {
    Angenommen,         // both entries match
    Abgelehnt,          // user name or password differs
    NichtEingerichtet,  // no login set up (or the password is not stored as a hash)
};

// Reads the login from platform.ini and compares the entries with it, both exactly (case
// matters) and both every time, each without an early exit.
AnmeldeErgebnis ZielAdresseAnmeldungPruefen(const QString& Benutzer, const QString& Kennwort);

} // namespace rux
