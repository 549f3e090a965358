// HttpClient over the network, against a loopback server started by each test: replies,
// failures by kind (status, time-out, refused, unwritable file, over the size limit), a body of
// megabytes, requests
// completing out of order, a cut-off download, and cancelling. Every request must complete
// exactly once, only from poll() or cancelAll(), and a download must never leave a partial
// file under its final name.
#include "engine/net/CurlHttpClient.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
namespace fs = std::filesystem;

namespace {

// Byte i is the low 8 bits of (i * 7919) >> 3, so i = 1 gives 989, stored as 0xDD. Only the low 11
// bits of the product matter, so the pattern repeats every 2048 bytes: a lost run of that length
// shows in the size, not in the bytes around it.
std::string patterned(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        s[i] = static_cast<char>((i * 7919) >> 3);
    }
    return s;
}

// A file that cannot be opened reads as an empty string, so comparing the result with non-empty
// content also proves that the file exists.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The extra 11 bytes make the length 3145739, which is no multiple of a usual buffer size, so the
// short last block is exercised too.
const std::string kFile = patterned(3 * 1024 * 1024 + 11);

/// An HTTP server on 127.0.0.1 and a port of the system's choosing, serving:
/// /echo (the X-Game header, "|", the request body), /fail (500 "boom"), /slow (answers once
/// released, at most after 5 s), /file (3 MB), /cut (announces 2 MB, sends 256 KB, hangs up),
/// /stream (2 MB in chunks, no length announced).
class LoopbackServer {
public:
    // Routes are registered and the port is bound before the thread starts, so url() is valid as
    // soon as the constructor returns. A connection made before the accept loop runs waits in the
    // socket's backlog.
    LoopbackServer() {
        // One request per connection: no worker stays tied to an idle connection that the client
        // keeps open.
        m_server.set_keep_alive_max_count(1);
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Game") + "|" + req.body,
                            "application/octet-stream");
        });
        m_server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // Waits in steps of 10 ms, 500 at most, which gives the 5 s limit. The handler reads
        // m_released through this, so the server object must outlive it; the destructor sees to
        // that by joining.
        auto slow = [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !m_released; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.set_content("slow", "text/plain");
        };
        m_server.Get("/slow", slow);
        m_server.Post("/slow", slow);
        m_server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kFile, "application/octet-stream");
        });
        m_server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again with a growing offset. Sixteen chunks of 16384 bytes
            // reach 262144, and the next call returns false, which closes the connection with most
            // of the announced 2097152 bytes unsent.
            res.set_content_provider(2 * 1024 * 1024, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset >= 256 * 1024) {
                                             return false;  // hang up mid-body
                                         }
                                         std::string chunk(std::min<size_t>(length, 16384), 'c');
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        m_server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            // With no Content-Length the client can notice an oversized body only by counting what
            // arrives. The stream ends properly through done() after 128 chunks, so an error seen
            // by the client does not come from a broken reply.
            res.set_chunked_content_provider(
                "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                    if (offset >= 2 * 1024 * 1024) {
                        sink.done();
                        return true;
                    }
                    std::string chunk(16384, 's');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    // The order matters: release() lets a waiting /slow handler return within about 10 ms, stop()
    // ends the accept loop, and join() waits for the thread. Without the release the join could
    // take up to 5 s, and destroying a thread that is still joinable would terminate the program.
    ~LoopbackServer() {
        release();
        m_server.stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The flag is never reset, so after the first call every later /slow request is answered at
    // once.
    void release() { m_released = true; }

private:
    httplib::Server m_server;
    int m_port = 0;
    // Atomic because the test thread sets it while server threads read it.
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

/// What one request delivered: how often it completed and the last response.
struct Outcome {
    // A count instead of a flag, so that a second completion of the same request is visible.
    int calls = 0;
    HttpResponse response;
};

// The handler holds a reference to out, so out must stay alive for as long as poll() or
// cancelAll() may still complete the request. The 10 s time-out is shorter than the 15 s limit in
// pollUntil(), so a stuck request reports its error before the wait gives up.
HttpRequest request(const std::string& url, Outcome& out) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = 10;
    r.onComplete = [&out](const HttpResponse& res) {
        ++out.calls;
        out.response = res;
    };
    return r;
}

