/*
 * A minimal HTTP responder for tests. The constructor binds a listening socket to a free loopback
 * port and starts one thread running Serve. Serve accepts connections one after another, and
 * Answer replies to each from the route table. Per-path request counts are kept under a mutex, so
 * Requests can read them from the test's own thread. The stop flag, the connection limit and a
 * fixed deadline each end the serving loop, and every wait inside it polls in short steps, so the
 * destructor's join returns promptly.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: serves canned responses by path on a port of
// its own, one connection at a time. It is bounded in connections and lifetime and stops by itself,
// at the latest when it is destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    struct Response {
        Response() = default;
        // Not explicit, so brace lists such as {404, "no"} build a Response inside the route
        // table.
        Response(int status, std::string body, std::string location = "", int delayMs = 0, bool sendLength = true)
            : status(status), body(std::move(body)), location(std::move(location)), delayMs(delayMs),
              sendLength(sendLength)
        {
        }
        int status = 200;
        std::string body;
        std::string location;    // a Location header when not ""
        int delayMs = 0;         // wait before answering
        bool sendLength = true;  // without Content-Length the body ends when the connection closes
    };

    // maxConnections counts accepted connections, including those for unknown paths; once the
    // lifetime has passed, serving stops even if the object still exists.
    explicit LocalHttpServer(std::map<std::string, Response> routes, int maxConnections = 64,
                             std::chrono::seconds lifetime = std::chrono::seconds(30))
        : routes_(std::move(routes)), maxConnections_(maxConnections),
          deadline_(std::chrono::steady_clock::now() + lifetime)
    {
        // SOCK_CLOEXEC keeps the socket from being inherited across exec.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0)
            throw std::runtime_error("socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, which getsockname then reads back.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(listener_);
            // The socket is closed before throwing, because the destructor does not run when a
            // constructor throws.
            throw std::runtime_error("bind");
        }
        port_ = ntohs(address.sin_port);
        // The thread starts only after the listener and port_ are ready, because Serve uses them.
        thread_ = std::thread([this] { Serve(); });
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer()
    {
        // Setting stop_ ends Serve's loop, the request read and any reply delay within a few tens
        // of milliseconds, so the join does not wait out a long delayMs.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    int Requests(const std::string& path) const
    {
        // Locked because counts_ is written on the serving thread.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    bool Running() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

    void Serve()
    {
        // served grows only when a connection is accepted; poll time-outs and failed accepts do
        // not count.
        for (int served = 0; served < maxConnections_ && Running();) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 50 ms poll rechecks Running often, so a stop is noticed quickly.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++served;
            Answer(client);
            ::close(client);
        }
    }

    // The request's path, read within two seconds and 16 KiB.
    std::string ReadPath(int client)
    {
        std::string request;
        char buffer[1024];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
               std::chrono::steady_clock::now() < until && Running()) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t start = request.find(' ');
        // The request line reads "GET /v.txt HTTP/1.1": the spaces fall at 3 and 10, giving
        // substr(4, 6) = "/v.txt". A request cut short yields "".
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        return end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    }

    void Answer(int client)
    {
        const std::string path = ReadPath(client);
        Response response;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before the route lookup, so requests for unknown paths, including "", are
            // counted too.
            ++counts_[path];
            auto it = routes_.find(path);
            // The response is copied under the lock, so the delay and the sending happen without
            // holding it.
            response = it == routes_.end() ? Response{404, "not found", "", 0, true} : it->second;
        }
        // The delay runs in 10 ms steps, so a stop or the deadline cuts it short.
        for (int waited = 0; waited < response.delayMs && Running(); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Connection: close lets the client treat closing the connection as the end of a body that
        // has no length.
        std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " X\r\nConnection: close\r\n";
        if (!response.location.empty())
            reply += "Location: " + response.location + "\r\n";
        if (response.sendLength)
            reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        reply += "\r\n" + response.body;
        for (std::size_t sent = 0; sent < reply.size() && Running();) {
            // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE in the
            // test process.
            const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
    }

    std::map<std::string, Response> routes_;
    const int maxConnections_;
    const std::chrono::steady_clock::time_point deadline_;
    // Atomic because the destructor writes it while the serving thread reads it.
    std::atomic<bool> stop_{false};
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::thread thread_;
};
