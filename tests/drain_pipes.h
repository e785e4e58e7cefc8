// SPDX-License-Identifier: MIT
#pragma once

// For tests that run a program as a process: reads its standard output and
// standard error together until both end, so that neither pipe can fill up
// and block the child. A descriptor of -1 is not read; each one read is
// closed at its end. Gives up when nothing arrives for `timeoutMs`
// milliseconds (-1: waits as long as the child writes).

#include <poll.h>
#include <unistd.h>

#include <string>

namespace corvex::testing {

inline void DrainPipes(int outFd, int errFd, std::string& out, std::string& err, int timeoutMs) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 0;
    for (const pollfd& p : fds) {
        open += p.fd >= 0 ? 1 : 0;
    }
    while (open > 0) {
        if (poll(fds, 2, timeoutMs) <= 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) {
                continue;
            }
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            }
        }
    }
}

} // namespace corvex::testing
