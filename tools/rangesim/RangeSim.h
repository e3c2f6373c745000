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
    // called between tries (it lets time pass); returns false when a post failed.
    bool runScript(const QStringList& lines, const std::function<void()>& wait);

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

} // namespace rangesim
