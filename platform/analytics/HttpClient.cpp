#include "platform/analytics/HttpClient.h"

#include <utility>

// What both builds share; each build's Start speaks its own HTTP (HttpClientCurl.cpp on desktops,
// HttpClientFetch.cpp in the browser).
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
} // namespace Platform