// Drives the client until done() holds. The condition is tested before the first poll, so nothing
// is polled if it is already true; false means that 15 s passed. Handlers run on the calling
// thread inside client.poll(), which is why the tests can read their outcomes without locks.
template <typename Pred>
bool pollUntil(engine::HttpClient& client, Pred done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A port on 127.0.0.1 that is bound but not listening, so a connection to it is refused.
class RefusingPort {
public:
    // The port is left at 0 in the zeroed address, so the system picks a free one, and
    // getsockname() reads back which. Leaving out listen() is the point of the class.
    RefusingPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        // The port is stored in network byte order; read unconverted on a little-endian machine,
        // 8080 (0x1F90) would appear as 36895 (0x901F).
        m_port = ntohs(addr.sin_port);
    }
    // The socket stays open until here so that no other process can take the port and start
    // accepting on it. The object must therefore outlive the requests sent to it.
    ~RefusingPort() { ::close(m_fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_fd = -1;
    int m_port = 0;
};

}  // namespace

TEST(HttpClient, PostsWithHeadersAndDownloadsToAFile) {
    LoopbackServer server;
    testsupport::TempDir dir;
    engine::CurlHttpClient client;

    Outcome post;
    HttpRequest p = request(server.url("/echo"), post);
    p.method = HttpRequest::Method::Post;
    p.headers = {"X-Game: korvat", "Content-Type: application/octet-stream"};
    // The zero byte inside the body checks that its length is taken from the string and not from a
    // terminator. The echo adds "korvat|", 7 characters, to these 6, hence the 13 expected below.
    p.body = std::string("he\0llo", 6);
    client.send(std::move(p));

    Outcome get;
    std::uint64_t lastReceived = 0;
    std::uint64_t lastTotal = 0;
    HttpRequest g = request(server.url("/file"), get);
    g.downloadTo = dir.path() / "flist.upd";
    // Received counts may repeat but must not go down. The last total is compared with the file
    // size below, which shows that the announced length reaches the callback.
    g.onProgress = [&](std::uint64_t received, std::uint64_t total) {
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastTotal = total;
    };
    client.send(std::move(g));
    // Both requests count as outstanding right after send(), before any poll().
    EXPECT_EQ(client.outstanding(), 2u);

    ASSERT_TRUE(pollUntil(client, [&] { return post.calls && get.calls; }));
    EXPECT_EQ(post.response.error, HttpError::None);
    EXPECT_EQ(post.response.status, 200);
    EXPECT_EQ(post.response.body, std::string("korvat|he\0llo", 13));

    EXPECT_EQ(get.response.error, HttpError::None);
    EXPECT_EQ(get.response.status, 200);
    // A download delivers its content in the file only: the body stays empty and response.file
    // names the target.
    EXPECT_TRUE(get.response.body.empty());
    EXPECT_EQ(get.response.file, dir.path() / "flist.upd");
    EXPECT_EQ(readFile(dir.path() / "flist.upd"), kFile);
    // The temporary file next to the target must be gone once the download has its final name.
    EXPECT_FALSE(fs::exists(dir.path() / "flist.upd.part"));
    EXPECT_EQ(lastTotal, kFile.size());

    // Extra polls after both completions would bring out a handler that is called twice.
    for (int i = 0; i < 5; ++i) {
        client.poll();
    }
    EXPECT_EQ(post.calls, 1);
    EXPECT_EQ(get.calls, 1);
    EXPECT_EQ(client.outstanding(), 0u);
}

TEST(HttpClient, FailuresCompleteOnceWithTheirKind) {
    LoopbackServer server;
    RefusingPort refusing;
    testsupport::TempDir dir;
    engine::CurlHttpClient client;
    struct Case {
        const char* label;
        std::string url;
        double timeout;
        fs::path downloadTo;
        HttpError error;
        int status;
        Outcome out;
    };
    // Status is 0 where no HTTP status is reported. The time-out case gives up after 0.3 s while
    // /slow holds its answer for up to 5 s. The unwritable case points into a directory that does
    // not exist, so it fails even though the server would deliver the file.
    Case cases[] = {
        {"status 500", server.url("/fail"), 10, {}, HttpError::HttpStatus, 500, {}},
        {"status 500 download",
         server.url("/fail"),
         10,
         dir.path() / "a.bin",
         HttpError::HttpStatus,
         500,
         {}},
        {"time-out", server.url("/slow"), 0.3, {}, HttpError::Timeout, 0, {}},
        {"refused", refusing.url(), 10, {}, HttpError::Refused, 0, {}},
        {"unwritable file",
         server.url("/file"),
         10,
         dir.path() / "missing" / "b.bin",
         HttpError::Other,
         0,
         {}},
    };
    // Iterates by reference because each handler keeps the address of its case's out member; a
    // copy of the case would leave the handler writing to a dead object.
    for (Case& c : cases) {
        HttpRequest r = request(c.url, c.out);
        r.timeoutSeconds = c.timeout;
        r.downloadTo = c.downloadTo;
        client.send(std::move(r));
    }
    // Even a failure that could be known at once, such as the unwritable path, must wait for
    // poll() and not call the handler from send().
    for (const Case& c : cases) {
        EXPECT_EQ(c.out.calls, 0) << c.label << ": completed outside poll()";
    }
    ASSERT_TRUE(pollUntil(client, [&] {
        return std::all_of(std::begin(cases), std::end(cases),
                           [](const Case& c) { return c.out.calls > 0; });
    }));
    // The /slow handler now answers a request that has already timed out; the polls that follow
    // check that this late reply causes no second completion.
    server.release();
    for (int i = 0; i < 5; ++i) {
        client.poll();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.out.calls, 1);
        EXPECT_EQ(c.out.response.error, c.error);
        EXPECT_EQ(c.out.response.status, c.status);
        EXPECT_FALSE(c.out.response.message.empty());
        EXPECT_TRUE(c.out.response.file.empty());
    }
    // The body of an error reply is still handed to the caller when no download was asked for.
    EXPECT_EQ(cases[0].out.response.body, "boom");
    // Neither the failed download nor its temporary file may remain, and the "missing" directory
    // must not have been created.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(HttpClient, BodyOfSeveralMegabytesGoesAndComesBack) {
    LoopbackServer server;
    engine::CurlHttpClient client;
    const std::string big = patterned(6 * 1024 * 1024 + 3);
    Outcome out;
    HttpRequest r = request(server.url("/echo"), out);
    r.method = HttpRequest::Method::Post;
    r.headers = {"Content-Type: application/octet-stream"};
    r.body = big;
    // The reply is 6291460 bytes, one more than the request, and fits under this limit of 8388608.
    r.maxReplyBytes = 8 * 1024 * 1024;  // more than the default limit
    client.send(std::move(r));
    ASSERT_TRUE(pollUntil(client, [&] { return out.calls > 0; }));
    EXPECT_EQ(out.response.error, HttpError::None) << out.response.message;
    // No X-Game header is sent, so the echo starts with an empty value and the "|", which accounts
    // for the one extra byte.
    ASSERT_EQ(out.response.body.size(), big.size() + 1);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 6 MB each.
    EXPECT_TRUE(out.response.body == "|" + big);
}

