// Every write to a regular file fails while this lives, as on a full disk: the process may
// not make any file larger than it is (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write
// returns EFBIG instead of ending the process).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_saved;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};

}  // namespace testing_support
