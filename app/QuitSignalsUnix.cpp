// SIGTERM, SIGINT and SIGHUP on POSIX systems, by the self-pipe: the handler does the one
// thing a signal handler may do here, write the signal's number to a pipe, and the event loop
// reads it through a socket notifier and says so outside the handler.
#include "app/QuitSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <QSocketNotifier>
#include <unistd.h>

namespace glimmox {

namespace {

constexpr std::array quitSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, for the handler; -1 while no handlers are installed.
volatile sig_atomic_t signalPipe = -1;

extern "C" void writeSignalToPipe(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = signalPipe;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a signal that ends the program.
        static_cast<void>(::write(fd, &number, 1));
    }
    errno = savedErrno;
}

bool quietPipe(int fds[2])
{
#if defined(__linux__)
    return ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0;
#else
    if (::pipe(fds) != 0) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        ::fcntl(fds[i], F_SETFD, ::fcntl(fds[i], F_GETFD) | FD_CLOEXEC);
        ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    }
    return true;
#endif
}

} // namespace

struct QuitSignals::Handlers
{
    int readEnd = -1;
    int writeEnd = -1;
    QSocketNotifier* notifier = nullptr;
};

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    int fds[2] = {-1, -1};
    if (signalPipe >= 0 || !quietPipe(fds)) {
        qWarning("The program cannot end cleanly on a signal: no pipe for it");
        return;
    }
    m_handlers = new Handlers{.readEnd = fds[0], .writeEnd = fds[1]};
    m_handlers->notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, this);
    connect(m_handlers->notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(m_handlers->readEnd, &number, 1) == 1) {
            emit received(number);
        }
    });
    signalPipe = fds[1];
    struct sigaction action = {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the program ends from its event loop.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : quitSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

QuitSignals::~QuitSignals()
{
    if (!m_handlers) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : quitSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    signalPipe = -1;
    delete m_handlers->notifier;
    ::close(m_handlers->readEnd);
    ::close(m_handlers->writeEnd);
    delete m_handlers;
}

} // namespace glimmox
