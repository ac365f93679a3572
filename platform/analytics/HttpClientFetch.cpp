#include "platform/analytics/HttpClient.h"

// The browser build's HTTP: the page's fetch() carries the request; Poll collects what it has
// answered, so callbacks run inside the frame exactly as with libcurl on desktops.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <utility>

namespace
{
// Answers of a collector are small; a huge one is cut off rather than filling memory.
constexpr int kMaxBody = 1 << 20;
} // namespace

// Starts a request; the answer waits in the page's table under the returned id.
// aHeaders holds header lines separated by '\n'.
EM_JS(int, VerdaluneFetchStart,
      (const char* aUrl, const char* aHeaders, const char* aBody, int aBodyLength, int aHasBody,
       int aTimeoutMs, int aMaxBody),
      {
          const table = Module.verdaluneFetches || (Module.verdaluneFetches = {next : 1, entries : {}});
          const id = table.next++;
          const entry = {done : false, status : 0, error : "", body : new Uint8Array(0)};
          table.entries[id] = entry;
          const headers = new Headers();
          for (const line of UTF8ToString(aHeaders).split("\n"))
          {
              // "Name:" with no value asks for no such header, as with libcurl.
              const colon = line.indexOf(":");
              const value = line.substring(colon + 1).trim();
              if (colon > 0 && value.length > 0)
                  headers.append(line.substring(0, colon).trim(), value);
          }
          const controller = new AbortController();
          entry.controller = controller;
          const timer = setTimeout(
              function() {
                  entry.timedOut = true;
                  controller.abort();
              },
              aTimeoutMs);
          const init = {method : aHasBody ? "POST" : "GET", headers : headers, signal : controller.signal};
          if (aHasBody)
              init.body = HEAPU8.slice(aBody, aBody + aBodyLength);
          fetch(UTF8ToString(aUrl), init)
              .then(function(response) {
                  entry.status = response.status;
                  return response.arrayBuffer();
              })
              .then(function(buffer) {
                  const bytes = new Uint8Array(buffer);
                  if (bytes.length > aMaxBody)
                  {
                      entry.error = "the answer was larger than " + aMaxBody + " bytes";
                      entry.status = 0;
                  }
                  else
                      entry.body = bytes;
              })
              .catch(function(error) {
                  entry.status = 0;
                  entry.error = entry.timedOut ? "timed out after " + aTimeoutMs + " ms"
                                               : "the request failed (" + error + ")";
              })
              .finally(function() {
                  clearTimeout(timer);
                  entry.done = true;
              });
          return id;
      });

// Null while the request runs; then a malloc'd block the caller frees: status, error length,
// body length (three int32), the error's bytes, the body's bytes. The page forgets the request.
EM_JS(void*, VerdaluneFetchTake, (int aId), {
    const table = Module.verdaluneFetches;
    const entry = table && table.entries[aId];
    if (!entry || !entry.done)
        return 0;
    delete table.entries[aId];
    const error = new TextEncoder().encode(entry.error);
    const block = _malloc(12 + error.length + entry.body.length);
    if (!block)
        return 0;
    HEAP32[block >> 2] = entry.status;
    HEAP32[(block >> 2) + 1] = error.length;
    HEAP32[(block >> 2) + 2] = entry.body.length;
    HEAPU8.set(error, block + 12);
    HEAPU8.set(entry.body, block + 12 + error.length);
    return block;
});

EM_JS(void, VerdaluneFetchCancel, (int aId), {
    const table = Module.verdaluneFetches;
    const entry = table && table.entries[aId];
    if (!entry)
        return;
    delete table.entries[aId];
    if (entry.controller)
        entry.controller.abort();
});

namespace Platform
{
namespace
{
struct Transfer
{
    int id = 0; // 0: not started, answered with startError at the next Poll
    HttpClient::ResponseDelegate callback;
    std::string startError;
};

bool IsHttpUrl(const std::string& aUrl)
{
    return aUrl.rfind("http://", 0) == 0 || aUrl.rfind("https://", 0) == 0;
}
} // namespace

struct HttpClient::State
{
    std::list<Transfer> transfers;
};

HttpClient::HttpClient() : _state(std::make_unique<State>()) {}

HttpClient::~HttpClient()
{
    CancelAll();
}

void HttpClient::Start(const std::string& aUrl, std::string* aBody, const std::vector<std::string>& aHeaders,
                       long aTimeoutMs, ResponseDelegate aCallback)
{
    Transfer& transfer = _state->transfers.emplace_back();
    transfer.callback = std::move(aCallback);
    if (!IsHttpUrl(aUrl))
    {
        transfer.startError = "only http and https URLs are followed";
        return;
    }
    std::string headers;
    for (const std::string& header : aHeaders)
        headers += header + "\n";
    const std::string* body = aBody;
    transfer.id = VerdaluneFetchStart(aUrl.c_str(), headers.c_str(), body != nullptr ? body->data() : nullptr,
                                      body != nullptr ? static_cast<int>(body->size()) : 0, body != nullptr,
                                      static_cast<int>(aTimeoutMs), kMaxBody);
}

HttpClient::Answers HttpClient::TakeFinished()
{
    Answers answers;
    for (auto it = _state->transfers.begin(); it != _state->transfers.end();)
    {
        Response response;
        if (it->id == 0)
            response.error = it->startError;
        else if (void* block = VerdaluneFetchTake(it->id))
        {
            std::int32_t header[3];
            std::memcpy(header, block, sizeof(header));
            const char* bytes = static_cast<const char*>(block) + sizeof(header);
            response.status = header[0];
            response.error.assign(bytes, static_cast<std::size_t>(header[1]));
            response.body.assign(bytes + header[1], static_cast<std::size_t>(header[2]));
            std::free(block);
        }
        else
        {
            ++it;
            continue;
        }
        answers.emplace_back(std::move(response), std::move(it->callback));
        it = _state->transfers.erase(it);
    }
    return answers;
}

std::size_t HttpClient::InFlight() const
{
    return _state->transfers.size();
}

void HttpClient::CancelAll()
{
    for (const Transfer& transfer : _state->transfers)
        if (transfer.id != 0)
            VerdaluneFetchCancel(transfer.id);
    _state->transfers.clear();
}
} // namespace Platform
#endif
