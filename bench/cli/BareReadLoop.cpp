// The floor of reading deal files: for each file named, the system calls glimmox makes for it
// (stat, open, one read of its size and a byte, close) and nothing else, on the calling thread.
// Prints the bytes read, so that no reading can be left out.
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    // Grown to the largest file, as glimmox keeps one buffer a thread.
    std::vector<char> buffer;
    long long total = 0;
    for (int i = 1; i < argc; ++i) {
        struct stat status
        {
        };
        if (::stat(argv[i], &status) != 0 || status.st_size > 16 * 1024 * 1024) {
            continue;
        }
        if (buffer.size() < std::size_t(status.st_size) + 1) {
            buffer.resize(std::size_t(status.st_size) + 1);
        }
        const int descriptor = ::open(argv[i], O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (descriptor < 0) {
            continue;
        }
        const ssize_t got = ::read(descriptor, buffer.data(), std::size_t(status.st_size) + 1);
        if (got > 0) {
            total += got;
        }
        ::close(descriptor);
    }
    std::printf("%lld bytes\n", total);
    return 0;
}
