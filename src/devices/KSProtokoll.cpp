#include "devices/KSProtokoll.h"

#include "targetbus/dZormGlobal.h"

namespace rux {

namespace {

constexpr uint8_t Start = 0xC3;
constexpr uint8_t Gespiegelt = 0xFF;
constexpr uint8_t Fern = 0xFB;

QString klappen(int ks, bool hoch)
{
    return QStringLiteral("KS %1 %2").arg(ks).arg(hoch ? QStringLiteral("hochklappen") : QStringLiteral("runterklappen"));
}

} // namespace

std::optional<KSBefehl> KSBefehlFuer(int Port, bool Hoch, uint8_t ImpulsLaenge)
{
    if (Port < 1 || Port > 8)
        return std::nullopt;
    const QString vorne = QStringLiteral("TP# %1 ==>").arg(Port);
    if (Port == 4 || Port == 8)
        return KSBefehl{vorne + QStringLiteral("(nop)"), {}};
    // Ports 1 to 3 drive KS 1 to 3 on controller 1, ports 5 to 7 KS 4 to 6 on controller 2.
    const int steuerung = Port < 4 ? 1 : 2;
    const int k = Port < 4 ? Port : Port - 4;
    const int ks = Port < 4 ? Port : Port - 1;
    QByteArray t;
    t.append(char(Start)).append(char(steuerung)).append(char(0x81 + 2 * (k - 1) + (Hoch ? 0 : 1)));
    t.append(char(ImpulsLaenge));
    t.append(char(ZormPruefbyte(reinterpret_cast<const uint8_t*>(t.constData()), 4)));
    return KSBefehl{vorne + QLatin1Char('(') + klappen(ks, Hoch) + QLatin1Char(')'), t};
}

QString KSTelegrammZeile(const QByteArray& Telegramm)
{
    QString z;
    for (char c : Telegramm)
        z += QStringLiteral("%1 ").arg(uint8_t(c), 2, 16, QLatin1Char('0')).toUpper();
    return z + QStringLiteral("\r\n");
}

std::optional<KSSpiegel> KSSpiegelFuer(uint8_t Code)
{
    if (Code < 0x81 || Code > 0x8C)
        return std::nullopt;
    const int i = Code - 0x81;
    const int ks = i / 2 + 1;
    const bool hoch = i % 2 == 0;
    return KSSpiegel{ks, hoch, ks <= 3 ? ks : ks + 1, QStringLiteral("==>(") + klappen(ks, hoch) + QLatin1Char(')')};
}

int KSLinie(uint8_t Byte)
{
    const int hoch = Byte >> 4;
    const int tief = Byte & 0x0F;
    if (hoch > 9)
        return 0;
    if (tief > 9)
        return hoch;
    return hoch * 10 + tief;
}

QList<KSFund> KSEmpfaenger::Suchen(int Linie)
{
    QList<KSFund> funde;
    if (!neu_)
        return funde;
    neu_ = false;
    const QByteArray t = puffer_;
    const qsizetype n = t.size();
    const auto b = [&t](qsizetype i) { return uint8_t(t.at(i)); };
    for (qsizetype p = 0; p < n; ++p) {
        // Mirrored command: C3 FF c, whatever follows.
        if (p + 2 < n && !(p == 0 && spiegelGeprueft_) && b(p) == Start && b(p + 1) == Gespiegelt
            && KSSpiegelFuer(b(p + 2)))
            funde.append({KSFund::Art::Spiegel, b(p + 2), t.mid(p, 6)});
        // Remote telegram: any byte, FB, the lane, the command.
        if (p + 3 < n && b(p + 1) == Fern) {
            const int l = KSLinie(b(p + 2));
            if (l != 0 && l == Linie)
                funde.append({KSFund::Art::Fern, b(p + 3), t.mid(p, 6)});
        }
    }
    // The last three positions wait for the bytes that complete a telegram starting there;
    // of them only the first has had its mirrored-command check.
    if (n >= 3) {
        puffer_ = t.right(3);
        spiegelGeprueft_ = true;
    }
    return funde;
}

} // namespace rux
