/*
 * Runs HTTP requests on one curl multi handle, moved forward by polling instead of threads. Start
 * adds a Transfer to the state's list and hands curl pointers into it; TakeFinished lets curl
 * work, then takes finished transfers out of the list and returns their answers with the
 * callbacks. A request that fails to start stays in the list without an easy handle, so its error
 * comes back through the same path. Transfers must keep their address until Release has detached
 * them from curl.
 */
#include "platform/analytics/HttpClient.h"

// Desktops speak HTTP through libcurl; the browser build uses HttpClientFetch.cpp. Post and Get,
// shared by both, are in HttpClient.cpp.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <list>
#include <utility>

namespace Platform
{
namespace
{
// One request with everything curl points to while it runs. A null easy handle marks a request
// that never started.
struct Transfer
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    std::string responseBody;
    HttpClient::ResponseDelegate callback;
    // Set for a request that could not be started; answered at the next Poll.
    std::string startError;
};

size_t WriteBody(char* aData, size_t aSize, size_t aCount, void* aUser)
{
    auto* transfer = static_cast<Transfer*>(aUser);
    // Answers of a collector are small; a huge one is cut off rather than filling memory.
    constexpr std::size_t kMaxBody = 1 << 20;
    // Returning fewer bytes than were offered makes curl end the transfer with a write error. With
    // 1,048,000 bytes held, a chunk of 1,000 would pass the limit of 1,048,576, so it is refused
    // whole and the request ends with an error.
    const std::size_t bytes = aSize * aCount;
    if (transfer->responseBody.size() + bytes > kMaxBody)
        return 0;
    transfer->responseBody.append(aData, bytes);
    return bytes;
}

void EnsureGlobalInit()
{
    // A function-local static runs the global set-up once, however many clients are created.
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialized;
}
} // namespace

struct HttpClient::State
{
    CURLM* multi = nullptr;
    std::list<Transfer> transfers;

    // Frees the curl side of a transfer but leaves its list entry to the caller. The easy handle
    // leaves the multi handle before its cleanup, and the header list goes last because the easy
    // handle refers to it.
    void Release(Transfer& aTransfer)
    {
        if (aTransfer.easy != nullptr)
        {
            curl_multi_remove_handle(multi, aTransfer.easy);
            curl_easy_cleanup(aTransfer.easy);
        }
        curl_slist_free_all(aTransfer.headers);
        aTransfer.easy = nullptr;
        aTransfer.headers = nullptr;
    }
};

HttpClient::HttpClient() : _state(std::make_unique<State>())
{
    EnsureGlobalInit();
    _state->multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    // The easy handles have to be detached while the multi handle still exists.
    CancelAll();
    if (_state->multi != nullptr)
        curl_multi_cleanup(_state->multi);
}

void HttpClient::Start(const std::string& aUrl, std::string* aBody, const std::vector<std::string>& aHeaders,
                       long aTimeoutMs, ResponseDelegate aCallback)
{
    // A std::list keeps its elements in place as others come and go, so the pointers given to curl
    // below stay valid.
    Transfer& transfer = _state->transfers.emplace_back();
    transfer.callback = std::move(aCallback);
    if (_state->multi == nullptr || (transfer.easy = curl_easy_init()) == nullptr)
    {
        transfer.startError = "the HTTP library could not be initialised";
        return;
    }
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, aUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, aTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, aTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // Lets TakeFinished get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    for (const std::string& header : aHeaders)
        transfer.headers = curl_slist_append(transfer.headers, header.c_str());
    if (transfer.headers != nullptr)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    if (aBody != nullptr)
    {
        // curl doesn't copy the POSTFIELDS data, so the body moves into the Transfer and lives as
        // long as the request. The explicit size lets it contain zero bytes.
        transfer.requestBody = std::move(*aBody);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer.requestBody.size()));
    }
    if (curl_multi_add_handle(_state->multi, easy) != CURLM_OK)
    {
        curl_easy_cleanup(easy);
        // Puts the entry among the requests that never started; its header list is freed by
        // Release when the error is collected.
        transfer.easy = nullptr;
        transfer.startError = "the request could not be queued";
    }
}

HttpClient::Answers HttpClient::TakeFinished()
{
    State& state = *_state;
    Answers answers;
    // Requests that never started are unknown to curl and would produce no message, so they are
    // answered here first.
    for (auto it = state.transfers.begin(); it != state.transfers.end();)
    {
        if (it->easy == nullptr)
        {
            Response response;
            response.error = it->startError;
            answers.emplace_back(std::move(response), std::move(it->callback));
            state.Release(*it);
            it = state.transfers.erase(it);
        }
        else
            ++it;
    }
    if (state.multi != nullptr && !state.transfers.empty())
    {
        int running = 0;
        curl_multi_perform(state.multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(state.multi, &left))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            Response response;
            // CURLE_OK only means that an answer came: a 404 gives status 404 and an empty error.
            // On a failure the status stays 0.
            if (message->data.result == CURLE_OK)
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
            else
                response.error = curl_easy_strerror(message->data.result);
            response.body = std::move(transfer->responseBody);
            // Finds the list entry by address, as erasing needs an iterator. Release comes after
            // the last use of message, which is no longer valid once its handle is removed.
            for (auto it = state.transfers.begin(); it != state.transfers.end(); ++it)
                if (&*it == transfer)
                {
                    answers.emplace_back(std::move(response), std::move(it->callback));
                    state.Release(*it);
                    state.transfers.erase(it);
                    break;
                }
        }
    }
    return answers;
}

std::size_t HttpClient::InFlight() const
{
    return _state->transfers.size();
}

void HttpClient::CancelAll()
{
    // Detach every handle before clear() destroys the buffers that curl points to.
    for (Transfer& transfer : _state->transfers)
        _state->Release(transfer);
    _state->transfers.clear();
}
} // namespace Platform
#endif
