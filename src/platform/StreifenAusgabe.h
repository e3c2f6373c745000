#pragma once
// The strip printer's output: takes the two files the lane wrote (the character set and
// the lines to print) and gets them to the printer as the installation says in
// platform.ini [Streifendrucker]:
//   Port=COM<n>       the bytes of both files, one after the other, over serial port n
//                     (mapped as every port, platform/SerialPort.h); Einstellung= the line
//                     settings, "9600,n,8,1" when missing;
//   Programm=<name>   else a program of the installation in the program folder (a bare
//                     file name), started on its own with the two absolute file paths as
//                     its arguments, without a shell and without waiting for it;
//   neither           a diagnosis line, nothing is sent.
// Diagnosis lines (platform/Log.h) are reported on the thread of this object.
// The caller never waits for the printer: a job's bytes are copied when it is handed
// over, so the next print may replace the files at once, and a thread of its own sends
// the jobs one at a time, in the order they came.
#include <QObject>
#include <QThread>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace rux::platform {

class StreifenAusgabeModul : public QObject {
public:
    StreifenAusgabeModul();
    ~StreifenAusgabeModul() override;

    // Hands over one job: the files' full paths.
    void Auftrag(const QString& ZeichensatzDatei, const QString& DruckDatei);

    // Waits until every job handed over has been sent or dropped, at most timeoutMs; true
    // when none is left. For the end of the program and for tests.
    bool Abwarten(int timeoutMs);

    // Drops the jobs not yet begun (tests).
    void Zuruecksetzen();

private:
    struct Job {
        QByteArray Bytes;
        int Port = 0;
        QString Einstellung;
    };
    void arbeiten();
    void melden(const QString& text);

    std::mutex mutex_;
    std::condition_variable wach_;
    std::condition_variable leer_;
    std::deque<Job> jobs_;
    bool beschaeftigt_ = false;
    bool ende_ = false;
    // A QThread, so the serial port's notifiers work in it.
    QThread* thread_ = nullptr;
};

StreifenAusgabeModul& StreifenAusgabe();

} // namespace rux::platform
