#pragma once
// rux --hash-secret: prints the stored form of a secret (the password of the address
// assignment's login, the operator code) for the installation's settings files.

namespace rux {

// Reads the secret from standard input and prints its hash on standard output, one line.
// On a terminal the entry is not echoed and is asked for twice; from a pipe the first
// line is taken. Returns the program's exit status (0 done, 1 refused or failed).
int GeheimnisHashAusgeben();

} // namespace rux
