#pragma once
// Range simulator: the stations on the other side of the lane's file mailbox. It plays the
// range server (posts commands, fetches the lane's replies and result lines) and the result
// displays (fetch the lane's display messages and read the definition files they announce).
//
// It is written from the mailbox rules on its own (no lane code), so that the lane's
// network link can be tested end to end against an independent implementation. It keeps
// the peer's order: the data file is complete and closed before the flag file is written,
// and the flag file is deleted only after the data file was read.
//
// A slot is <folder>/<name>.nrt (data) and <folder>/<name>.ctl (flag); the slot is full
// while the flag file exists. Both hold the text in double quotes and CR LF, windows-1252.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace rangesim {

enum class Result { Done, Busy, Failed };

// How a post writes its data file: all at once, or in pieces with a pause after each (a
// slow peer on a share), so a reader that ignored the flag would see it half-written.
struct WriteStyle {
    int chunkBytes = 0;     // 0: one write
    int pauseMicros = 0;    // pause after each piece
};

// Posts text into the slot at base (path without extension): Busy while the flag exists.
Result post(const QString& base, const QString& text, const WriteStyle& style = {});
// Fetches the slot at base: Busy when nothing waits; the text of the one quoted field.
Result fetch(const QString& base, QString* text);

// The slot names as seen from the stations (the lane's names turned round).
QString serverToLane(int lane);                  // HServ<lane>: the server posts commands
QString laneToServer(int lane);                  // RIvuv<lane>: the lane's replies
QString serverToLaneStand(int stand, int lane);  // HMHS<stand>L<lane>
QString laneToServerStand(int stand, int lane);  // HCHS<stand>L<lane>
QString laneToDisplay(int stand, int lane, bool second);  // HCVS<stand>L<lane>[-1]
QString stationToLane(int lane);                 // TUW_HServ<lane>: the card station's commands
QString laneToStation(int lane);                 // TUW_RIvuv<lane>: the lane's card reports
QString masterToLane(int lane);                  // QV_HServ<lane>: a group master's messages
QString laneToMaster(int lane);                  // QV_RIvuv<lane>: a group lane's hit lines

// The fields of a "a#1;s#1;l#7;b#49;n#TEXT" message; empty optional for another form.
struct Message {
    int sender = 0, stand = 0, lane = 0, code = 0;
    QString text;
};
std::optional<Message> parseMessage(const QString& text);

// The range server of one lane.
class Server {
public:
    // standForm: the HMHS/HCHS slots and the wrapped message form.
    Server(const QString& folder, int lane, int stand = 1, bool standForm = false);

    // Posts the command into the lane's slot; Busy while the lane has not fetched the last.
    Result command(const QString& text, const WriteStyle& style = {});
    // Fetches one reply of the lane (logged).
    std::optional<QString> reply();
    // Runs a script: one command per line (blank lines and lines starting with '#' are
    // skipped); each waits until the slot is free, while the replies are fetched. wait is
    // called between tries (it lets time pass); returns false when a post failed. When
    // stop says so (a signal came) it returns true at once, leaving the rest unposted.
    bool runScript(const QStringList& lines, const std::function<void()>& wait,
                   const std::function<bool()>& stop = {});

    QStringList log;  // "> command" and "< reply", in order

private:
    QString folder_;
    int lane_, stand_;
    bool standForm_;
};

// One result display of one lane: fetches the lane's messages and reads the announced
// definition files (codes 47, 48, 49) from its folder.
class Display {
public:
    Display(const QString& folder, int stand, int lane, bool second = false);

    // Fetches one message; for an announcement the file it names is read into
    // lastDefinition (a bare name inside the folder only; empty when missing).
    std::optional<Message> poll();

    QByteArray lastDefinition;
    QStringList log;

private:
    QString folder_;
    int stand_, lane_;
    bool second_;
};

// The card-reader station of one lane, in the result-server folder: posts its two-digit
// commands ("06Name", "09100;2;1;0;") and fetches the lane's card reports ("2 ...", "5 ...").
class CardStation {
public:
    CardStation(const QString& folder, int lane);

    // Posts a command; Busy while the lane has not fetched the last one.
    Result send(const QString& text);
    // Fetches one report of the lane (logged).
    std::optional<QString> receive();

    QStringList log;  // "> command" and "< report", in order

private:
    QString folder_;
    int lane_;
};

// The far side of a turning-target group folder, one object per lane it plays: as the
// master it posts the group messages of lane `lane` and fetches that lane's hit lines; as
// a slave lane it posts hit lines and fetches its master's messages.
class GroupPeer {
public:
    enum class Role { Master, Slave };
    GroupPeer(const QString& folder, int lane, Role role);

    Result send(const QString& text);
    std::optional<QString> receive();

    // The master's four working definition files: <language>_HD-AKT.DEF, _HS-, _HW-, _HK-
    // copied from sourceFolder into the group folder, as a master lane leaves them before it
    // tells its slaves to reload. False when one could not be copied.
    static bool putWorkingFiles(const QString& sourceFolder, const QString& groupFolder, int language);
    // A slave's hit line "1 X;Y;InWindow;Time;Clock" with the decimal separator given.
    static QString hitLine(double x, double y, bool inWindow, double seconds, const QString& clock, QChar decimal);

    int lane() const { return lane_; }

    QStringList log;  // "> sent" and "< received", in order

private:
    QString folder_;
    int lane_;
    Role role_;
};

} // namespace rangesim
