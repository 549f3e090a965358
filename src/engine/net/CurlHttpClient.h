// The network HttpClient, over libcurl's multi interface: every transfer moves on inside
// poll() without waiting, so no request holds up a frame.
#pragma once

#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <memory>

namespace engine {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    /// Drops outstanding requests without calling back and removes their partial files.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request) override;
    void poll() override;
    void cancelAll() override;
    std::size_t outstanding() const override;

    struct Transfer;

private:
    struct Finished;

    /// Takes `t` out of the multi handle, settles its file and fills `response`.
    HttpResponse finish(Transfer& t, CURLcode code);

    CURLM* m_multi = nullptr;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_active;  ///< in order of sending
    std::vector<Finished> m_ready;  ///< completions waiting for the next poll()
    bool m_delivering = false;
};

}  // namespace engine
