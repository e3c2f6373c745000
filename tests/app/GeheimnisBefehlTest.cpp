// rux --hash-secret: the real program reads a secret from a pipe or from a terminal
// (without echo) and prints the hash that sets up the login of the address assignment or
// the operator code; a lane with that hash in its platform.ini accepts the secret.
#include "support/TempFolder.h"

#include "config/Einstellungen.h"
#include "hitlink/AdressVergabe.h"
#include "platform/Paths.h"
#include "platform/Secret.h"
#include "shots/fenster/CodeSperre.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QString kProgramm = QStringLiteral(RUX_BINARY_DIR "/rux");

// The lane's own cost (8 MiB, sixteen passes), carried in the hash.
const QRegularExpression kLaneHash(
    QStringLiteral(R"(^\$argon2id\$v=19\$m=8192,t=16,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)"));

// Standard output and standard error stay apart, so a test can demand the hash on one and the
// messages on the other.
struct Lauf {
    int status = -1;
    QByteArray aus, fehler;
};

// Runs the program once with the given bytes as its whole input. Failures here are EXPECTs because
// a function that returns a value cannot use ASSERT, so callers check the status themselves.
Lauf ausPipe(const QByteArray& eingabe)
{
    QProcess p;
    p.start(kProgramm, {QStringLiteral("--hash-secret")});
    EXPECT_TRUE(p.waitForStarted(5000));
    p.write(eingabe);
    // Gives the program its end of input once the bytes are written. Without it a program waiting
    // for more would hang on "4711", which has no line end, and on the empty input.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// A pseudo-terminal the program gets as its standard input; the test types on the other
// side and sees what the terminal shows.
class Terminal {
public:
    // If any step fails, slave_ stays -1 and ok() reports it. O_NOCTTY keeps the terminal from
    // becoming the controlling terminal of the test process.
    Terminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            pfad_ = QString::fromLocal8Bit(ptsname(master_));
            // Held open here too, so the terminal lives before and after the program.
            slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
            // Non-blocking, so that gezeigt() returns once nothing is left to read instead of
            // waiting for more.
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Terminal()
    {
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    bool ok() const { return slave_ >= 0; }
    QString pfad() const { return pfad_; }
    void tippen(const QByteArray& b) { EXPECT_EQ(::write(master_, b.constData(), size_t(b.size())), b.size()); }
    // Drains what the terminal has shown so far and does not wait for later output, so call it
    // after the program has ended. An interrupted read is repeated; end of file or another error,
    // such as nothing left to read, finishes it.
    QByteArray gezeigt()
    {
        QByteArray out;
        char buf[256];
        for (;;) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0)
                out.append(buf, n);
            else if (n < 0 && errno == EINTR)
                continue;
            else
                return out;
        }
    }
    // The echo flag belongs to the terminal and not to one descriptor, so slave_ sees what the
    // program set through its own. A failed query counts as echo off.
    bool echoAn() const
    {
        termios t{};
        return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString pfad_;
};

class GeheimnisBefehl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kProgramm)) << "build the lane program first";
        // Kept before the folder is replaced, so TearDown can put it back. The checks in this
        // process then use the files written to tmp.
        vorher_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
    }
    void TearDown() override
    {
        rux::platform::SetProgramFolder(vorher_);
        // EinstellungenLesen fills this global; resetting it keeps the operator code out of the
        // next test.
        rux::LinienEinstellungen = {};
    }

    ruxtest::TempFolder tmp;

private:
    QString vorher_;
};

