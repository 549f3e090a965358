// The game's HTTP client: POST with a body and headers, GET into memory or into a file, all
// asynchronous. Whoever owns the frame loop calls poll() once per frame; completions arrive
// only from poll() (or from cancelAll()), on the main thread, once per request. Tests may
// install their own client in place of the network one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Why a request did not bring back a usable reply.
enum class HttpError {
    None,        ///< a reply with a 2xx status
    Timeout,     ///< the time-out ran out before the reply was complete
    Refused,     ///< nobody accepted the connection
    Dns,         ///< the host name did not resolve
    HttpStatus,  ///< a complete reply whose status is not 2xx (see `status`)
    Cancelled,   ///< cancelAll() ended it
    TooLarge,    ///< the reply is longer than the request's maxReplyBytes
    Other,       ///< anything else: broken connection, cut-off reply, file not writable, ...
};

struct HttpResponse {
    HttpError error = HttpError::None;
    int status = 0;              ///< the reply's status code; 0 when no reply came
    std::string body;            ///< the reply's bytes (empty for downloads to a file)
    std::filesystem::path file;  ///< downloads: the file written, set only on success
    std::string message;         ///< what went wrong, for the log; empty on success
};

struct HttpRequest {
    enum class Method { Get, Post };
    /// Replies longer than this are refused unless a request asks for more.
    static constexpr std::uint64_t kDefaultMaxReplyBytes = 4u << 20;

    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;  ///< "Name: value" lines
    std::string body;                  ///< sent with a POST
    double timeoutSeconds = 30.0;      ///< for the whole request, connection included
    /// A longer reply (body or download) ends the transfer as TooLarge, so a broken or hostile
    /// server cannot fill the memory or the disk; 0: no limit.
    std::uint64_t maxReplyBytes = kDefaultMaxReplyBytes;
    /// When set, the reply is written to this file instead of `body`: first to this path plus
    /// ".part", renamed when complete, so an interrupted download leaves nothing under this
    /// name (and a file already there stays as it was).
    std::filesystem::path downloadTo;
    /// Called once, from poll() or cancelAll().
    std::function<void(const HttpResponse&)> onComplete;
    /// Optional: bytes received so far and the announced total (0 when not announced),
    /// called from poll() when more bytes arrived.
    std::function<void(std::uint64_t received, std::uint64_t total)> onProgress;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Starts the request; it never blocks. Even a request that cannot start completes
    /// through poll().
    virtual void send(HttpRequest request) = 0;
    /// Moves transfers on without waiting and delivers the completions that are ready.
    /// Call once per frame on the main thread. Handlers may send and cancel, but must not
    /// replace or destroy the client.
    virtual void poll() = 0;
    /// Ends every outstanding request at once; each completes as Cancelled, from this call.
    /// For shutdown. Destroying a client instead drops outstanding requests without calling
    /// back.
    virtual void cancelAll() = 0;
    /// Requests sent whose completion has not been delivered yet.
    virtual std::size_t outstanding() const = 0;

    /// The client in force; the first call creates the network client.
    static HttpClient* getInstance();
    /// Replaces the client in force (a fake for tests); nullptr destroys it, and the next
    /// getInstance() creates the network client again.
    static void setInstance(std::unique_ptr<HttpClient> client);
};

}  // namespace engine
