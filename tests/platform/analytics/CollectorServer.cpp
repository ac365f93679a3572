/*
 * Serves HTTP by hand on one background thread: Serve accepts a connection, Handle reads one
 * request, asks the script how to behave and answers, and Record files the batch's events by
 * session and sequence number. Connections are handled one after the other, so a hanging request
 * holds up those behind it. The test's thread reads results through copies made under the mutex or
 * through atomics. Waits on sockets are cut into 20 ms slices so that the stop flag is noticed
 * soon.
 */
#include "CollectorServer.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace
{
// A closed or broken connection also counts as readable, so the caller's next recv reports it
// instead of waiting on. A timeout and a failed poll both give false.
bool WaitReadable(int aSocket, int aTimeoutMs)
{
    pollfd fd{aSocket, POLLIN, 0};
    return ::poll(&fd, 1, aTimeoutMs) > 0;
}

void SendAll(int aSocket, const std::string& aText)
{
    std::size_t sent = 0;
    while (sent < aText.size())
    {
        // send may take just part of the text, hence the loop. MSG_NOSIGNAL turns a write to a
        // connection the client has closed into an error; without it SIGPIPE would end the test
        // process.
        const ssize_t n = ::send(aSocket, aText.data() + sent, aText.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string Lower(std::string aText)
{
    // tolower is undefined for negative values, which a plain char above 127 can be, so each one
    // goes through unsigned char first.
    for (char& c : aText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return aText;
}
} // namespace

CollectorServer::CollectorServer()
{
    _listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listen < 0)
        throw std::runtime_error("collector: no socket");
    const int yes = 1;
    ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port
    if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listen, 16) != 0)
        throw std::runtime_error("collector: cannot bind 127.0.0.1");
    // Port 0 was asked for, so the number really given has to be read back before Url can be used.
    socklen_t length = sizeof address;
    ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, because Serve uses the listening socket at once.
    _thread = std::thread([this] { Serve(); });
}

CollectorServer::~CollectorServer()
{
    // The order matters: the flag ends the loops, join waits for the thread to leave them, and
    // then the socket can be closed without the thread still polling it.
    _stop = true;
    _thread.join();
    ::close(_listen);
}

void CollectorServer::SetScript(ScriptDelegate aScript)
{
    std::lock_guard lock(_mutex);
    _script = std::move(aScript);
}

std::vector<CollectorServer::Event> CollectorServer::Events() const
{
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<std::string> CollectorServer::Headers() const
{
    std::lock_guard lock(_mutex);
    return _headers;
}

void CollectorServer::Serve()
{
    while (!_stop)
    {
        if (!WaitReadable(_listen, 20))
            continue;
        const int client = ::accept(_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        Handle(client);
        ::close(client);
    }
}

void CollectorServer::Handle(int aClient)
{
    std::string request;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    char buffer[8192];
    while (!_stop)
    {
        if (!WaitReadable(aClient, 20))
            continue;
        const ssize_t n = ::recv(aClient, buffer, sizeof buffer, 0);
        // A client that leaves before its request is complete uses up no request index, so the
        // script's count is unaffected.
        if (n <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(n));
        // Searched in everything received so far, because the blank line may be split over two
        // reads. The header block is parsed once, when its end first appears.
        if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos)
        {
            // Skips the request line, which is not a header.
            std::size_t start = request.find("\r\n") + 2;
            std::lock_guard lock(_mutex);
            while (start < headerEnd)
            {
                const std::size_t end = request.find("\r\n", start);
                const std::string line = request.substr(start, end - start);
                _headers.push_back(line);
                // The name is compared in lower case since HTTP header names ignore case. It is 15
                // characters long with its colon, and stoul skips the space after it.
                if (Lower(line).rfind("content-length:", 0) == 0)
                    contentLength = std::stoul(line.substr(15));
                start = end + 2;
            }
        }
        // The 4 is the blank line's length: with headerEnd at 200 and a body of 50 bytes the
        // request is complete at 254 bytes. Without a length header the body counts as empty.
        if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + contentLength)
            break;
    }
    if (_stop)
        return;
    const int index = _requests++;
    Behaviour behaviour = Behaviour::Ok;
    {
        // The script runs with the mutex held, so it must not call SetScript, Events or Headers on
        // this server: the mutex is not recursive.
        std::lock_guard lock(_mutex);
        if (_script)
            behaviour = _script(index);
    }
    if (_latencyMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(_latencyMs));
    const std::string body = request.substr(headerEnd + 4, contentLength);
    switch (behaviour)
    {
    case Behaviour::Ok:
    {
        // Recorded before the answer goes out, so a client that has seen the 200 can rely on the
        // events being listed. Record locks the mutex itself, which is why the lock below is taken
        // after it.
        Record(body);
        SendAll(aClient, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        // The whole answer is out: a batch sent again from here on was acknowledged before.
        std::lock_guard lock(_mutex);
        // Named: a range-for over a member of a temporary would walk a freed document.
        const nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
        for (const auto& event : batch["events"])
            _acknowledged.emplace(event["session"].get<std::string>(), event["seq"].get<std::int64_t>());
        break;
    }
    // The batch is not recorded, so its retry counts as a first delivery and not as a redelivery.
    case Behaviour::ServerError:
        SendAll(aClient,
                "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\nboom");
        break;
    case Behaviour::Hang:
        // Holds the connection until the client gives up and closes it.
        while (!_stop)
            if (WaitReadable(aClient, 20) && ::recv(aClient, buffer, sizeof buffer, 0) <= 0)
                break;
        break;
    case Behaviour::CloseMidAnswer:
        Record(body);
        // Announces 100 bytes and sends 4 before the connection closes, so the client cannot take
        // the answer as complete. The events are recorded but not marked acknowledged.
        SendAll(aClient, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\npart");
        break;
    }
}

void CollectorServer::Record(const std::string& aBody)
{
    // With exceptions turned off a malformed body gives a discarded value, which is ignored here
    // instead of ending the server's thread.
    const nlohmann::json batch = nlohmann::json::parse(aBody, nullptr, false);
    if (batch.is_discarded() || !batch.contains("events"))
        return;
    std::lock_guard lock(_mutex);
    for (const auto& event : batch["events"])
    {
        const auto key =
            std::make_pair(event["session"].get<std::string>(), event["seq"].get<std::int64_t>());
        // insert reports false for a key already present. If 50 events were recorded, their answer
        // cut and the batch posted again, _redeliveries rises by 50 while _redeliveriesAfterAck
        // stays as it was.
        if (!_seen.insert(key).second)
        {
            ++_redeliveries;
            if (_acknowledged.count(key) != 0)
                ++_redeliveriesAfterAck;
            continue;
        }
        // Appended as they arrive and not sorted, so events sent out of order stay visible to the
        // tests.
        _events.push_back({key.first, key.second, event.dump()});
    }
}