TEST_F(GeheimnisBefehl, DerAusgegebeneHashRichtetAnmeldungUndBedienercodeEin)
{
    const struct {
        const char* name;
        QByteArray eingabe;
    } faelle[] = {
        {"Kennwort mit CR LF", "geheim\r\n"},
        {"Bedienercode ohne Zeilenende", "4711"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Lauf lauf = ausPipe(fall.eingabe);
        ASSERT_EQ(lauf.status, 0) << lauf.fehler.toStdString();
        ASSERT_TRUE(lauf.aus.endsWith('\n'));
        // Only the final newline is cut off. A label or other text before the hash would stay and
        // fail the anchored pattern.
        const QString hash = QString::fromLatin1(lauf.aus.chopped(1));
        EXPECT_TRUE(kLaneHash.match(hash).hasMatch()) << lauf.aus.toStdString();
        // The line end is not part of the secret: "geheim\r\n" must give a hash that accepts
        // "geheim".
        const QByteArray klar = fall.eingabe.trimmed();
        EXPECT_FALSE(lauf.fehler.contains(klar));

        // Set up as the README says.
        tmp.write(QStringLiteral("platform.ini"),
                  "[Adressvergabe]\r\nBenutzer=admin\r\nKennwort=" + hash.toLatin1() + "\r\n[Bediener]\r\nSysOpCode="
                      + hash.toLatin1() + "\r\n");
        // Both entries in platform.ini carry the same hash, but each case tests one use: "geheim"
        // the login, "4711" the operator code.
        if (klar == "geheim") {
            EXPECT_EQ(rux::ZielAdresseAnmeldungPruefen("admin", "geheim"), rux::AnmeldeErgebnis::Angenommen);
            EXPECT_EQ(rux::ZielAdresseAnmeldungPruefen("admin", "Geheim"), rux::AnmeldeErgebnis::Abgelehnt);
        } else {
            tmp.write(QStringLiteral("rux.ini"), "[LinieX]\r\nComPort=1\r\n");
            QString pfad = tmp.file(QStringLiteral("rux.ini"));
            rux::EinstellungenLesen(pfad);
            // The neighbouring code must open only the short menu, which shows that MenuVoll
            // depends on the hash and is not given for any input.
            EXPECT_EQ(rux::CodeAuswerten("4712"), rux::CodeErgebnis::MenuKurz);
            EXPECT_EQ(rux::CodeAuswerten("4711"), rux::CodeErgebnis::MenuVoll);
            // Already in the current form: kept as it is.
            EXPECT_EQ(rux::LinienEinstellungen.SysOpCode, hash);
        }
    }
}

TEST_F(GeheimnisBefehl, NichtsOderEinLeeresGeheimnisWirdAbgelehnt)
{
    // No input, a bare newline and CR LF all count as an empty secret; in the last one the
    // carriage return must not pass for a secret of one character.
    for (const QByteArray& eingabe : {QByteArray(), QByteArray("\n"), QByteArray("\r\n")}) {
        const Lauf lauf = ausPipe(eingabe);
        EXPECT_EQ(lauf.status, 1) << eingabe.toHex().constData();
        EXPECT_TRUE(lauf.aus.isEmpty());
        EXPECT_FALSE(lauf.fehler.isEmpty());
    }
}

TEST_F(GeheimnisBefehl, AmTerminalOhneEchoUndZweimalGefragt)
{
    // The second pair differs only in the case of the last letter, so the program has to compare
    // the whole entry exactly.
    const struct {
        const char* name;
        QByteArray erste, zweite;
        int status;
    } faelle[] = {
        {"gleich", "geheim\n", "geheim\n", 0},
        {"verschieden", "geheim\n", "geheiM\n", 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Terminal t;
        ASSERT_TRUE(t.ok());
        QProcess p;
        // Must be set before start. The program opens the terminal itself as its standard input
        // and therefore asks its questions, unlike in ausPipe.
        p.setStandardInputFile(t.pfad());
        p.start(kProgramm, {QStringLiteral("--hash-secret")});
        ASSERT_TRUE(p.waitForStarted(5000));
        p.setReadChannel(QProcess::StandardError);  // the questions come on standard error
        QByteArray fehler;
        // Collects standard error until the question has appeared. It gives up when nothing new
        // comes for ten seconds or the program ends, and fehler then holds the text for the
        // failure message.
        const auto fragt = [&](const char* frage) {
            while (!fehler.contains(frage)) {
                if (!p.waitForReadyRead(10000))
                    return false;
                fehler += p.readAllStandardError();
            }
            return true;
        };
        ASSERT_TRUE(fragt("Secret: ")) << fehler.toStdString();
        // Typed only after the question: letters that reach the terminal while echo is still on
        // would turn up in gezeigt().
        t.tippen(fall.erste);
        ASSERT_TRUE(fragt("Again: ")) << fehler.toStdString();
        t.tippen(fall.zweite);
        ASSERT_TRUE(p.waitForFinished(60000));
        fehler += p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), fall.status) << fehler.toStdString();

        const QByteArray aus = p.readAllStandardOutput();
        // Verified instead of compared with a fixed text, because the hash carries its own salt.
        if (fall.status == 0)
            EXPECT_TRUE(rux::platform::VerifySecret(QString::fromLatin1(aus.trimmed()), "geheim"));
        else
            EXPECT_TRUE(aus.isEmpty());
        // The terminal showed the line ends, never the letters, and echoes again.
        const QByteArray gezeigt = t.gezeigt();
        // "geh" begins both entries, "geheim" and "geheiM", so even a partial echo is found.
        EXPECT_FALSE(gezeigt.contains("geh")) << gezeigt.toStdString();
        EXPECT_FALSE(fehler.contains("geh"));
        EXPECT_TRUE(t.echoAn());
    }
}

} // namespace