TEST(HttpClient, RepliesOverTheLimitAreRefused) {
    LoopbackServer server;
    engine::CurlHttpClient client;
    testsupport::TempDir dir;
    struct Case {
        const char* label;
        std::string path;
        bool toFile;
        Outcome out;
    };
    Case cases[] = {
        {"announced length", "/file", false, {}},
        {"announced length, to a file", "/file", true, {}},
        {"chunks without length", "/stream", false, {}},
    };
    for (Case& c : cases) {
        HttpRequest r = request(server.url(c.path), c.out);
        // The 1 MB limit lies below both the 3 MB file and the 2 MB stream, so every case must
        // fail.
        r.maxReplyBytes = 1024 * 1024;
        if (c.toFile) {
            r.downloadTo = dir.path() / "big.bin";
        }
        client.send(std::move(r));
    }
    // Waits on outstanding() and not on the call counts, so a request dropped without calling its
    // handler ends the wait and then fails the check for exactly one call.
    ASSERT_TRUE(pollUntil(client, [&] { return client.outstanding() == 0; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.out.calls, 1);
        EXPECT_EQ(c.out.response.error, HttpError::TooLarge) << c.out.response.message;
        EXPECT_TRUE(c.out.response.body.empty());
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(HttpClient, RequestsInFlightCompleteInTheOrderTheyFinish) {
    LoopbackServer server;
    engine::CurlHttpClient client;
    std::vector<std::string> order;
    Outcome slow;
    Outcome fast;
    HttpRequest a = request(server.url("/slow"), slow);
    // The init-capture copies the handler made by request() before the assignment replaces it, so
    // the outcome is still recorded after the order is noted.
    a.onComplete = [&, inner = a.onComplete](const HttpResponse& r) {
        order.push_back("slow");
        inner(r);
    };
    HttpRequest b = request(server.url("/echo"), fast);
    b.method = HttpRequest::Method::Post;
    b.body = "x";
    b.onComplete = [&, inner = b.onComplete](const HttpResponse& r) {
        order.push_back("fast");
        inner(r);
    };
    client.send(std::move(a));
    client.send(std::move(b));

    ASSERT_TRUE(pollUntil(client, [&] { return fast.calls > 0; }));
    // The server still holds /slow, so the request sent first is the one left outstanding when the
    // second has finished.
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(client.outstanding(), 1u);
    server.release();
    ASSERT_TRUE(pollUntil(client, [&] { return slow.calls > 0; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(slow.response.body, "slow");
    EXPECT_EQ(fast.response.body, "|x");
}

TEST(HttpClient, HandlerMaySendTheNextRequest) {
    LoopbackServer server;
    testsupport::TempDir dir;
    engine::CurlHttpClient client;
    Outcome first;
    Outcome second;
    HttpRequest r = request(server.url("/file"), first);
    r.downloadTo = dir.path() / "one.bin";
    // This handler runs inside poll(), so send() must cope with a new request being added while
    // completions are being delivered. The new request may complete only in a later step, which
    // the check after send() confirms.
    r.onComplete = [&, inner = r.onComplete](const HttpResponse& res) {
        inner(res);
        HttpRequest next = request(server.url("/file"), second);
        next.downloadTo = dir.path() / "two.bin";
        client.send(std::move(next));
        EXPECT_EQ(second.calls, 0) << "completed inside send()";
    };
    client.send(std::move(r));
    // Waiting for the second outcome is enough, because the second request is sent only after the
    // first has completed.
    ASSERT_TRUE(pollUntil(client, [&] { return second.calls > 0; }));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.response.error, HttpError::None);
    EXPECT_EQ(readFile(dir.path() / "two.bin"), kFile);
}

TEST(HttpClient, CutOffDownloadLeavesNoFileUnderItsName) {
    LoopbackServer server;
    testsupport::TempDir dir;
    engine::CurlHttpClient client;
    const fs::path fresh = dir.path() / "hero.csv.upd";
    // One target is new and the other already has content. A failed download must neither create
    // the first nor damage the second, so the data may reach the final name only after the whole
    // body has arrived.
    const fs::path kept = dir.write("Config/skill.csv.upd", "verified earlier");
    Outcome toFresh;
    Outcome toKept;
    HttpRequest a = request(server.url("/cut"), toFresh);
    a.downloadTo = fresh;
    client.send(std::move(a));
    HttpRequest b = request(server.url("/cut"), toKept);
    b.downloadTo = kept;
    client.send(std::move(b));
    ASSERT_TRUE(pollUntil(client, [&] { return toFresh.calls && toKept.calls; }));
    for (const Outcome* out : {&toFresh, &toKept}) {
        // Both transfers began with a good reply and broke off in the body, so they count as
        // neither a status error nor a time-out.
        EXPECT_EQ(out->response.error, HttpError::Other);
        EXPECT_TRUE(out->response.file.empty());
    }
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(readFile(kept), "verified earlier");
    EXPECT_FALSE(fs::exists(dir.path() / "hero.csv.upd.part"));
    EXPECT_FALSE(fs::exists(dir.path() / "Config" / "skill.csv.upd.part"));
}

TEST(HttpClient, CancelAllEndsEveryRequestOnceAndDestroyingCallsNobody) {
    LoopbackServer server;
    testsupport::TempDir dir;
    // Declared outside the block so that they outlive the client and can be checked after its
    // destruction.
    Outcome download;
    Outcome post;
    {
        engine::CurlHttpClient client;
        HttpRequest d = request(server.url("/slow"), download);
        d.downloadTo = dir.path() / "x.bin";
        client.send(std::move(d));
        HttpRequest p = request(server.url("/slow"), post);
        p.method = HttpRequest::Method::Post;
        client.send(std::move(p));
        for (int i = 0; i < 20; ++i) {
            client.poll();  // let both connect and wait on the server
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The handlers run inside cancelAll() itself: the counts are checked right after it, with
        // no poll() in between.
        client.cancelAll();
        EXPECT_EQ(download.calls, 1);
        EXPECT_EQ(post.calls, 1);
        EXPECT_EQ(download.response.error, HttpError::Cancelled);
        EXPECT_EQ(post.response.error, HttpError::Cancelled);
        EXPECT_EQ(client.outstanding(), 0u);
        // Lets the server answer the cancelled requests; the polls after this must not turn those
        // answers into second calls.
        server.release();
        for (int i = 0; i < 5; ++i) {
            client.poll();
        }
        EXPECT_EQ(download.calls, 1);
        EXPECT_EQ(post.calls, 1);
        EXPECT_TRUE(fs::is_empty(dir.path()));

        // Left outstanding at destruction: dropped without a call.
        client.send(request(server.url("/slow"), download));
        client.poll();
    }
    // The single call is the one made by cancelAll(); destroying the client with a request
    // outstanding added none.
    EXPECT_EQ(download.calls, 1);
}

TEST(HttpClient, InstanceIsTheNetworkClientUntilReplaced) {
    engine::HttpClient* first = engine::HttpClient::getInstance();
    // The cast gives null for any other implementation, so this checks the concrete type behind
    // the interface. The instance is shared by the whole process, so the test relies on no earlier
    // test having left another one in place.
    EXPECT_NE(dynamic_cast<engine::CurlHttpClient*>(first), nullptr);
    EXPECT_EQ(engine::HttpClient::getInstance(), first);
    engine::HttpClient::setInstance(nullptr);
}
