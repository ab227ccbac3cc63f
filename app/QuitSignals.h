#pragma once

#include <QObject>

namespace glimmox {

// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP), delivered by the event
// loop as `received`, so the program can end as its Quit command does instead of being cut
// off with its work half written. On POSIX systems a handler writes the signal's number to a
// pipe of the process's own and a socket notifier reads it (QuitSignalsUnix.cpp); elsewhere
// the signals are left as they are (QuitSignalsNone.cpp). One object at a time.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    // Gives the signals back their default effect.
    ~QuitSignals() override;

    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    struct Handlers;
    [[maybe_unused]] Handlers* m_handlers = nullptr;
};

} // namespace glimmox
