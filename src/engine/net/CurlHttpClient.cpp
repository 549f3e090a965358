/*
 * Runs HTTP requests through one curl multi handle, driven only by poll(). send() builds a
 * Transfer and either hands it to curl and m_active or, if it cannot start, queues a failure in
 * m_ready. poll() lets curl call the append functions, turns ended transfers into responses
 * through finish(), and calls the handlers last, when the containers are settled. cancelAll()
 * empties both containers before it calls back. An easy handle has to leave the multi handle
 * before its Transfer is destroyed.
 */
#include "engine/net/CurlHttpClient.h"

#include <cstdio>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {

// Everything one request needs while curl works on it. Curl holds raw pointers to this object, its
// errorText and its request body, so it lives on the heap and must not move; only the unique_ptr
// to it does.
struct CurlHttpClient::Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::FILE* file = nullptr;
    std::filesystem::path partPath;  ///< where a download is written until complete
    char errorText[CURL_ERROR_SIZE] = {};
    // No real count equals -1, so the first poll() that finds the transfer still active reports
    // progress even at 0 bytes.
    curl_off_t progressSeen = -1;
    std::uint64_t received = 0;
    bool tooLarge = false;

    /// Counts `n` more bytes; false once the reply is over its limit.
    bool accept(std::size_t n) {
        received += n;
        // The limit itself still passes: with maxReplyBytes 10 the tenth byte is accepted and an
        // eleventh sets the flag. finish() needs the flag because curl reports this stop as a
        // plain write error, like a full disk.
        tooLarge = request.maxReplyBytes != 0 && received > request.maxReplyBytes;
        return !tooLarge;
    }

    ~Transfer() {
        if (file) {
            std::fclose(file);
        }
        // The path is empty once finish() has renamed the file, so only an incomplete download is
        // deleted, after its file is closed.
        if (!partPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(partPath, ec);
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

struct CurlHttpClient::Finished {
    std::function<void(const HttpResponse&)> onComplete;
    HttpResponse response;
};

namespace {

// A short write makes curl end the transfer with CURLE_WRITE_ERROR.
size_t appendToBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    if (!t->accept(size * count)) {
        return 0;
    }
    t->body.append(data, size * count);
    return size * count;
}

size_t appendToFile(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    if (!t->accept(size * count)) {
        return 0;
    }
    // With an item size of 1 the result is a byte count, so a full disk gives a short count and
    // ends the transfer.
    return std::fwrite(data, 1, size * count, t->file);
}

// Covers only what curl itself reports: a 404 is CURLE_OK here, and finish() sets HttpStatus and
// TooLarge on top.
HttpError errorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
            return HttpError::Refused;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::Dns;
        default:
            return HttpError::Other;
    }
}

HttpResponse failure(HttpError error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag globalInit;
    // Curl's global set-up runs a single time per process, before the first handle, however many
    // clients are created.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Curl wants this order: easy handles out of the multi handle, then their clean-up (in
    // clear()), then the multi handle's.
    for (auto& [id, t] : m_active) {
        curl_multi_remove_handle(m_multi, t->easy);
    }
    m_active.clear();
    curl_multi_cleanup(m_multi);
}

void CurlHttpClient::send(HttpRequest request) {
    auto t = std::make_unique<Transfer>();
    t->id = m_nextId++;
    t->request = std::move(request);
    const HttpRequest& r = t->request;
    // Queues the failure instead of calling back, so the caller of send() is never re-entered; the
    // next poll() delivers it.
    auto refuse = [&](std::string message) {
        m_ready.push_back(
            {std::move(t->request.onComplete), failure(HttpError::Other, std::move(message))});
    };

    t->easy = curl_easy_init();
    if (!t->easy || !m_multi) {
        refuse("cannot create a transfer");
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // 30.0 becomes 30000 ms; zero or less leaves curl's default, which is no limit on the whole
    // request.
    if (r.timeoutSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
    }
    for (const std::string& h : r.headers) {
        t->headers = curl_slist_append(t->headers, h.c_str());
    }
    // Without this, curl waits for a "100 Continue" before sending large bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (r.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy the body but reads it from the request inside the Transfer. The
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    if (!r.downloadTo.empty()) {
        std::filesystem::path part = r.downloadTo;
        part += ".part";
        t->file = std::fopen(part.c_str(), "wb");
        if (!t->file) {
            refuse("cannot write " + part.string());
            return;
        }
        // Set only after the file opened, so a refused request leaves the destructor nothing to
        // delete.
        t->partPath = part;
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendToFile);
    } else {
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendToBody);
    }
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (r.maxReplyBytes != 0) {
        // A reply that announces its length is refused before any byte of it is read.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
    }

    // The id travels in the pointer value itself; poll() reads it back to find the transfer in
    // m_active.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(t->id));
    if (curl_multi_add_handle(m_multi, e) != CURLM_OK) {
        refuse("cannot start the transfer");
        return;
    }
    m_active.emplace(t->id, std::move(t));
}

