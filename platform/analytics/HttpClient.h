#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{
/// Non-blocking HTTP requests over libcurl's multi interface, without threads: Poll() (once per
/// frame) moves every open transfer as far as the sockets allow and runs the callbacks of those
/// that finished. Only http and https URLs are followed.
class HttpClient
{
public:
    struct Response
    {
        /// The HTTP status, 0 when no answer came (refused, timed out, cut off).
        long status = 0;
        std::string body;
        /// What went wrong, empty when an answer came. Never holds request headers.
        std::string error;

        bool IsSuccess() const { return error.empty() && status >= 200 && status < 300; }
    };
    using ResponseDelegate = std::function<void(const Response& aResponse)>;

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    /// Cancels open transfers without calling their callbacks.
    ~HttpClient();

    /// aHeaders are full header lines ("Content-Type: application/json"). A request that can't
    /// be started answers through aCallback at the next Poll.
    void Post(const std::string& aUrl, std::string aBody, const std::vector<std::string>& aHeaders,
              long aTimeoutMs, ResponseDelegate aCallback);
    void Get(const std::string& aUrl, long aTimeoutMs, ResponseDelegate aCallback);

    void Poll();
    std::size_t InFlight() const;
    /// Drops every open transfer; their callbacks are not called.
    void CancelAll();

    struct State;

private:
    using Answers = std::list<std::pair<Response, ResponseDelegate>>;

    /// Each build's own: takes the finished transfers out, each answer with its callback.
    Answers TakeFinished();
    void Start(const std::string& aUrl, std::string* aBody, const std::vector<std::string>& aHeaders,
               long aTimeoutMs, ResponseDelegate aCallback);

    std::unique_ptr<State> _state;
};
} // namespace Platform
