/*
 * Maps numbered output and input bits to channels of a comedi device, then switches or reads them.
 * DigitalIOBoard picks the board at first use: with a [DigitalIO] section it builds a
 * ComediDigitalIO, whose constructor opens the device and sets the direction of the channels,
 * otherwise a board that does nothing. The constructor also fills ausgaenge_, which the later
 * calls rely on: writes go only to channels listed there, and reads refuse them. Hardware calls
 * pass through ComediTreiber, and failures end in melden instead of reaching the caller as errors.
 */
#include "platform/DigitalIO.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <QFile>
#include <QRegularExpression>
#include <comedilib.h>
#include <set>

namespace rux::platform {

namespace {

constexpr int LogGruppe = 0;

// Borrowed from the caller of SetDigitalIO and preferred while set; installiert below is owned
// here and stays in place meanwhile.
DigitalIO* gesetzt = nullptr;
std::unique_ptr<DigitalIO> installiert;

// A channel number from platform.ini: a whole number of 0 or more; anything else is none.
int kanalWert(const QString& text)
{
    bool ok = false;
    const int k = text.trimmed().toInt(&ok);
    return ok && k >= 0 ? k : -1;
}

// A bit without an entry uses the channel of its own number, while an entry of -1 takes the
// channel away. With Ausgang3=7 and Ausgang4=-1, bit 3 gives 7, bit 4 gives -1 and bit 5 gives 5.
int kanalVon(const std::map<int, int>& belegt, int16_t Bit)
{
    if (Bit < 0)
        return -1;
    const auto it = belegt.find(Bit);
    return it == belegt.end() ? Bit : it->second;
}

// The calls that take a subdevice pass dev_ on unchecked, so they may be used only after Oeffnen
// succeeded; ComediDigitalIO keeps to this through offen_.
class Comedilib : public ComediTreiber {
public:
    Comedilib()
    {
        // comedilib would print its failures on standard error; the lane logs its own.
        comedi_loglevel(0);
    }
    ~Comedilib() override { Schliessen(); }
    bool Oeffnen(const QString& Geraet) override
    {
        dev_ = comedi_open(QFile::encodeName(Geraet).constData());
        return dev_ != nullptr;
    }
    void Schliessen() override
    {
        // Closing twice is harmless because the pointer is reset: the board may close first and
        // the destructor again.
        if (dev_)
            comedi_close(dev_);
        dev_ = nullptr;
    }
    int DioSubdeviceSuchen() override { return comedi_find_subdevice_by_type(dev_, COMEDI_SUBD_DIO, 0); }
    int SubdeviceTyp(int s) override { return comedi_get_subdevice_type(dev_, unsigned(s)); }
    int Kanaele(int s) override { return comedi_get_n_channels(dev_, unsigned(s)); }
    int AlsAusgang(int s, int k) override { return comedi_dio_config(dev_, unsigned(s), unsigned(k), COMEDI_OUTPUT); }
    int AlsEingang(int s, int k) override { return comedi_dio_config(dev_, unsigned(s), unsigned(k), COMEDI_INPUT); }
    int Schreiben(int s, int k, unsigned w) override { return comedi_dio_write(dev_, unsigned(s), unsigned(k), w); }
    int Lesen(int s, int k, unsigned& w) override
    {
        lsampl_t v = 0;
        const int r = comedi_dio_read(dev_, unsigned(s), unsigned(k), &v);
        // Set even when the read failed, so the result must be checked before w is used.
        w = v;
        return r;
    }
    int Bitfeld(int s, unsigned maske, unsigned bits, int erster) override
    {
        // comedilib writes the levels it read back into bits; that is this method's own copy, so
        // the caller sees nothing of them.
        return comedi_dio_bitfield2(dev_, unsigned(s), maske, &bits, unsigned(erster));
    }
    // Describes the latest comedilib failure, so it must be asked before the next call to the
    // library.
    QString Fehler() override { return QString::fromLocal8Bit(comedi_strerror(comedi_errno())); }

private:
    comedi_t* dev_ = nullptr;
};

} // namespace

std::unique_ptr<ComediTreiber> ComediLib()
{
    return std::make_unique<Comedilib>();
}

int DigitalIOBelegung::AusgangKanal(int16_t Bit) const
{
    return kanalVon(ausgang, Bit);
}

int DigitalIOBelegung::EingangKanal(int16_t Bit) const
{
    return kanalVon(eingang, Bit);
}

DigitalIOBelegung DigitalIOBelegungLesen()
{
    DigitalIOBelegung b;
    const ProfileFile ini(InProgramFolder(QStringLiteral("platform.ini")));
    const QString abschnitt = QStringLiteral("DigitalIO");
    if (!ini.hasSection(abschnitt))
        return b;
    b.vorhanden = true;
    const QString geraet = ini.getString(abschnitt, QStringLiteral("Geraet"));
    if (!geraet.isEmpty())
        b.geraet = geraet;
    // An unusable value gives -1, the same as no key: the board then searches for a subdevice
    // itself.
    if (ini.hasKey(abschnitt, QStringLiteral("Subdevice")))
        b.subdevice = kanalWert(ini.getString(abschnitt, QStringLiteral("Subdevice")));
    // At most four digits, so a bit number is 9999 at the highest and fits the int16_t it is later
    // cast to.
    static const QRegularExpression bitSchluessel(QStringLiteral("^(ausgang|eingang)(\\d{1,4})$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& key : ini.keys(abschnitt)) {
        const QRegularExpressionMatch m = bitSchluessel.match(key.trimmed());
        if (!m.hasMatch())
            continue;
        auto& ziel = m.captured(1).compare(QStringLiteral("ausgang"), Qt::CaseInsensitive) == 0 ? b.ausgang : b.eingang;
        // "Ausgang7" and "Ausgang07" name the same bit; the key that comes later in the list wins.
        ziel[m.captured(2).toInt()] = kanalWert(ini.getString(abschnitt, key));
    }
    return b;
}

ComediDigitalIO::ComediDigitalIO(DigitalIOBelegung Belegung, std::unique_ptr<ComediTreiber> Treiber)
    : belegung_(std::move(Belegung)), treiber_(std::move(Treiber))
{
    // On failure offen_ stays false, and every later call returns at once without touching the
    // device.
    if (!treiber_->Oeffnen(belegung_.geraet)) {
        melden(QStringLiteral("laesst sich nicht oeffnen (%1)").arg(treiber_->Fehler()));
        return;
    }
    subdevice_ = belegung_.subdevice >= 0 ? belegung_.subdevice : treiber_->DioSubdeviceSuchen();
    kanaele_ = subdevice_ >= 0 ? treiber_->Kanaele(subdevice_) : -1;
    if (subdevice_ < 0 || kanaele_ <= 0) {
        melden(QStringLiteral("hat keinen digitalen Ein-/Ausgang"));
        // Closed here because the destructor closes only a board with offen_ set.
        treiber_->Schliessen();
        return;
    }
    offen_ = true;
    // The lane's outputs are bits 0 to 15 (two per lane position), plus any bit the
    // installation names; they become outputs once and keep their levels.
    std::set<int> ausgangBits;
    for (int b = 0; b < 16; ++b)
        ausgangBits.insert(b);
    for (const auto& [bit, kanal] : belegung_.ausgang)
        ausgangBits.insert(bit);
    // Only a DIO subdevice has channels whose direction can be chosen; for pure input or output
    // subdevices the configuration calls are left out.
    const bool umschaltbar = treiber_->SubdeviceTyp(subdevice_) == COMEDI_SUBD_DIO;
    for (int b : ausgangBits) {
        const int k = belegung_.AusgangKanal(int16_t(b));
        // Two bits may share a channel: with Ausgang20=3, bits 3 and 20 both switch channel 3,
        // which is configured once. Channels outside the subdevice never enter ausgaenge_.
        if (k < 0 || k >= kanaele_ || ausgaenge_.count(k))
            continue;
        // Entered before the direction is set, so a channel that refuses to become an output still
        // counts as one: it is written, and not read as an input.
        ausgaenge_[k] = true;
        if (umschaltbar && treiber_->AlsAusgang(subdevice_, k) < 0)
            melden(QStringLiteral("Kanal %1 wird kein Ausgang (%2)").arg(k).arg(treiber_->Fehler()));
    }
    std::set<int> eingangBits;
    for (int b = 0; b < 8; ++b)
        eingangBits.insert(b);
    for (const auto& [bit, kanal] : belegung_.eingang)
        eingangBits.insert(bit);
    for (int b : eingangBits) {
        const int k = belegung_.EingangKanal(int16_t(b));
        if (k < 0 || k >= kanaele_)
            continue;
        // Outputs were assigned first and win. Without entries, input 0 and output 0 both mean
        // channel 0, so an input needs an Eingang entry that leads to a channel no output uses.
        if (ausgaenge_.count(k)) {
            melden(
                   QStringLiteral("Eingang %1 liegt auf dem Ausgangskanal %2 und liest 0").arg(b).arg(k));
            continue;
        }
        if (umschaltbar && treiber_->AlsEingang(subdevice_, k) < 0)
            melden(QStringLiteral("Kanal %1 wird kein Eingang (%2)").arg(k).arg(treiber_->Fehler()));
    }
}

ComediDigitalIO::~ComediDigitalIO()
{
    if (offen_)
        treiber_->Schliessen();
}

void ComediDigitalIO::melden(const QString& Text)
{
    // The flag belongs to the board object, so a board built anew after DigitalIOSchliessen can
    // report again.
    if (gemeldet_)
        return;
    gemeldet_ = true;
    Log(LogGruppe, QStringLiteral("Digital-I/O %1: %2").arg(belegung_.geraet, Text));
}

void ComediDigitalIO::BitAusgeben(int16_t Bit, int Wert)
{
    if (!offen_)
        return;
    const int k = belegung_.AusgangKanal(Bit);
    // The lookup also covers the upper limit, since the constructor lists only channels the
    // subdevice has.
    if (k < 0 || !ausgaenge_.count(k)) {
        melden(QStringLiteral("Ausgang %1 hat keinen Kanal").arg(Bit));
        return;
    }
    if (treiber_->Schreiben(subdevice_, k, Wert != 0 ? 1u : 0u) < 0)
        melden(QStringLiteral("Ausgang %1 (Kanal %2): %3").arg(Bit).arg(k).arg(treiber_->Fehler()));
}

void ComediDigitalIO::PortLoeschen()
{
    if (!offen_)
        return;
    // One write per block of 32 channels (the width of a bitfield call).
    std::map<int, unsigned> bloecke;
    // Channel 37 falls into the block starting at 32 (37 / 32 * 32) and sets bit 5 of its mask.
    for (const auto& [k, ja] : ausgaenge_)
        bloecke[k / 32 * 32] |= 1u << (k % 32);
    // The masks hold output channels only, so inputs are left alone. A block that fails does not
    // keep the next one from being switched off.
    for (const auto& [erster, maske] : bloecke)
        if (treiber_->Bitfeld(subdevice_, maske, 0u, erster) < 0)
            melden(QStringLiteral("Ausgaenge ab Kanal %1: %2").arg(erster).arg(treiber_->Fehler()));
}

bool ComediDigitalIO::BitLesen(int16_t Bit, int32_t& Wert)
{
    if (!offen_)
        return false;
    const int k = belegung_.EingangKanal(Bit);
    // The range is checked again because Bit can be one the constructor never looked at.
    if (k < 0 || k >= kanaele_ || ausgaenge_.count(k)) {
        melden(QStringLiteral("Eingang %1 hat keinen Kanal").arg(Bit));
        return false;
    }
    // Read into a local first, so that Wert keeps its old value when the call fails.
    unsigned v = 0;
    if (treiber_->Lesen(subdevice_, k, v) < 0) {
        melden(QStringLiteral("Eingang %1 (Kanal %2): %3").arg(Bit).arg(k).arg(treiber_->Fehler()));
        return false;
    }
    Wert = int32_t(v);
    return true;
}

DigitalIO& DigitalIOBoard()
{
    if (gesetzt)
        return *gesetzt;
    // Whatever is built here stays, even a board whose device did not open: there is no new
    // attempt until DigitalIOSchliessen.
    if (!installiert) {
        DigitalIOBelegung b = DigitalIOBelegungLesen();
        if (b.vorhanden) {
            installiert = std::make_unique<ComediDigitalIO>(std::move(b), ComediLib());
        } else {
            Log(LogGruppe, QStringLiteral("Digital-I/O: platform.ini hat keinen Abschnitt [DigitalIO], keine Karte"));
            installiert = std::make_unique<KeinDigitalIO>();
        }
    }
    return *installiert;
}

void SetDigitalIO(DigitalIO* board)
{
    // The pointer is only stored, so the board must live until another one or nullptr is set.
    gesetzt = board;
}

void DigitalIOSchliessen()
{
    // Destroys the board, so references from DigitalIOBoard must not be used afterwards. The
    // outputs are not switched off on the way; call PortLoeschen first if they should be. A board
    // set by SetDigitalIO is not affected.
    installiert.reset();
}

} // namespace rux::platform
