/*
 * Opens a listening socket on a loopback port picked by the kernel and runs the caller's function
 * once per accepted connection, each on its own thread. The acceptor thread records each
 * descriptor and thread under one mutex, and a finished session removes and closes its own
 * descriptor. Destruction stops the acceptor first, then shuts down the descriptors still open so
 * that blocked reads return, and joins the sessions last. The static helpers are blocking building
 * blocks for session functions.
 */
#pragma once
// A loopback TCP server that hands each accepted connection to a session
// function on its own thread, for replies no real HTTP server would send
// (garbage, a dropped connection, a request that never gets an answer).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_net {

class RawServer {
public:
    using Session = std::function<void(int fd)>;

    explicit RawServer(Session session)
        : session(std::move(session))
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        // The port was left at zero for bind, so the number the kernel chose has to be read back
        // here.
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, because the thread uses the listener straight away.
        acceptor = std::thread([this] { Accept(); });
    }

    ~RawServer()
    {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        // With the acceptor joined, no session can be added while the loops below run.
        acceptor.join();
        {
            std::lock_guard lock(mutex);
            for (int fd : open)
                ::shutdown(fd, SHUT_RDWR); // wakes sessions still reading
        }
        // Joined without the mutex, since each session needs it to finish.
        for (auto& t : sessions)
            t.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    int Port() const { return port; }

    // Reads one request head and its Content-Length body.
    static std::string ReadRequest(int fd)
    {
        std::string data;
        char buffer[4096];
        size_t headEnd = std::string::npos;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return data;
            data.append(buffer, size_t(n));
        }
        size_t length = 0;
        if (auto at = data.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(data.substr(at + 16));
        // The 4 is the blank line ending the head: with headEnd 50 and a length of 5, reading goes
        // on until 59 bytes are held. If the peer closes early, what came so far is returned.
        while (data.size() < headEnd + 4 + length) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            data.append(buffer, size_t(n));
        }
        return data;
    }

    static void Write(int fd, const std::string& text)
    {
        size_t sent = 0;
        while (sent < text.size()) {
            // A send may take only part of the text, so the loop resumes at the offset.
            // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that
            // would end the test process.
            ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += size_t(n);
        }
    }

    // Blocks until the peer closes its side (or the server shuts down).
    static void WaitForPeerClose(int fd)
    {
        char buffer[256];
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) { }
    }

private:
    void Accept()
    {
        while (!stopping) {
            int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0)
                return;
            std::lock_guard lock(mutex);
            open.push_back(fd);
            sessions.emplace_back([this, fd] {
                session(fd);
                // Erasing and closing under one lock keeps the destructor from shutting down a
                // descriptor number that has already been closed and reused.
                std::lock_guard closing(mutex);
                std::erase(open, fd);
                ::close(fd);
            });
        }
    }

    Session session;
    int listener { -1 };
    int port { 0 };
    std::atomic<bool> stopping { false };
    std::thread acceptor;
    std::mutex mutex;
    std::vector<int> open;
    std::vector<std::thread> sessions;
};

} // namespace testing_net
