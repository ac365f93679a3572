// A page that drives the browser build's HttpClient (fetch underneath) against the test's local
// server and prints one "http-probe:" line per answer, then "http-probe: done".
// tests/web/web_page_test.py serves the answers and checks the lines.
#include "platform/analytics/HttpClient.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
EM_JS(char*, PageOrigin, (), {
    const size = lengthBytesUTF8(location.origin) + 1;
    const text = _malloc(size);
    stringToUTF8(location.origin, text, size);
    return text;
});

Platform::HttpClient* http = nullptr;
int open = 0;

void Ask(const char* aName, const std::string& aUrl, const std::string* aBody, long aTimeoutMs)
{
    ++open;
    const std::string name = aName;
    auto answer = [name](const Platform::HttpClient::Response& aResponse)
    {
        std::printf("http-probe: %s status=%ld body=%s error=%s\n", name.c_str(), aResponse.status,
                    aResponse.body.c_str(), aResponse.error.c_str());
        --open;
    };
    if (aBody != nullptr)
        http->Post(aUrl, *aBody, {"Content-Type: text/plain", "X-Probe: yes", "Expect:"}, aTimeoutMs, answer);
    else
        http->Get(aUrl, aTimeoutMs, answer);
}

void Frame()
{
    http->Poll();
    if (open == 0)
    {
        std::printf("http-probe: done\n");
        emscripten_cancel_main_loop();
    }
}
} // namespace

int main()
{
    char* origin = PageOrigin();
    const std::string base = origin;
    std::free(origin);
    http = new Platform::HttpClient;
    const std::string body = "ping";
    Ask("post", base + "/echo", &body, 10000);
    Ask("config", base + "/config.json", nullptr, 10000);
    Ask("missing", base + "/missing", nullptr, 10000);
    Ask("hang", base + "/hang", nullptr, 500);
    Ask("ftp", "ftp://127.0.0.1/file", nullptr, 10000);
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
