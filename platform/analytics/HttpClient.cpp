#include "platform/analytics/HttpClient.h"

#include <utility>

// What both builds share; each build's Start and TakeFinished speak its own HTTP (HttpClientCurl.cpp on
// desktops, HttpClientFetch.cpp in the browser).
namespace Platform
{
void HttpClient::Post(const std::string& aUrl, std::string aBody, const std::vector<std::string>& aHeaders,
                      long aTimeoutMs, ResponseDelegate aCallback)
{
    Start(aUrl, &aBody, aHeaders, aTimeoutMs, std::move(aCallback));
}

void HttpClient::Get(const std::string& aUrl, long aTimeoutMs, ResponseDelegate aCallback)
{
    Start(aUrl, nullptr, {}, aTimeoutMs, std::move(aCallback));
}

void HttpClient::Poll()
{
    // The finished transfers are all taken out before any is answered, so a callback may start a
    // new request.
    for (auto& [response, callback] : TakeFinished())
        if (callback)
            callback(response);
}
} // namespace Platform