// Called once curl reports the transfer done; the caller erases it afterwards. For a download the
// rename comes last, so any earlier error leaves the target path untouched.
HttpResponse CurlHttpClient::finish(Transfer& t, CURLcode code) {
    curl_multi_remove_handle(m_multi, t.easy);
    HttpResponse r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.error = errorOf(code);
    // Checked before the general error branch, which would report an exceeded limit as Other.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = HttpError::TooLarge;
        r.message = "the reply is longer than " + std::to_string(t.request.maxReplyBytes) +
                    " bytes";
        t.body.clear();
    } else if (code != CURLE_OK) {
        r.message = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    } else if (status < 200 || status >= 300) {
        r.error = HttpError::HttpStatus;
        r.message = "HTTP status " + std::to_string(status);
    }

    if (t.file) {
        // Closing flushes the last buffered bytes, so a full disk may show only now; the result
        // must be known before the rename. The null pointer then keeps the destructor from closing
        // the file again.
        bool written = std::fclose(t.file) == 0;
        t.file = nullptr;
        if (r.error == HttpError::None && !written) {
            r.error = HttpError::Other;
            r.message = "cannot write " + t.partPath.string();
        }
        if (r.error == HttpError::None) {
            std::error_code ec;
            std::filesystem::rename(t.partPath, t.request.downloadTo, ec);
            if (ec) {
                r.error = HttpError::Other;
                r.message = "cannot rename to " + t.request.downloadTo.string();
            } else {
                t.partPath.clear();
                r.file = t.request.downloadTo;
            }
        }
        // On failure the destructor removes the partial file.
    } else {
        r.body = std::move(t.body);
    }
    return r;
}

void CurlHttpClient::poll() {
    if (m_delivering) {
        return;  // a completion handler called poll(); the outer call goes on
    }
    int running = 0;
    curl_multi_perform(m_multi, &running);

    // Taken into a local list, so a request refused inside a handler lands in the emptied m_ready
    // and waits for the next poll().
    std::vector<Finished> done = std::move(m_ready);
    m_ready.clear();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        void* id = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &id);
        auto it = m_active.find(reinterpret_cast<std::uint64_t>(id));
        if (it == m_active.end()) {
            continue;
        }
        CURLcode code = msg->data.result;  // read before the handle is removed
        done.push_back({std::move(it->second->request.onComplete), finish(*it->second, code)});
        m_active.erase(it);
    }

    // Handlers may send or cancel, which changes m_active: call them from copies.
    struct Progress {
        std::function<void(std::uint64_t, std::uint64_t)> callback;
        std::uint64_t received = 0;
        std::uint64_t total = 0;
    };
    std::vector<Progress> progress;
    // Transfers that ended in this call have already left m_active, so they get no final progress
    // call.
    for (auto& [id, t] : m_active) {
        if (!t->request.onProgress) {
            continue;
        }
        curl_off_t received = 0;
        curl_off_t total = 0;
        curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // Curl gives a total of -1 when the length was not announced; handlers get 0 instead.
        if (received != t->progressSeen) {
            t->progressSeen = received;
            progress.push_back({t->request.onProgress, static_cast<std::uint64_t>(received),
                                static_cast<std::uint64_t>(total < 0 ? 0 : total)});
        }
    }

    m_delivering = true;
    for (const Progress& p : progress) {
        p.callback(p.received, p.total);
    }
    // The list is local, so a handler that calls cancelAll() does not change these results to
    // Cancelled.
    for (Finished& f : done) {
        if (f.onComplete) {
            f.onComplete(f.response);
        }
    }
    m_delivering = false;
}

void CurlHttpClient::cancelAll() {
    // Refused requests still waiting here also complete as Cancelled, and their own message is
    // lost.
    std::vector<Finished> cancelled = std::move(m_ready);
    m_ready.clear();
    for (auto& [id, t] : m_active) {
        curl_multi_remove_handle(m_multi, t->easy);
        cancelled.push_back({std::move(t->request.onComplete), {}});
    }
    m_active.clear();  // removes partial downloads
    // Both containers are empty by now, so a request sent from a handler is a new one that this
    // call does not cancel.
    for (Finished& f : cancelled) {
        f.response = failure(HttpError::Cancelled, "cancelled");
        if (f.onComplete) {
            f.onComplete(f.response);
        }
    }
}

std::size_t CurlHttpClient::outstanding() const {
    return m_active.size() + m_ready.size();
}

}  // namespace engine
